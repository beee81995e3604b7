#include "game/characters/abilities/ability_stunned.h"

#include "game/views/effects/stun_star_efx.h"

namespace Characters {

void AbilityStunned::UpdateStunDuration(float duration) {
  _isStunned = duration > 0;
  if (!_isStunned) {
    // The routine of a stun still running ends by itself; it only hides the stars again.
    ShowEfx(false);
    return;
  }
  StopCoroutineSafely(_stunnedCoroutine);
  _stunnedCoroutine = StartRoutine(Stunned(duration));
}

Engine::Routine AbilityStunned::Stunned(float duration) {
  ShowEfx(true);
  co_await Engine::WaitSeconds(duration);
  _isStunned = false;
  ShowEfx(false);
}

void AbilityStunned::ShowEfx(bool visible) {
  if (!_efxLooked) {
    _efxLooked = true;
    if (auto* efx = GetEntity().GetComponentInChildren<Components::StunStarEfx>(true)) _efx = efx;
  }
  if (Components::StunStarEfx* efx = _efx.TryGet()) efx->SetActive(visible);
}

}  // namespace Characters
