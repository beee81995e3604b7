/*
 * Runs an attack as a task that picks the action, puts the character into Attacking, waits for the
 * action to finish and returns the character to Idle. The task and the chosen action are kept
 * between calls, so that a cancel reaches the very action that was started, even if the choice
 * would differ by now. Death and disabling both go through the same cancel.
 */
#include "game/characters/abilities/ability_attack.h"

#include "game/characters/attacks/attack_action.h"
#include "game/characters/attacks/player/player_weapon_actions.h"
#include "game/characters/core/character.h"
#include "game/characters/core/player_link.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/tools/co_task.h"

namespace Characters {

namespace {

/// Back to Idle only from Attacking: a character that walked or dashed out of its attack goes on doing so.
/// A scene's teardown (no event bus any more) announces nothing.
void EndAttacking(Character* owner) {
  if (!owner || !owner->MovementState() || !Managers::Event::EventExtensions::FindBus()) return;
  if (owner->CurrentMovement() == MovementStates::Attacking) owner->MovementState()->ChangeState(MovementStates::Idle);
}

}  // namespace

std::shared_ptr<Tools::CoTask> AbilityAttack::Attack() {
  const Character* owner = Owner();
  if (!owner || !Permitted()) return nullptr;
  // An imprisoned character cannot walk, but may still strike.
  const Conditions condition = owner->CurrentCondition();
  if (condition != Conditions::Normal && condition != Conditions::Imprisoned) return nullptr;
  // A call during a running attack starts nothing new and returns the task already under way.
  if (!_task || _task->IsDone()) _task = Tools::CoTool::RunTask(*this, AttackRoutine());
  return _task;
}

Engine::Routine AbilityAttack::AttackRoutine() {
  _previousAction = Engine::Ref<AttackAction>(GetAttackAction());
  if (!_previousAction) co_return;
  if (Character* owner = Owner(); owner && owner->MovementState()) {
    owner->MovementState()->ChangeState(MovementStates::Attacking);
  }
  co_await _previousAction->WaitAttack();
  // The owner is asked for again, since it may have gone during the wait.
  EndAttacking(Owner());
}

bool AbilityAttack::CancelAttack() {
  if (!_task || _task->IsDone()) return false;
  _task->Cancel();
  // Repeating this is harmless: once the state has left Attacking, a second call changes nothing.
  EndAttacking(Owner());
  AttackAction* action = _previousAction.TryGet();
  if (!action || action->IsDestroyed()) return false;
  // Read before the action is cancelled, so the answer tells how far the attack had come by
  // itself.
  const bool launched = action->IsAttackLaunched();
  action->Cancel();
  _previousAction = nullptr;
  // True only for an attack stopped before its launch; false when it had launched, when nothing
  // was running or when its action is gone.
  return !launched;
}

AttackAction* AbilityAttack::GetAttackAction() const {
  const Character* owner = Owner();
  if (!owner) return nullptr;
  if (owner->Type() != CharacterTypes::Player) {
    for (const auto& action : owner->AttackActions()) {
      if (AttackAction* live = action.TryGet()) return live;
    }
    return nullptr;
  }
  const std::optional<Models::WeaponType> weapon = PlayerLink::WornWeaponType(*owner);
  if (!weapon) return nullptr;
  const bool powerful = owner->Attributes().PowerfulAttack().IsValid();
  switch (*weapon) {
    case Models::WeaponType::Halberd:
      // The two actions are different types, so one is cast to the base to give the conditional a
      // common type.
      return powerful ? static_cast<AttackAction*>(owner->FindAttackAction<ActionPlayerHalberdPowerful>())
                      : owner->FindAttackAction<ActionPlayerHalberd>();
    case Models::WeaponType::Bow:
      return powerful ? static_cast<AttackAction*>(owner->FindAttackAction<ActionPlayerBowPowerful>())
                      : owner->FindAttackAction<ActionPlayerBow>();
  }
  return nullptr;
}

void AbilityAttack::ResetAbility() { CancelAttack(); }

void AbilityAttack::OnDisable() { CancelAttack(); }

}  // namespace Characters
