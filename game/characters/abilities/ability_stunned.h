#pragma once

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/characters/abilities/ability.h"

namespace Components {
class StunStarEfx;
}

namespace Characters {

/// Keeps a character dazed for a time, with stars over its head; a new stun restarts the time. Whoever
/// stunned the character waits while IsStunned holds.
class AbilityStunned final : public Ability {
 public:
  bool IsStunned() const { return _isStunned; }
  void SetIsStunned(bool stunned) { _isStunned = stunned; }
  /// Stunned for `duration` seconds from now; a duration of 0 or less ends the stun at once and hides the
  /// stars.
  void UpdateStunDuration(float duration);

 private:
  Engine::Routine Stunned(float duration);
  void ShowEfx(bool visible);

  bool _isStunned = false;
  Engine::Ref<Components::StunStarEfx> _efx;
  bool _efxLooked = false;
  Engine::RoutineHandle _stunnedCoroutine;
};

}  // namespace Characters
