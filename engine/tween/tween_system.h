#pragma once

#include <memory>
#include <vector>

#include "engine/scene/system.h"
#include "engine/tween/tween.h"

namespace Engine {

class Object;

/// Runs the world's tweens in the frame's fourth step, after the routines: each on scaled or unscaled time.
/// A tween whose target is gone ends without a word and without its on-complete.
class TweenSystem final : public System {
 public:
  void OnAfterUpdate(World& world) override;

  /// Starts a tween of `target` between values read and written by the two functions.
  Tween Start(const Object& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
              float duration);
  /// Kills every tween of `target`; returns how many.
  int KillAll(const Object& target, bool complete = false);
  std::size_t Count() const;

  /// Advances one tween; false once it is over.
  static bool Step(TweenState& state, double delta);
  static void Finish(TweenState& state, bool complete);

 private:
  std::vector<std::shared_ptr<TweenState>> _tweens;
};

/// The world's tween system; throws std::logic_error when the world has none (see UseUi).
TweenSystem& Tweens(World& world);

}  // namespace Engine
