#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"

namespace Zorvek::Runtime::Core {

/// The base of the framework's and the game's scene components, with shorthands for the entity's active
/// flag, layer and transform.
class ZorvekBehaviour : public Engine::Component {
 public:
  /// The entity's own active flag, not the hierarchy's.
  bool Active() const { return GetEntity().ActiveSelf(); }
  void SetActive(bool active) { GetEntity().SetActive(active); }
  int Layer() const { return GetEntity().Layer(); }

  /// Moves the entity under `parent` (nullptr: a root), keeping its world position, rotation and scale.
  void UpdateParent(Engine::Entity* parent) { GetEntity().SetParent(parent, true); }
  void UpdateScale(glm::vec3 scale) { GetEntity().SetLocalScale(scale); }
  void UpdatePosition(glm::vec3 position) { GetEntity().SetPosition(position); }
  /// Euler angles in degrees.
  void UpdateRotation(glm::vec3 rotation) { GetEntity().SetEulerAngles(rotation); }
  void UpdateLocalPosition(glm::vec3 position) { GetEntity().SetLocalPosition(position); }
  void UpdateLocalRotation(glm::vec3 rotation) { GetEntity().SetLocalEulerAngles(rotation); }

  /// Stops the routine when the handle is set and leaves the handle empty; an empty handle is left alone.
  void StopCoroutineSafely(Engine::RoutineHandle& routine) {
    if (routine.Task().expired()) return;
    StopRoutine(routine);
    routine.Reset();
  }
};

}  // namespace Zorvek::Runtime::Core
