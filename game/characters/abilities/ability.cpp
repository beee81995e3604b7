/*
 * Decides whether an ability may act and ties it to the character on its own object. Waking looks
 * that character up once; the permission check and the controller lookup both go through the
 * stored reference.
 */
#include "game/characters/abilities/ability.h"

#include <algorithm>

#include "game/characters/core/character.h"

namespace Characters {

void Ability::Describe(Engine::Fields<Ability>& fields) {
  fields.Add("permitted", &Ability::permitted);
  fields.Add("blockingMovementStates", &Ability::blockingMovementStates);
  fields.Add("blockingConditions", &Ability::blockingConditions);
}

bool Ability::Permitted() const {
  if (const Character* owner = Owner()) {
    if (owner->CurrentCondition() == Conditions::Dead) return false;
    // The first list with entries decides alone: with one movement state listed, neither the
    // blocking conditions nor the flag are read.
    if (!blockingMovementStates.empty()) {
      return std::ranges::find(blockingMovementStates, owner->CurrentMovement()) == blockingMovementStates.end();
    }
    if (!blockingConditions.empty()) {
      return std::ranges::find(blockingConditions, owner->CurrentCondition()) == blockingConditions.end();
    }
  }
  return permitted;
}

Controller* Ability::Ctrl() const {
  const Character* owner = Owner();
  return owner ? owner->Controller() : nullptr;
}

void Ability::OnWake() { _owner = GetComponent<Character>(); }

void Ability::OnStart() { _initialized = true; }

}  // namespace Characters
