#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// Plays a blessing's effect animation once, slowed to 0.6, and reports its end.
class RoguelikeAnim final : public Engine::Component {
 public:
  static constexpr float kSpeed = 0.6f;

  /// Plays the skeleton's own animation on track 0.
  void PlayAnim();
  /// The effect's animation is over: calls OnAnimEndAction.
  void OnAnimEnd();

  std::function<void()> OnAnimEndAction;
};

/// The root of a blessing's effect on the hero: on its first frame it sits on the hero and plays its
/// animation, then removes itself.
class RoguelikeAnimWrapper final : public Engine::Component {
 public:
  void Play();
  void OnAnimEnd();

 protected:
  void OnStart() override { Play(); }
};

/// Marks a blessing's effect object.
class RoguelikeEffect final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

}  // namespace Components
