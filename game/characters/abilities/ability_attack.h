#pragma once

#include <memory>

#include "engine/routines/routine.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/combat/i_ability_attack.h"

namespace Tools {
class CoTask;
}

namespace Characters {

class AttackAction;

/// Runs one attack at a time through the character's attack action and interrupts it: the character is
/// Attacking while it runs. The hero's action follows the worn weapon (bow or halberd, powerful while its
/// powerful attack holds); anyone else's is its first.
class AbilityAttack : public Ability, public IAbilityAttack {
 public:
  std::shared_ptr<Tools::CoTask> Attack() override;
  bool CancelAttack() override;
  /// The action the next attack would use; null when there is none (the hero unarmed).
  AttackAction* GetAttackAction() const;
  /// The action of the running or the last attack.
  AttackAction* PreviousAction() const { return _previousAction.TryGet(); }
  void ResetAbility() override;

 protected:
  void OnDisable() override;

 private:
  Engine::Routine AttackRoutine();

  std::shared_ptr<Tools::CoTask> _task;
  Engine::Ref<AttackAction> _previousAction;
};

}  // namespace Characters
