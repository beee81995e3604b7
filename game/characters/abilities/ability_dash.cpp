/*
 * Moves a character between two points by interpolating over time. Dash fixes both points and the
 * duration, then raises _isDashing; OnPhysicsStep moves the body while that flag holds and calls
 * DashStop once the time is used up. WaitDash waits for the flag to drop, so an early DashStop
 * releases the waiter too.
 */
#include "game/characters/abilities/ability_dash.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/coordinate_helper.h"

namespace Characters {

void AbilityDash::Describe(Engine::Fields<AbilityDash>& fields) {
  fields.Add("dashDistance", &AbilityDash::dashDistance).Add("dashSpeed", &AbilityDash::dashSpeed);
}

void AbilityDash::Dash(float angle) {
  Character* owner = Owner();
  if (owner && owner->MovementState()) owner->MovementState()->ChangeState(MovementStates::Dashing);
  const Controller* controller = Ctrl();
  const Engine::RigidBody* body = controller ? controller->Rigidbody() : nullptr;
  const glm::vec3 position = GetEntity().Position();
  _dashBegin = body ? body->Position() : glm::vec2(position.x, position.y);
  _dashEnd = _dashBegin + Tools::CoordinateHelper::GetVectorFromDeg(angle) * dashDistance;
  _dashTime = 0;
  // Distance 6 at speed 12 gives 0.5 seconds. A speed of zero or less gives 0, which the first
  // physics step ends without moving the body.
  _duration = dashSpeed > 0 ? dashDistance / dashSpeed : 0;
  _isDashing = true;
}

Engine::Routine AbilityDash::WaitDash(float angle) {
  Dash(angle);
  co_await Engine::Until([this] { return !_isDashing; });
}

void AbilityDash::DashStop() {
  _isDashing = false;
  Character* owner = Owner();
  if (owner && owner->MovementState()) owner->MovementState()->ChangeState(MovementStates::Idle);
}

void AbilityDash::OnPhysicsStep() {
  if (!_isDashing) return;
  if (_dashTime >= _duration) {
    DashStop();
    return;
  }
  // The step's time is counted before the move, so that the last step of the dash reaches its end: counted
  // after, the dash would fall one step short of its distance.
  _dashTime += GetWorld().Time().DeltaTime();
  // _duration is above zero here, since a zero one has already left through DashStop. The clamp
  // keeps a long step from passing _dashEnd.
  const float progress = std::clamp(_dashTime / _duration, 0.0f, 1.0f);
  if (Controller* controller = Ctrl()) controller->MovePosition(_dashBegin + (_dashEnd - _dashBegin) * progress);
}

}  // namespace Characters
