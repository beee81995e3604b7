#pragma once

#include <glm/vec2.hpp>

#include "engine/routines/routine.h"
#include "game/characters/abilities/ability.h"

namespace Characters {

/// Carries a character in a straight line over a fixed distance at a fixed speed, one physics step at a
/// time (a wolf's swoop, a charge). It does not look for walls: the body stops at colliders, and whoever
/// started the dash decides what a collision means.
class AbilityDash final : public Ability {
 public:
  static void Describe(Engine::Fields<AbilityDash>& fields);

  float Distance() const { return dashDistance; }
  void SetDistance(float distance) { dashDistance = distance; }
  float Speed() const { return dashSpeed; }
  void SetSpeed(float speed) { dashSpeed = speed; }
  bool IsDashing() const { return _isDashing; }

  /// Starts a dash toward `angle` degrees; the movement state becomes Dashing.
  void Dash(float angle);
  /// Dashes and ends with the dash.
  Engine::Routine WaitDash(float angle);
  /// Ends the dash at once; the movement state becomes Idle.
  void DashStop();
  bool DashEnd() const { return !_isDashing; }

  float dashDistance = 0;
  float dashSpeed = 0;

 protected:
  void OnPhysicsStep() override;

 private:
  bool _isDashing = false;
  glm::vec2 _dashBegin{0.0f};
  glm::vec2 _dashEnd{0.0f};
  float _duration = 0;
  float _dashTime = 0;
};

}  // namespace Characters
