#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/content/asset_ref.h"
#include "engine/graphics/particle_system.h"
#include "game/characters/abilities/ability.h"

namespace Engine {
class AudioClip;
}

namespace Characters {

/// Turns the joystick (the hero) or an AI's wish (everyone else) into a walking direction at full speed,
/// switches the movement state between Idle and Walking, moves the body each physics step, and plays the
/// walking sound and dust while walking.
class AbilityMovement final : public Ability {
 public:
  static void Describe(Engine::Fields<AbilityMovement>& fields);

  /// Only the direction is kept: any input beyond the idle threshold walks at full speed.
  void SetMovement(glm::vec2 direction);
  glm::vec2 Movement() const { return _movement; }
  /// A speed that replaces the move speed attribute; 0 returns to the attribute.
  void ModifySpeed(float speed) { _modifySpeed = speed; }
  float GetSpeed() const;
  float MoveSpeed() const;
  bool MovementForbidden() const { return _movementForbidden; }
  void SetMovementForbidden(bool forbidden) { _movementForbidden = forbidden; }
  /// The id of the walking sound playing; 0 when none.
  int WalkAudioId() const { return _walkAudioId; }

  void PlayWalkingFeedback();
  void StopWalkingFeedback();
  void PlayWalkingSfx();
  void StopWalkingSfx();
  void PlayWalkingParticle();
  void StopWalkingParticle();
  void OnDeath();

  void HandleInput() override;
  void ProcessAbility() override;
  void ResetAbility() override;

  Engine::Ref<Engine::ParticleSystem> walkingParticle;
  /// The address of the looping clip; a sound is baked from its source, so it is checked when it plays.
  std::string sfxWalking;
  float idleThreshold = 0.05f;
  bool inputAuthorized = false;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

 private:
  glm::vec2 _movement{0.0f};
  bool _movementForbidden = false;
  float _modifySpeed = 0;
  int _walkAudioId = 0;
};

}  // namespace Characters
