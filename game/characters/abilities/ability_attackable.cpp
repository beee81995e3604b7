/*
 * Turns hits, poison ticks and traps into changes of the owner's health, condition and looks. A
 * hit deducts health first and then starts the reaction, the number, the knock-back and the
 * vibration, as what follows depends on the health left. The hurt animation, the red flash and the
 * trap are routines with stored handles, and a new one stops its predecessor before it starts.
 * What a routine must undo when it is stopped early sits in destructors of its local objects.
 */
#include "game/characters/abilities/ability_attackable.h"

#include <cmath>
#include <limits>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "game/characters/attributes/character_attributes.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/views/effects/imprisoned_effect.h"
#include "game/views/other_objects.h"

namespace Characters {

namespace {

/// A number shown for an amount: rounded up to a whole one (10.2 shows 11), within what a number holds.
int ShownAmount(float amount) {
  // Positive infinity shows the largest number; negative infinity and a value that is not a number
  // show 0.
  if (!std::isfinite(amount)) return amount > 0 ? std::numeric_limits<int>::max() : 0;
  const float up = std::ceil(amount);
  // The bound is the largest float below 2^31. Converting a float outside the range of int is
  // undefined, so both ends are cut off before the cast.
  if (up >= 2147483520.0f) return std::numeric_limits<int>::max();
  if (up <= -2147483520.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(up);
}

/// Destroys a trap when its routine ends or is stopped, also one still loading: that one goes as soon as
/// it is made.
class TrapGuard {
 public:
  TrapGuard() = default;
  TrapGuard(const TrapGuard&) = delete;
  TrapGuard& operator=(const TrapGuard&) = delete;
  ~TrapGuard() {
    if (Engine::Entity* trap = _trap.TryGet(); trap && !trap->IsDestroyed()) {
      trap->Destroy();
    } else if (_loading.has_value() && !_loading->IsDone()) {
      if (Engine::Entity* node = Components::OtherObjects::Node()) {
        // The wait for an unfinished load runs on another component, because the routine that
        // owned this guard is ending.
        if (auto* host = node->GetComponent<Components::OtherObjects>()) host->StartRoutine(Discard(*_loading));
      }
    }
  }
  void Loading(Engine::AssetOperation<Engine::Ref<Engine::Entity>> load) { _loading = std::move(load); }
  void Made(Engine::Ref<Engine::Entity> trap) {
    _trap = std::move(trap);
    // From here the guard holds the trap itself, and the load no longer matters to its destructor.
    _loading.reset();
  }

 private:
  static Engine::Routine Discard(Engine::AssetOperation<Engine::Ref<Engine::Entity>> load) {
    // The lambda holds its own copy of the operation, so it does not depend on the guard that
    // started this routine.
    co_await Engine::Until([load] { return load.IsDone(); });
    if (!load.Succeeded()) co_return;
    if (Engine::Entity* trap = load.Result().TryGet()) trap->Destroy();
  }

  std::optional<Engine::AssetOperation<Engine::Ref<Engine::Entity>>> _loading;
  Engine::Ref<Engine::Entity> _trap;
};

}  // namespace

void AbilityAttackable::Describe(Engine::Fields<AbilityAttackable>& fields) {
  fields.Add("verbose", &AbilityAttackable::verbose).Add("verboseInterval", &AbilityAttackable::verboseInterval);
}

Engine::Ref<Engine::Entity> AbilityAttackable::Obj() const {
  if (IsDestroyed()) return {};
  return Engine::Ref<Engine::Entity>(&GetEntity());
}

glm::vec3 AbilityAttackable::Position() const {
  const Character* owner = Owner();
  const CharacterModel* model = owner ? owner->Model() : nullptr;
  if (const Engine::Entity* heart = model ? model->Heart() : nullptr) return heart->Position();
  return GetEntity().Position();
}

void AbilityAttackable::ShowNumber(glm::vec3 position, float damage, bool isCritical, bool isMiss) const {
  if (auto* gui = Managers::GUIManager::Current().TryGet(); gui && !gui->IsDestroyed()) {
    gui->ShowDamage(position, isMiss ? 0 : ShownAmount(damage), isCritical, isMiss);
  }
}

void AbilityAttackable::TakeDamage(glm::vec3 direction, glm::vec3 pos,
                                   const std::shared_ptr<CharacterAttributes>& source, float ratio) {
  Character* owner = Owner();
  if (!owner || !source) return;
  if (owner->CurrentCondition() == Conditions::Dead || owner->Attributes().Invincible().IsValid()) return;
  const CharacterAttributes::DamageData hit = source->CalcDamage(owner->Attributes(), GetWorld().GetRandom());
  if (hit.Miss) {
    ShowNumber(pos, 0, false, true);
    return;
  }
  // The ratio scales the health lost and the number shown, but not the knock-back: a hit of 20
  // with a ratio of 0.5 takes 10 and pushes at full strength.
  const float damage = hit.Damage * ratio;
  owner->DeductHealth(damage, false, false);
  // The killing hit shows its number but no hurt: the death plays instead.
  if (owner->CurrentHealth() != 0) StartHurtReaction();
  ShowNumber(pos, damage, hit.Critical, false);
  if (hit.KnockBack > 0) {
    if (Controller* controller = Ctrl()) controller->Impact(direction, hit.KnockBack);
  }
  if (verbose) {
    const float now = static_cast<float>(GetWorld().Time().Time());
    // With an interval of 1, hits at 5.0, 5.4 and 6.1 seconds vibrate at 5.0 and 6.1; the middle
    // one does not move the stored time.
    if (now - _lastVerboseTime > verboseInterval) {
      _lastVerboseTime = now;
      if (auto* audio = Managers::GameEntry::Audio()) Tools::AudioExtensions::Vibrate(*audio, 1);
    }
  }
}

void AbilityAttackable::PoisonedTakeEffect(float damage) {
  Character* owner = Owner();
  // A dead character's health is not written again (its death would be announced twice).
  if (!owner || owner->CurrentCondition() == Conditions::Dead) return;
  owner->DeductHealth(damage, false, false);
  ShowNumber(Position(), damage, false, false);
}

void AbilityAttackable::StartHurtReaction() {
  const Character* owner = Owner();
  if (!owner || !owner->Model()) return;
  // The old flash must end before the new one starts: its cleanup paints the body white, which
  // would wipe out a fresh red.
  CancelHurtCoroutines();
  _hurtAnimCoroutine = StartRoutine(HurtAnimation());
  _hurtColorCoroutine = StartRoutine(HurtColor());
}

void AbilityAttackable::CancelHurtCoroutines() {
  StopCoroutineSafely(_hurtAnimCoroutine);
  StopCoroutineSafely(_hurtColorCoroutine);
}

Engine::Routine AbilityAttackable::HurtAnimation() {
  const Character* owner = Owner();
  CharacterModel* model = owner ? owner->Model() : nullptr;
  if (!model) co_return;
  const std::string hurt = model->HurtAnim();
  // An attack plays its own animations: being hit does not cut them.
  if (hurt.empty() || owner->CurrentMovement() == MovementStates::Attacking) co_return;
  model->UpdateAnimDuration(hurt, kHurtAnimSeconds);
  co_await model->WaitAnimation(hurt);
  // The idle or walk loop comes back.
  if (const Character* after = Owner(); after && after->MovementState()) after->MovementState()->Notify(true);
}

Engine::Routine AbilityAttackable::HurtColor() {
  // Held as a reference, not a pointer, because the character may be destroyed during the flash.
  const Engine::Ref<Character> owner(Owner());
  if (!owner || !owner->Model()) co_return;
  owner->Model()->UpdateColor({1, 0, 0, 1});
  // The body never stays red, also when the flash is cut short.
  struct White {
    Engine::Ref<Character> owner;
    ~White() {
      if (const Character* live = owner.TryGet(); live && live->Model()) live->Model()->UpdateColor({1, 1, 1, 1});
    }
  } white{owner};
  // The guard above lives until this wait ends or the routine is stopped, and then restores the
  // colour.
  co_await Engine::WaitSeconds(kHurtFlashSeconds);
}

void AbilityAttackable::Imprisoned(glm::vec3, glm::vec3, float duration) {
  const Character* owner = Owner();
  if (!owner || owner->Attributes().Invincible().IsValid()) return;
  // A dead character is not trapped: the end of the trap would stand it up again.
  if (owner->CurrentCondition() == Conditions::Dead) return;
  // The old trap goes before the new one starts, so two never hold the character at once and the
  // stored effect belongs to the current routine.
  StopImprisonment();
  _imprisonedCoroutine = StartRoutine(Imprisonment(duration));
}

void AbilityAttackable::StopImprisonment() {
  // The routine's guard destroys its trap.
  StopCoroutineSafely(_imprisonedCoroutine);
  // The effect may already have gone with its trap, hence the check before destroying it.
  if (Components::ImprisonedEffect* efx = _imprisonedEfx.TryGet(); efx && !efx->IsDestroyed())
    efx->GetEntity().Destroy();
  _imprisonedEfx = nullptr;
}

void AbilityAttackable::ResetAbility() { StopImprisonment(); }

Engine::Routine AbilityAttackable::Imprisonment(float duration) {
  TrapGuard guard;
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) co_return;
  auto load = catalogue->Instantiate(Components::ImprisonedEffect::AssetName, Components::OtherObjects::Node());
  // Handed over before the wait, so that a stop during loading still gets rid of the trap.
  guard.Loading(load);
  const Engine::Ref<Engine::Entity> trap = co_await load;
  guard.Made(trap);
  auto* efx = trap ? trap->GetComponent<Components::ImprisonedEffect>() : nullptr;
  Character* owner = Owner();
  // Leaving here, the guard destroys a trap that lacks the effect or has lost its owner; the
  // condition has not been touched yet.
  if (!efx || !owner) co_return;
  // The time counts from the end of loading. A duration of 4 gives 1 second to close, 2 to hold
  // and 1 to open.
  const float t = duration * 0.25f;
  _imprisonedEfx = Engine::Ref<Components::ImprisonedEffect>(efx);
  owner->ConditionState()->ChangeState(Conditions::Imprisoned);
  efx->UpdatePosition(owner->GetEntity().Position());
  co_await efx->WaitValid(t);
  co_await Engine::WaitSeconds(2 * t);
  // The effect is looked up again after the hold; if it has gone, the opening is skipped and the
  // character is released at once.
  if (Components::ImprisonedEffect* live = _imprisonedEfx.TryGet()) co_await live->WaitInvalid(t);
  _imprisonedEfx = nullptr;
  // Only the trap's own hold ends here: a character that died or was frozen meanwhile stays so.
  if (Character* held = Owner(); held && held->CurrentCondition() == Conditions::Imprisoned) {
    held->ConditionState()->ChangeState(Conditions::Normal);
  }
}

}  // namespace Characters
