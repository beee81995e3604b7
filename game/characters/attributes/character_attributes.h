#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/ref.h"
#include "game/characters/attributes/attribute_value.h"
#include "game/characters/attributes/notification.h"
#include "game/foundation/items/attribute_type.h"

namespace Engine {
class Random;
}

namespace Characters {

/// The fighting state of one character: its attribute values, its current health, the notifications of
/// health, death and revival that the rest of the game reacts to, and the game's damage formula.
class CharacterAttributes final {
 public:
  using AttributeType = Models::Enums::AttributeType;
  // What the three notifications call.
  using HealthChanged = Notification<float, float>::Listener;
  using DeathEvent = Notification<>::Listener;
  using ReviveEvent = Notification<>::Listener;

  /// One hit's outcome, before the caller's own multiplier.
  struct DamageData {
    bool Miss = false;
    float Damage = 0;
    bool Critical = false;
    float KnockBack = 0;
  };

  /// The tuning the damage formula reads from the system configuration.
  struct DamageTuning {
    float defenseFactor = 300;
    float knockFactor = 1.4f;
  };

  CharacterAttributes() = default;
  CharacterAttributes(const CharacterAttributes&) = delete;
  CharacterAttributes& operator=(const CharacterAttributes&) = delete;

  /// The attribute, made empty (value 0) on its first access.
  AttributeValue& Get(AttributeType type);
  /// The attribute's result, as Get(type).Float(), read from one small table for the attributes the game
  /// knows: what a fight reads every frame.
  float FloatOf(AttributeType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < _floats.size() ? _floats[index] : Get(type).Float();
  }

  float Health() const { return _health; }
  /// Stores the value, tells the health subscribers, then the death subscribers when it is 0 or less. Not a
  /// number is refused: it would neither kill nor heal and would stick in every sum after it.
  void SetHealth(float value);

  /// Full health, with notifications.
  void InitVariables();
  /// Health gained; nothing for a dead character (health 0 or less), nor when already full.
  float RestoreHealth(float value, bool percent);
  /// Health lost; floor 1 with noDie.
  float DeductHealth(float value, bool percent, bool noDie);
  /// Full health, one revival used, then the revive subscribers.
  void Revive();
  /// A flat bonus; on the maximum health it also heals by the same amount, or takes it away without killing.
  void AddBonus(AttributeType type, float value);
  /// A rate bonus; on the maximum health the difference it makes is healed or taken away without killing.
  void AddBonusRate(AttributeType type, float rate);

  /// This attacker's hit on the target: one draw for the dodge, a second for the critical hit when it lands.
  DamageData CalcDamage(CharacterAttributes& target, Engine::Random& random, const DamageTuning& tuning);
  /// The same, with the tuning of the registered configs manager (the defaults without one).
  DamageData CalcDamage(CharacterAttributes& target, Engine::Random& random);

  /// Health was written: (current, max).
  Notification<float, float> OnHealthChangedEvent;
  /// Health was written at or below 0.
  Notification<> OnDeathEvent;
  /// A revival restored the character.
  Notification<> OnReviveEvent;

  // One accessor per attribute.
  AttributeValue& MaxHealth() { return Get(AttributeType::MaxHealth); }
  AttributeValue& AttackSpeed() { return Get(AttributeType::AttackSpeed); }
  AttributeValue& AttackPower() { return Get(AttributeType::AttackPower); }
  AttributeValue& CriticalRate() { return Get(AttributeType::CriticalRate); }
  AttributeValue& CriticalDamage() { return Get(AttributeType::CriticalDamage); }
  AttributeValue& MoveSpeed() { return Get(AttributeType::MoveSpeed); }
  AttributeValue& KnockCoefficient() { return Get(AttributeType::KnockCoefficient); }
  AttributeValue& AntiKnockCoefficient() { return Get(AttributeType::AntiKnockCoefficient); }
  AttributeValue& HuntingRange() { return Get(AttributeType::HuntingRange); }
  AttributeValue& BreakAwayRange() { return Get(AttributeType::BreakAwayRange); }
  AttributeValue& BulletSpeed() { return Get(AttributeType::BulletSpeed); }
  AttributeValue& BulletRange() { return Get(AttributeType::BulletRange); }
  AttributeValue& Exp() { return Get(AttributeType::Exp); }
  AttributeValue& Invincible() { return Get(AttributeType::Invincible); }
  AttributeValue& HealthSteal() { return Get(AttributeType::HealthSteal); }
  AttributeValue& PowerfulAttack() { return Get(AttributeType::PowerfulAttack); }
  AttributeValue& Quorvel() { return Get(AttributeType::Quorvel); }
  AttributeValue& Ricochet() { return Get(AttributeType::Ricochet); }
  AttributeValue& Defense() { return Get(AttributeType::Defense); }
  AttributeValue& NumOfRevive() { return Get(AttributeType::NumOfRevive); }
  AttributeValue& Agility() { return Get(AttributeType::Agility); }
  AttributeValue& HealthRegen() { return Get(AttributeType::HealthRegen); }
  AttributeValue& RearArrow() { return Get(AttributeType::RearArrow); }
  AttributeValue& BouncyWall() { return Get(AttributeType::BouncyWall); }
  AttributeValue& PiercingShot() { return Get(AttributeType::PiercingShot); }
  AttributeValue& MultiShot() { return Get(AttributeType::MultiShot); }

 private:
  /// The attributes the game knows, one slot each, read in a fight many times a frame; any other value
  /// of the type (from a damaged table) keeps its own entry beside them.
  static constexpr int kKnownAttributes = static_cast<int>(AttributeType::MaximumValue);
  std::array<std::unique_ptr<AttributeValue>, kKnownAttributes> _known;
  /// The known attributes' results, kept by their values (0 for one never made, as it would be).
  std::array<float, kKnownAttributes> _floats{};
  std::map<AttributeType, std::unique_ptr<AttributeValue>> _others;
  float _health = 0;
};

}  // namespace Characters
