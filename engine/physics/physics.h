#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec2.hpp>

#include "engine/graphics/pose_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/entity.h"
#include "engine/scene/system.h"

namespace Engine {

class World;

namespace PhysicsDetail {
struct State;
struct BodyState;
struct ColliderState;
}  // namespace PhysicsDetail

/// One hit of a ray.
struct RaycastHit {
  Collider* collider = nullptr;
  Entity* entity = nullptr;
  glm::vec2 point{0.0f};
  /// The surface's normal at the point, facing the ray's origin.
  glm::vec2 normal{0.0f};
  /// From the ray's origin to the point.
  float distance = 0;
};

/// The 2D physics world of a World: it steps its bodies in step 3 of the frame and then sends the trigger
/// and collision hooks (ContactHandler), answers ray and overlap queries into the caller's buffer, decides
/// which layers touch, and hands drawing the interpolated poses of bodies. A world without bodies or
/// colliders costs nothing.
///
/// What rays report where they start: a ray that starts inside a box, polygon or circle does not hit that
/// shape (it finds what lies beyond); one that starts exactly on an edge or chain segment hits it at
/// distance 0, with the segment's normal on its right-hand side (from start to end), which may face along
/// the ray.
class Physics final : public System, public PoseSource, private EntityWatcher {
 public:
  Physics();
  ~Physics() override;

  /// The world's physics; throws std::logic_error when the world has none.
  static Physics& Of(const World& world);

  glm::vec2 Gravity() const { return _gravity; }
  void SetGravity(glm::vec2 gravity);

  /// Whether colliders on the two layers touch (all do until told otherwise). Changing it refilters at once:
  /// pairs that stop touching send their exits after the next step.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool IsLayerCollisionIgnored(int layerA, int layerB) const;

  /// Hits of the colliders on the mask's layers along the ray, nearest first, one per collider, into
  /// `hits`; returns how many were written. Triggers count; switched-off and destroyed colliders do not. A
  /// ray shorter than 1e-6 or without a direction hits nothing.
  int Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask, std::span<RaycastHit> hits);
  /// The colliders on the mask's layers that overlap the circle or the box (size, then rotation in
  /// degrees), in the order the world finds them, into `found`; returns how many were written.
  int OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::span<Collider*> found);
  int OverlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask, std::span<Collider*> found);

  int BodyCount() const;
  int ColliderCount() const;
  std::uint64_t StepCount() const { return _steps; }

  void OnPhysicsStep(World& world, float step) override;
  glm::mat4 DrawLocalToWorld(const Entity& entity, float alpha) const override;

 private:
  friend class RigidBody;
  friend class Collider;

  void OnTransformWritten(Entity& entity) override;
  void OnParentChanged(Entity& entity) override;
  void OnLayerWritten(Entity& entity) override;

  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void RefreshBody(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RefreshCollider(Collider& collider);
  void MoveBody(RigidBody& body, glm::vec2 position);
  void PushBody(RigidBody& body, glm::vec2 force);
  void EnsureWorld();
  static PhysicsDetail::BodyState* NearestBody(const Collider& collider);
  void Attach(PhysicsDetail::ColliderState& collider);
  void Detach(PhysicsDetail::ColliderState& collider);
  void DropBody(PhysicsDetail::BodyState& body);
  void Rebuild(PhysicsDetail::ColliderState& collider);
  /// Follows a written transform or a new parent of `root` into every body and collider below it.
  void Follow(Entity& root, bool reparented);
  /// Sends the queued contact events, unless they are being sent already or the world is stepping.
  void Drain();

  std::unique_ptr<PhysicsDetail::State> _state;
  glm::vec2 _gravity{0.0f, -9.81f};
  std::uint64_t _steps = 0;
};

}  // namespace Engine
