#pragma once

#include <glm/vec2.hpp>

namespace Engine {

class Collider;

/// One side of a touch between two solid colliders.
struct Collision {
  /// The collider of the entity that hears of it, and the one it touched.
  Collider& collider;
  Collider& other;
  /// Where they touched and the direction that pushes this side away from the other; zero on exit.
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
};

/// Implemented by a component that hears of its entity's contacts: those of the colliders on its entity,
/// and on a body's entity those of every collider of the body. Physics calls it after the world's step
/// (never inside it), so a hook may switch colliders, move bodies or destroy things. Triggers hear of any
/// collider they overlap; solid colliders hear of the solid ones they touch. Only live components hear.
class ContactHandler {
 public:
  virtual ~ContactHandler() = default;
  virtual void OnTriggerEnter(Collider& other) {}
  /// Every physics step while the two overlap, bodies at rest included.
  virtual void OnTriggerStay(Collider& other) {}
  /// When they part, and also when either is switched off or destroyed or its layer stops touching.
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
};

}  // namespace Engine
