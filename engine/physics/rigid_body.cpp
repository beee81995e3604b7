/*
 * Passes a body's changes to the physics of its world, and reads pose and velocity straight from
 * the Box2D body. `_state` picks the path: while it is null, pose reads fall back to the entity,
 * velocity reads as zero, and Refresh, SetVelocity and AddForce do nothing.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_state.h"
#include "engine/scene/world.h"

namespace Engine {

void RigidBody::Describe(Fields<RigidBody>& fields) {
  fields.Add("bodyType", &RigidBody::bodyType)
      .Add("mass", &RigidBody::mass)
      .Add("linearDamping", &RigidBody::linearDamping)
      .Add("gravityScale", &RigidBody::gravityScale)
      .Add("fixedRotation", &RigidBody::fixedRotation)
      .Add("interpolation", &RigidBody::interpolation);
}

void RigidBody::OnEnable() { Physics::Of(GetWorld()).AddBody(*this); }

void RigidBody::OnDisable() {
  if (_state) Physics::Of(GetWorld()).RemoveBody(*this);
}

void RigidBody::Refresh() {
  if (_state) Physics::Of(GetWorld()).RefreshBody(*this);
}

glm::vec2 RigidBody::Position() const {
  if (!_state) return glm::vec2(GetEntity().Position());
  const b2Vec2 p = _state->body->GetPosition();
  return {p.x, p.y};
}

float RigidBody::Rotation() const {
  if (!_state) return GetEntity().EulerAngles().z;
  // Box2D keeps radians and does not wrap them, so two full turns read as 720.
  return glm::degrees(_state->body->GetAngle());
}

glm::vec2 RigidBody::Velocity() const {
  if (!_state) return {0.0f, 0.0f};
  const b2Vec2 v = _state->body->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(glm::vec2 velocity) {
  if (_state && bodyType != BodyType::Static) _state->body->SetLinearVelocity({velocity.x, velocity.y});
}

bool RigidBody::IsAwake() const { return _state && _state->body->IsAwake(); }

// Not guarded by `_state` like AddForce, so MoveBody is also called for a component without a
// body.
void RigidBody::MovePosition(glm::vec2 position) { Physics::Of(GetWorld()).MoveBody(*this, position); }

void RigidBody::AddForce(glm::vec2 force) {
  if (_state) Physics::Of(GetWorld()).PushBody(*this, force);
}

}  // namespace Engine
