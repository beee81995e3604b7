/*
 * A single phase that sets the weapon's angle once, before it waits for the blow to end.
 */
#include "game/characters/attacks/enemy/action_bandit_swing.h"

namespace Characters {

std::vector<AttackAction::Phase> ActionBanditSwing::GetWholeActions() {
  return {[this] { return Swing(); }};
}

Engine::Routine ActionBanditSwing::Swing() {
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd(kSwing, -1);
}

}  // namespace Characters
