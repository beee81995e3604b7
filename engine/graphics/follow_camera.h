#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/component_list.h"

namespace Engine {

template <typename T>
class Fields;

class Entity;

/// Keeps its entity (usually the game camera's) at a fixed offset from a target, closing the gap on each
/// axis over its damping time. Damping can be switched off for a jump cut (the entity then snaps to the
/// target in the same frame) and on again with the values it had.
class FollowCamera final : public Component {
 public:
  static void Describe(Fields<FollowCamera>& fields);

  Ref<Entity> followTarget;
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
  /// Seconds in which the gap on an axis shrinks to 1 %; 0 snaps.
  float xDamping = 1;
  float yDamping = 1;
  float zDamping = 1;

  void SetFollow(Entity* target) { followTarget = target; }
  /// Off: every axis snaps to the target. The authored damping stays as it is and applies again when on.
  void SetDampingEnabled(bool enabled) { _dampingEnabled = enabled; }
  bool DampingEnabled() const { return _dampingEnabled; }
  /// Moves the entity straight to the target and offset.
  void Snap();
  /// One frame of following, `deltaTime` seconds long; the renderer calls it before the late updates.
  void Follow(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentList<FollowCamera>;
  ListSlot _listSlot;
  bool _dampingEnabled = true;
};

}  // namespace Engine
