/*
 * Walks a character by way of one shared value, _movement, which is either a unit direction or
 * zero. HandleInput fills it from the joystick when input is authorized, and other abilities fill
 * it through SetMovement. ProcessAbility then clears it where the condition or a ban forbids
 * walking, and derives the movement state and the sound and dust from what is left. OnPhysicsStep
 * turns it into a displacement of the body.
 */
#include "game/characters/abilities/ability_movement.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/characters/core/session_link.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"

namespace Characters {

using Models::Enums::AttributeType;

void AbilityMovement::Describe(Engine::Fields<AbilityMovement>& fields) {
  fields.Add("walkingParticle", &AbilityMovement::walkingParticle)
      .Add("sfxWalking", &AbilityMovement::sfxWalking)
      .Add("idleThreshold", &AbilityMovement::idleThreshold)
      .Add("inputAuthorized", &AbilityMovement::inputAuthorized);
}

void AbilityMovement::SetMovement(glm::vec2 direction) {
  const float length = glm::length(direction);
  // The length test avoids dividing by zero. A direction of (3, 4) has length 5 and becomes (0.6,
  // 0.8).
  glm::vec2 normalised = length < 0.00001f ? glm::vec2(0.0f) : direction / length;
  // The negated comparison is also true for NaN, so a broken direction ends as zero instead of
  // reaching the body's position.
  if (!(glm::length(normalised) > idleThreshold)) normalised = glm::vec2(0.0f);
  _movement = normalised;
}

float AbilityMovement::MoveSpeed() const {
  const Character* owner = Owner();
  return owner ? owner->Attributes().FloatOf(AttributeType::MoveSpeed) : 0;
}

// The absolute value lets a negative override count as well; only one within 0.0001 of zero falls
// back to the attribute.
float AbilityMovement::GetSpeed() const { return std::abs(_modifySpeed) > 0.0001f ? _modifySpeed : MoveSpeed(); }

void AbilityMovement::OnStart() {
  Ability::OnStart();
  ResetAbility();
}

void AbilityMovement::OnEnable() {
  // The callback captures this, so OnDisable has to remove it under the same key.
  if (Character* owner = Owner()) owner->Attributes().OnDeathEvent.Add(*this, [this] { OnDeath(); });
}

void AbilityMovement::OnDisable() {
  if (Character* owner = Owner()) owner->Attributes().OnDeathEvent.Remove(*this);
  StopWalkingFeedback();
}

void AbilityMovement::HandleInput() {
  // Without authorization _movement is left alone, which keeps the direction that an AI set
  // through SetMovement.
  if (!inputAuthorized) return;
  const Character* owner = Owner();
  if (owner && owner->CurrentCondition() == Conditions::Normal) {
    SetMovement(SessionLink::Movement());
  } else {
    _movement = glm::vec2(0.0f);
  }
}

void AbilityMovement::ProcessAbility() {
  if (!Permitted()) return;
  Character* owner = Owner();
  if (owner) {
    switch (owner->CurrentCondition()) {
      case Conditions::Normal:
        break;
      case Conditions::Frozen:
      case Conditions::Dead:
        _movement = glm::vec2(0.0f);
        break;
      // Returns before the state and feedback are touched, so both stay as they were, and
      // _movement is not cleared here.
      case Conditions::Imprisoned:
        return;
    }
  }
  // The ban overwrites the stored direction. Lifting it does not bring the old walk back; a new
  // SetMovement or joystick reading has to supply one.
  if (_movementForbidden) _movement = glm::vec2(0.0f);
  const bool walking = glm::length(_movement) > idleThreshold;
  if (auto* state = owner ? owner->MovementState() : nullptr) {
    switch (state->Current()) {
      case MovementStates::Idle:
      case MovementStates::Attacking:
        if (walking) state->ChangeState(MovementStates::Walking);
        break;
      case MovementStates::Walking:
        if (!walking) state->ChangeState(MovementStates::Idle);
        break;
      // A dash owns the state until DashStop sets it to Idle, so walking input must not replace it
      // here.
      case MovementStates::Dashing:
        break;
    }
  }
  if (walking) {
    PlayWalkingFeedback();
  } else {
    StopWalkingFeedback();
  }
}

void AbilityMovement::OnPhysicsStep() {
  Controller* controller = Ctrl();
  Engine::RigidBody* body = controller ? controller->Rigidbody() : nullptr;
  if (!body) return;
  // The direction has length 1 or 0, so speed alone sets the pace: speed 4 over a step of 0.02
  // seconds moves the body 0.08.
  controller->MovePosition(body->Position() + _movement * GetSpeed() * GetWorld().Time().DeltaTime());
}

void AbilityMovement::ResetAbility() {
  if (Character* owner = Owner(); owner && owner->MovementState()) {
    owner->MovementState()->ChangeState(MovementStates::Idle);
  }
  StopWalkingParticle();
  _movement = glm::vec2(0.0f);
}

void AbilityMovement::PlayWalkingFeedback() {
  PlayWalkingSfx();
  PlayWalkingParticle();
}

void AbilityMovement::StopWalkingFeedback() {
  StopWalkingSfx();
  StopWalkingParticle();
}

void AbilityMovement::PlayWalkingSfx() {
  // ProcessAbility comes here on each frame of a walk; a non-zero id means the loop is already
  // playing and keeps a second one from starting.
  if (sfxWalking.empty() || _walkAudioId != 0) return;
  auto* audio = Managers::GameEntry::Audio();
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!audio || !catalogue) return;
  auto params = std::make_shared<Tools::AudioExtensions::PlayAudioParams>(true);
  _walkAudioId =
      Tools::AudioExtensions::PlaySound(*audio, catalogue->Get<Engine::AudioClip>(sfxWalking), std::move(params));
}

void AbilityMovement::StopWalkingSfx() {
  if (_walkAudioId == 0) return;
  if (auto* audio = Managers::GameEntry::Audio()) Tools::AudioExtensions::StopSound(*audio, _walkAudioId, 0);
  // The id is cleared even when there is no audio manager, otherwise PlayWalkingSfx would refuse
  // to start the sound again.
  _walkAudioId = 0;
}

void AbilityMovement::PlayWalkingParticle() {
  if (Engine::ParticleSystem* dust = walkingParticle.TryGet(); dust && !dust->IsEmitting()) dust->Play();
}

void AbilityMovement::StopWalkingParticle() {
  if (Engine::ParticleSystem* dust = walkingParticle.TryGet(); dust && dust->IsEmitting()) dust->Stop();
}

void AbilityMovement::OnDeath() { StopWalkingFeedback(); }

}  // namespace Characters
