/*
 * Holds a fighter's attributes and health and works out hits. Health changes go through SetHealth,
 * which raises the notifications, so healing, damage and revival all report alike. CalcDamage only
 * computes a result and takes no health from the target; the caller has to apply it.
 */
#include "game/characters/attributes/character_attributes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "framework/core/z_log.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"

namespace Characters {

using Zorvek::Runtime::Core::ZLog;

AttributeValue& CharacterAttributes::Get(AttributeType type) {
  const auto index = static_cast<std::size_t>(type);
  // A negative type turns into a huge index and so lands in the side map too.
  auto& value = index < _known.size() ? _known[index] : _others[type];
  if (!value) {
    value = std::make_unique<AttributeValue>();
    if (index < _known.size()) value->CopyInto(&_floats[index]);
  }
  return *value;
}

void CharacterAttributes::SetHealth(float value) {
  if (std::isnan(value)) {
    ZLog::Warning("[CharacterAttributes]Health is not a number; it stays at its value.");
    return;
  }
  // Stored before anyone is told, so subscribers read the new health.
  _health = value;
  if (OnHealthChangedEvent.HasSubscribers()) OnHealthChangedEvent.Raise(value, MaxHealth().Float());
  // Tests the stored health, not the argument: a health subscriber that heals during its call can
  // still prevent the death.
  if (_health <= 0) OnDeathEvent.Raise();
}

void CharacterAttributes::InitVariables() { SetHealth(MaxHealth().Float()); }

float CharacterAttributes::RestoreHealth(float value, bool percent) {
  // "Not above 0" also turns away a value that is not a number.
  if (!(value > 0)) return 0;
  // A dead character is brought back only by a revival, never by a heal that lands after its death.
  if (_health <= 0) return 0;
  const float max = MaxHealth().Float();
  // A gap this small counts as full, which spares subscribers a meaningless change.
  if (max - _health <= 0.0001f) return 0;
  // The percentage is a fraction of the maximum: 0.25 of 200 heals 50.
  if (percent) value = value * max;
  const float old = _health;
  SetHealth(std::min(_health + value, max));
  // Reports the real gain: a heal of 30 at 90 of 100 returns 10.
  return _health - old;
}

float CharacterAttributes::DeductHealth(float value, bool percent, bool noDie) {
  if (!(value > 0)) return 0;
  const float max = MaxHealth().Float();
  if (percent) value = value * max;
  const float floor = noDie ? 1.0f : 0.0f;
  // With 30 health and a hit of 50, the result is 0, or 1 with noDie.
  float next = _health - value > floor ? _health - value : floor;
  next = std::min(next, max);
  const float old = _health;
  SetHealth(next);
  return old - _health;
}

void CharacterAttributes::Revive() {
  // Written directly, because RestoreHealth refuses a dead character.
  SetHealth(MaxHealth().Float());
  NumOfRevive().BonusMap.AddValue(-1);
  OnReviveEvent.Raise();
}

void CharacterAttributes::AddBonus(AttributeType type, float value) {
  // The bonus goes in first, so the heal is measured against the new maximum: a full 100 with a
  // bonus of 20 ends at 120 of 120.
  Get(type).BonusMap.AddValue(value);
  if (type != AttributeType::MaxHealth) return;
  if (value > 0) {
    RestoreHealth(value, false);
  } else {
    DeductHealth(-value, false, true);
  }
}

void CharacterAttributes::AddBonusRate(AttributeType type, float rate) {
  // Read before the rate is added, to get the real difference: a base of 200 with a rate of 0.1
  // gives 20.
  const float old = Get(type).Float();
  Get(type).BonusRateMap.AddValue(rate);
  if (type != AttributeType::MaxHealth) return;
  const float delta = MaxHealth().Float() - old;
  if (delta > 0) {
    RestoreHealth(delta, false);
  } else {
    DeductHealth(-delta, false, true);
  }
}

CharacterAttributes::DamageData CharacterAttributes::CalcDamage(CharacterAttributes& target, Engine::Random& random,
                                                                const DamageTuning& tuning) {
  DamageData data;
  const float dodge = random.Value();
  // Agility counts in thousandths: 150 dodges 15% of hits.
  if (dodge < target.Agility().Float() / 1000) {
    data.Miss = true;
    return data;
  }
  const float critical = random.Value();
  data.Critical = critical < CriticalRate().Float();
  float raw = AttackPower().Float();
  if (data.Critical) raw = raw * CriticalDamage().Float();
  const float defense = target.Defense().Float();
  // Defense has diminishing returns: 100 against a factor of 300 lets 1 - 100/400 = 75% through,
  // so 40 becomes 30.
  data.Damage = raw * (1 - defense / (defense + tuning.defenseFactor));
  data.KnockBack = KnockCoefficient().Float() * (1 - target.AntiKnockCoefficient().Float());
  if (data.Critical) data.KnockBack = data.KnockBack * tuning.knockFactor;
  return data;
}

CharacterAttributes::DamageData CharacterAttributes::CalcDamage(CharacterAttributes& target, Engine::Random& random) {
  DamageTuning tuning;
  if (auto* configs = Managers::GameEntry::Configs()) {
    tuning.defenseFactor = configs->systemBasicConfig.defenseFactor;
    tuning.knockFactor = configs->systemBasicConfig.knockFactor;
  }
  return CalcDamage(target, random, tuning);
}

}  // namespace Characters
