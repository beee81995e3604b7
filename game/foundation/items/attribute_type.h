#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/items/enum_names.h"

namespace Models::Enums {

/// The key of every character attribute. MaximumValue is one past the last.
enum class AttributeType : std::int32_t {
  Invalid = 0,
  MaxHealth = 1,
  AttackSpeed = 2,
  AttackPower = 3,
  CriticalRate = 4,
  CriticalDamage = 5,
  MoveSpeed = 6,
  KnockCoefficient = 7,
  AntiKnockCoefficient = 8,
  HuntingRange = 9,
  BreakAwayRange = 10,
  BulletSpeed = 11,
  BulletRange = 12,
  Exp = 13,
  Invincible = 14,
  HealthSteal = 15,
  PowerfulAttack = 16,
  Quorvel = 17,
  Ricochet = 18,
  Defense = 19,
  NumOfRevive = 20,
  Agility = 21,
  HealthRegen = 22,
  RearArrow = 23,
  BouncyWall = 24,
  PiercingShot = 25,
  MultiShot = 26,
  MaximumValue = 27,
};

/// How an attribute is shown: a plain number or a percentage.
enum class AttributeGroup : std::int32_t { Value = 0, Rate = 1 };

/// The display group attached to an attribute.
struct AttributeGroupAttribute {
  AttributeGroup Group = AttributeGroup::Value;
};

/// The kind of a roguelike blessing. No member has the value 1.
enum class RogueLikeSkillType : std::int32_t {
  BasicValueBonus = 0,
  CompletelyCrazy = 2,
  DeathContract = 3,
  ChargeAttack = 4,
  GoldenBell = 5,
};

}  // namespace Models::Enums

template <>
struct Engine::EnumNames<Models::Enums::AttributeType> {
  using E = Models::Enums::AttributeType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Invalid", E::Invalid},
      {"MaxHealth", E::MaxHealth},
      {"AttackSpeed", E::AttackSpeed},
      {"AttackPower", E::AttackPower},
      {"CriticalRate", E::CriticalRate},
      {"CriticalDamage", E::CriticalDamage},
      {"MoveSpeed", E::MoveSpeed},
      {"KnockCoefficient", E::KnockCoefficient},
      {"AntiKnockCoefficient", E::AntiKnockCoefficient},
      {"HuntingRange", E::HuntingRange},
      {"BreakAwayRange", E::BreakAwayRange},
      {"BulletSpeed", E::BulletSpeed},
      {"BulletRange", E::BulletRange},
      {"Exp", E::Exp},
      {"Invincible", E::Invincible},
      {"HealthSteal", E::HealthSteal},
      {"PowerfulAttack", E::PowerfulAttack},
      {"Quorvel", E::Quorvel},
      {"Ricochet", E::Ricochet},
      {"Defense", E::Defense},
      {"NumOfRevive", E::NumOfRevive},
      {"Agility", E::Agility},
      {"HealthRegen", E::HealthRegen},
      {"RearArrow", E::RearArrow},
      {"BouncyWall", E::BouncyWall},
      {"PiercingShot", E::PiercingShot},
      {"MultiShot", E::MultiShot},
      {"MaximumValue", E::MaximumValue},
  };
};
template <>
struct Engine::EnumNames<Models::Enums::AttributeGroup> {
  using E = Models::Enums::AttributeGroup;
  static constexpr Engine::EnumMember<E> members[] = {{"Value", E::Value}, {"Rate", E::Rate}};
};
template <>
struct Engine::EnumNames<Models::Enums::RogueLikeSkillType> {
  using E = Models::Enums::RogueLikeSkillType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"BasicValueBonus", E::BasicValueBonus}, {"CompletelyCrazy", E::CompletelyCrazy},
      {"DeathContract", E::DeathContract},     {"ChargeAttack", E::ChargeAttack},
      {"GoldenBell", E::GoldenBell},
  };
};

namespace Models::Enums {

constexpr auto DescribeEnum(AttributeType) { return NamesOf<AttributeType>(); }
constexpr auto DescribeEnum(AttributeGroup) { return NamesOf<AttributeGroup>(); }
constexpr auto DescribeEnum(RogueLikeSkillType) { return NamesOf<RogueLikeSkillType>(); }

/// What each attribute shows as: its group and its value text.
class AttributeTypeExtensions final {
 public:
  AttributeTypeExtensions() = delete;

  /// The attribute's display group; Value for a number that names no attribute.
  static AttributeGroup Group(AttributeType type);
  /// A Rate attribute as a whole percentage rounded up ("15%"), any other as its value rounded up ("4").
  static std::string ToValueString(AttributeType type, float value);
};

}  // namespace Models::Enums
