#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/ui/ui_image.h"
#include "framework/core/reference_collector.h"
#include "framework/core/singleton_behaviour.h"

namespace Components {
class Spawner;
class TopUI;
class TaskTop;
class UINavigation;
}  // namespace Components

namespace Managers {

/// The main in-game interface: floating damage and healing numbers drawn from a pool, the black fade
/// around a jump of the hero inside a scene, and the HUD widgets that other code drives. Its parts are
/// bound by key from the view binder on its entity when it wakes.
class GUIManager final : public Zorvek::Runtime::Core::SingletonBehaviour<GUIManager> {
 public:
  /// Seconds of each fade, on unscaled time.
  static constexpr float FaderDuration = 0.5f;

  /// A number over the world at `position`: a hit (critical or not) or a miss.
  void ShowDamage(glm::vec3 position, int damage, bool isCritical, bool isMiss);
  /// A healing number over the world at `position`.
  void ShowRecover(glm::vec3 position, int recover);

  /// Fades the screen to black; the follow camera snaps meanwhile. Ends when the screen is black, also
  /// while the game's time is stopped.
  Engine::Routine FadeOut();
  /// Fades the black away and hides the fader; the follow camera smooths again.
  Engine::Routine FadeIn();

  Components::TopUI* TopUI() const { return _topUI.Raw(); }
  void SetTopUI(Components::TopUI* widget);
  Components::TaskTop* TaskTop() const { return _taskTop.Raw(); }
  void SetTaskTop(Components::TaskTop* widget);
  Components::UINavigation* UINavigation() const { return _uiNavigation.Raw(); }
  void SetUINavigation(Components::UINavigation* widget);

  /// The full-screen black image.
  Engine::UiImage* Fader() const { return _fader.Raw(); }
  Components::Spawner* DamageSpawner() const { return _damageSpawner.Raw(); }

 protected:
  void OnWake() override;

 private:
  static Engine::Routine FadeOutRoutine(Engine::Ref<GUIManager> self);
  static Engine::Routine FadeInRoutine(Engine::Ref<GUIManager> self);
  void Show(glm::vec3 position, float value, bool isCritical, bool isRecover, bool isMiss);

  Engine::Ref<Zorvek::Runtime::Core::ReferenceCollector> _rc;
  Engine::Ref<Components::Spawner> _damageSpawner;
  Engine::Ref<Engine::UiImage> _fader;
  Engine::Ref<Components::TopUI> _topUI;
  Engine::Ref<Components::TaskTop> _taskTop;
  Engine::Ref<Components::UINavigation> _uiNavigation;
};

}  // namespace Managers
