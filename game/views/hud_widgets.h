#pragma once

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "framework/core/zorvek_behaviour.h"

namespace Engine {
class Entity;
class UiImage;
}  // namespace Engine

namespace Components {

// The heads-up display's widgets that the GUI manager hands out to the code that drives them. Their
// behaviour comes with the HUD; here they are the places that code reaches.

/// The player header: avatar, nickname, level and the experience bars. Its in-run experience bar shows
/// outside the town; the orbs fly to its avatar.
class TopUI final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// Fills the in-run bar to `fill` (0 to 1) over half a second of game time; await it.
  Engine::Tween UpdateGameExp(float fill);
  /// Empties the in-run bar at once.
  void ResetGameExpFill();
  /// The point the experience orbs fly to: the avatar, else the header itself.
  Engine::Entity& AvatarTrans() const;
  float GameExpFill() const;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Engine::Ref<Engine::Entity> _avatar;
  Engine::Ref<Engine::Entity> _roguelikeExp;
  Engine::Ref<Engine::UiImage> _roguelikeExpFill;
};

/// The quest tracker.
class TaskTop final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

}  // namespace Components
