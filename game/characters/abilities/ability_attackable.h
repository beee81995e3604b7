#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/content/fields.h"
#include "engine/routines/routine.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/combat/i_attackable.h"

namespace Components {
class ImprisonedEffect;
}

namespace Characters {

/// Makes a character hittable: a hit goes through the damage formula, shows its number, flashes the body
/// red, plays the hurt reaction, knocks back and, when asked, shakes the phone at most once an interval.
/// It also takes poison ticks and can be trapped in vines for a while.
class AbilityAttackable : public Ability, public IAttackable, public IImprisonable {
 public:
  static constexpr float kHurtAnimSeconds = 0.1f;
  static constexpr float kHurtFlashSeconds = 0.06f;

  static void Describe(Engine::Fields<AbilityAttackable>& fields);

  /// The ability's own object, which is the character's.
  Engine::Ref<Engine::Entity> Obj() const override;
  /// The model's heart, else the ability's own position.
  glm::vec3 Position() const override;
  void TakeDamage(glm::vec3 direction, glm::vec3 pos, const std::shared_ptr<CharacterAttributes>& source,
                  float ratio) override;
  /// One poison tick: it may kill, and shows a plain number; callers decide about invincibility.
  void PoisonedTakeEffect(float damage);
  /// Vines hold the character for about `duration` seconds: a quarter to close, half held, a quarter to
  /// open. A new trap restarts the whole time.
  void Imprisoned(glm::vec3 direction, glm::vec3 position, float duration) override;
  void CancelHurtCoroutines();
  /// The trap is loading, closing, holding or opening.
  bool IsImprisoning() const { return _imprisonedCoroutine.IsRunning(); }
  /// Death lets the vines go at once.
  void ResetAbility() override;

  bool verbose = false;
  float verboseInterval = 1;

 private:
  void StartHurtReaction();
  void StopImprisonment();
  void ShowNumber(glm::vec3 position, float damage, bool isCritical, bool isMiss) const;
  Engine::Routine HurtAnimation();
  Engine::Routine HurtColor();
  Engine::Routine Imprisonment(float duration);

  float _lastVerboseTime = 0;
  Engine::RoutineHandle _imprisonedCoroutine;
  Engine::Ref<Components::ImprisonedEffect> _imprisonedEfx;
  Engine::RoutineHandle _hurtAnimCoroutine;
  Engine::RoutineHandle _hurtColorCoroutine;
};

}  // namespace Characters
