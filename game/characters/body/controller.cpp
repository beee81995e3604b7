/*
 * Turns movement requests into calls on the rigid body and holds the knock-back between physics
 * steps. Impact only adds to a shared vector; OnPhysicsStep later applies it as a force and
 * shrinks it, as long as CanBeControlled allows. Walking and teleporting bypass that vector, so a
 * pending push survives both.
 */
#include "game/characters/body/controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "game/characters/core/character.h"

namespace Characters {

void Controller::OnWake() {
  _character = GetComponent<Character>();
  _rigidbody = GetComponent<Engine::RigidBody>();
  // Collected once, so a collider added to the character later is not switched by SetSelectable.
  for (Engine::Collider* collider : GetEntity().GetComponentsInChildren<Engine::Collider>()) {
    _colliders.emplace_back(collider);
  }
}

Engine::RigidBody* Controller::Rigidbody() const { return _rigidbody.TryGet(); }

void Controller::SetSelectable(bool selectable) {
  _selectable = selectable;
  UpdateColliders();
}

void Controller::UpdateColliders() {
  for (const auto& collider : _colliders) {
    if (Engine::Collider* live = collider.TryGet(); live && !live->IsDestroyed()) live->SetEnabled(_selectable);
  }
}

// Only the direction's heading counts: (3, 4, 0) with force 2 becomes (0.6, 0.8) * 2 * 230 = (276,
// 368). Several hits add up, and opposite ones cancel out.
void Controller::Impact(glm::vec3 direction, float force) {
  const float length = glm::length(direction);
  // A push that is not a number would reach the physics world and take the body with it.
  if (!(length >= 0.00001f) || !std::isfinite(length) || !std::isfinite(force)) return;
  _impact += direction / length * force * RepellingCoefficient;
}

void Controller::MovePosition(glm::vec2 position) {
  if (!freeMovement || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  if (Engine::RigidBody* body = Rigidbody()) body->MovePosition(position);
}

void Controller::Teleport(glm::vec3 position) { UpdatePosition(position); }

bool Controller::CanBeControlled() const {
  const Character* character = _character.TryGet();
  if (!character || character->IsDestroyed()) return false;
  return !character->ConditionState() || character->CurrentCondition() == Conditions::Normal;
}

void Controller::OnPhysicsStep() {
  // Frozen, dead or imprisoned, the push waits: it neither acts nor decays until the character is free.
  if (!CanBeControlled()) return;
  // Below this length the remainder no longer pushes, though it goes on decaying.
  if (glm::length(_impact) > 0.2f) {
    if (Engine::RigidBody* body = Rigidbody()) body->AddForce({_impact.x, _impact.y});
  }
  const float step = GetWorld().Time().DeltaTime();
  // Removes five times the step as a share of the push: at 0.02 s that is 10 %, so 460 becomes
  // 414. The clamp makes a step of 0.2 s or longer clear it entirely instead of reversing it.
  _impact = _impact + (glm::vec3(0.0f) - _impact) * std::clamp(step * 5, 0.0f, 1.0f);
}

}  // namespace Characters
