#pragma once

#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "framework/services/form.h"

namespace Engine {
class Text;
}

namespace Components {

/// The form the scene manager shows while it switches scenes: a turning icon and a tip that changes
/// every three seconds of real time (the open form stops the game's time).
class LoadingView final : public Zorvek::Runtime::Managers::Form {
 public:
  static constexpr double kTipSeconds = 3;

  /// The tips of the design tables, from the view's wake on.
  const std::vector<std::string>& Tips() const { return _texts; }
  /// The tip shown now.
  std::string CurrentTip() const;

 protected:
  void OnWake() override;
  void OnInit() override;
  void OnDestroy() override;

 private:
  static Engine::Routine TipRoutine(Engine::Ref<LoadingView> self);

  Engine::Entity* _icon = nullptr;
  Engine::Text* _tipText = nullptr;
  Engine::Tween _tween;
  std::vector<std::string> _texts;
};

}  // namespace Components
