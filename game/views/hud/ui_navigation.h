#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"
#include "framework/core/reference_collector.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The quest guidance: a mark on the quest's target and an arrow two units from the hero that points at
/// it, shown while the traced quest guides. The arrow hides when it would sit on the target anyway.
class UINavigation final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// How far from the hero the arrow stands, in world units.
  static constexpr float Offset = 2.0f;
  /// On screen, an arrow this near its target (window pixels) is not needed.
  static constexpr float HideDistance = 200.0f;

  /// Guides to a fixed point.
  void UpdateNavigationPos(glm::vec3 pos);
  /// Guides to an object while it lives; none hides the guidance.
  void UpdateNavigationByTransform(Engine::Entity* target);
  void EnableNavigation();
  void DisableNavigation();

  Engine::Entity* NavHint() const { return _navHint.TryGet(); }
  Engine::Entity* TaskMark() const { return _taskMark.TryGet(); }

 protected:
  void OnWake() override;
  void OnPhysicsStep() override;

 private:
  Engine::Ref<Zorvek::Runtime::Core::ReferenceCollector> _rc;
  Engine::Ref<Engine::Entity> _uiNavItem;
  Engine::Ref<Engine::Entity> _taskMark;
  Engine::Ref<Engine::Entity> _traceTransform;
  glm::vec3 _tracePos{0.0f};
  bool _byTransform = false;
  Engine::Ref<Engine::Entity> _navHint;
};

}  // namespace Components
