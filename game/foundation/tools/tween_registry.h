#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace Tools::Helpers {

/// The tweens an owner started, so that it can stop them all where they stand (no completion runs) when
/// it is destroyed or restarts its animation.
class TweenRegistry final {
 public:
  void Add(Engine::Tween tween) { _tweens.push_back(std::move(tween)); }
  /// Kills every listed tween in order, without completing it, and forgets them.
  void KillAll() {
    for (Engine::Tween& tween : _tweens) tween.Kill(false);
    _tweens.clear();
  }
  std::size_t Count() const { return _tweens.size(); }

 private:
  std::vector<Engine::Tween> _tweens;
};

}  // namespace Tools::Helpers
