/*
 * Starts the hero's attacks and keeps their cooldown. OnUpdate checks condition, target and
 * elapsed time in turn before CallAttack starts an attack and records its time. OnEvent listens
 * for movement state changes and, when walking cancels an attack, puts the earlier time back.
 * _attackTime and _preAttackTime carry the cooldown between the two.
 */
#include "game/characters/ai/player_ai.h"

#include <glm/geometric.hpp>

#include "engine/scene/world.h"
#include "game/characters/abilities/ability_aim.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/body/character_model.h"
#include "game/characters/core/character.h"
#include "game/foundation/events/event_extensions.h"

namespace Characters {

using Managers::Event::EventExtensions;
using Models::Enums::AttributeType;

void PlayerAI::OnStart() {
  _character = GetComponent<Character>();
  if (Character* character = _character.TryGet()) _aimAbility = character->FindAbility<AbilityAim>();
  _attackAbility = GetComponent<AbilityAttack>();
}

void PlayerAI::OnEnable() {
  if (EventExtensions::FindBus()) EventExtensions::Subscribe<Tools::StateChangeEvent<MovementStates>>(*this);
}

void PlayerAI::OnDisable() { EventExtensions::Unsubscribe<Tools::StateChangeEvent<MovementStates>>(*this); }

float PlayerAI::AttackDuration() const {
  const Character* character = _character.TryGet();
  // Attack speed 2.5 gives 0.4 seconds. A speed of zero gives infinity, and OnUpdate then never
  // attacks.
  return character ? 1 / character->Attributes().AttackSpeed().Float() : 0;
}

bool PlayerAI::CanAttack() const {
  const Character* character = _character.TryGet();
  if (!character) return false;
  const Conditions condition = character->CurrentCondition();
  // Only Idle qualifies, so a hero that is walking, dashing or already attacking starts nothing.
  return (condition == Conditions::Normal || condition == Conditions::Imprisoned) &&
         character->CurrentMovement() == MovementStates::Idle;
}

bool PlayerAI::HasTarget() const {
  const Character* character = _character.TryGet();
  const AbilityAim* aim = _aimAbility.TryGet();
  const IAttackTarget* target = aim ? aim->Target() : nullptr;
  if (!character || !target) return false;
  const CharacterModel* model = character->Model();
  const Engine::Entity* heart = model ? model->Heart() : nullptr;
  const glm::vec3 from = heart ? heart->Position() : character->GetEntity().Position();
  const glm::vec3 at = target->Position();
  // Measured in the plane, ignoring z. With range 5, a target at exactly 5 is out of reach.
  return glm::length(glm::vec2(at.x - from.x, at.y - from.y)) <
         character->Attributes().FloatOf(AttributeType::BulletRange);
}

void PlayerAI::CallAttack() {
  AbilityAttack* attack = _attackAbility.TryGet();
  // A refused attack leaves both times untouched and so costs no cooldown.
  if (!attack || !attack->Attack()) return;
  // The old time must be saved before it is overwritten, since OnEvent needs it to undo this
  // attack.
  _preAttackTime = _attackTime;
  _attackTime = static_cast<float>(GetWorld().Time().Time());
}

void PlayerAI::OnUpdate() {
  if (!CanAttack() || !HasTarget()) return;
  if (static_cast<float>(GetWorld().Time().Time()) - _attackTime < AttackDuration()) return;
  CallAttack();
}

void PlayerAI::OnEvent(const Zorvek::Runtime::Managers::EventSender&,
                       const Tools::StateChangeEvent<MovementStates>& e) {
  // The bus also carries changes of other characters, which must not cancel the hero's attack.
  if (!_character || e.Target.Raw() != &_character->GetEntity()) return;
  if (e.CurrentState != MovementStates::Walking) return;
  AbilityAttack* attack = _attackAbility.TryGet();
  // An attack cut off before its volley is free: its cooldown is given back.
  if (attack && attack->CancelAttack()) _attackTime = _preAttackTime;
}

}  // namespace Characters
