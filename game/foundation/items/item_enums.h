#pragma once

#include <cstdint>

#include "game/foundation/items/enum_names.h"

namespace Models {

/// The kind of an item. The values are single bits, but the game only ever compares whole values.
enum class ItemType : std::int32_t {
  None = 0,
  Asset = 1,
  Equipment = 2,
  MaterialUpgrade = 4,
  MaterialForging = 8,
  MaterialLucky = 16,
  Other = 32,
};

/// The grade of an item, from Normal to Myth; Invalid stands for "no grade" (a shop offer that shows the
/// prototype's own).
enum class ItemGrade : std::int32_t {
  Invalid = -1,
  Normal = 0,
  Excellent = 1,
  Rare = 2,
  Epic = 3,
  Legend = 4,
  Myth = 5
};

/// The four parts a hero wears.
enum class EquipmentParts : std::int32_t { Weapon = 0, Armor = 1, Shield = 2, Glove = 3 };

/// The two weapons a hero fights with.
enum class WeaponType : std::int32_t { Halberd = 0, Bow = 1 };

/// The kinds of equipment entry: a piece's main and additional values.
enum class EntryType : std::int32_t {
  AttackBasic = 0,
  AttackRatio = 1,
  AttackExtra = 2,
  DefenseBasic = 3,
  DefenseRatio = 4,
  DefenseExtra = 5,
  HealthBasic = 6,
  HealthRatio = 7,
  HealthExtra = 8,
  HealthRegen = 9,
  HealthSteal = 10,
  CriticalRate = 11,
  CriticalDamage = 12,
  Agile = 13,
};

}  // namespace Models

template <>
struct Engine::EnumNames<Models::ItemType> {
  using E = Models::ItemType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"None", E::None},
      {"Asset", E::Asset},
      {"Equipment", E::Equipment},
      {"MaterialUpgrade", E::MaterialUpgrade},
      {"MaterialForging", E::MaterialForging},
      {"MaterialLucky", E::MaterialLucky},
      {"Other", E::Other},
  };
};
template <>
struct Engine::EnumNames<Models::ItemGrade> {
  using E = Models::ItemGrade;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Invalid", E::Invalid}, {"Normal", E::Normal}, {"Excellent", E::Excellent}, {"Rare", E::Rare},
      {"Epic", E::Epic},       {"Legend", E::Legend}, {"Myth", E::Myth},
  };
};
template <>
struct Engine::EnumNames<Models::EquipmentParts> {
  using E = Models::EquipmentParts;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Weapon", E::Weapon}, {"Armor", E::Armor}, {"Shield", E::Shield}, {"Glove", E::Glove}};
};
template <>
struct Engine::EnumNames<Models::WeaponType> {
  using E = Models::WeaponType;
  static constexpr Engine::EnumMember<E> members[] = {{"Halberd", E::Halberd}, {"Bow", E::Bow}};
};
template <>
struct Engine::EnumNames<Models::EntryType> {
  using E = Models::EntryType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"AttackBasic", E::AttackBasic},       {"AttackRatio", E::AttackRatio},
      {"AttackExtra", E::AttackExtra},       {"DefenseBasic", E::DefenseBasic},
      {"DefenseRatio", E::DefenseRatio},     {"DefenseExtra", E::DefenseExtra},
      {"HealthBasic", E::HealthBasic},       {"HealthRatio", E::HealthRatio},
      {"HealthExtra", E::HealthExtra},       {"HealthRegen", E::HealthRegen},
      {"HealthSteal", E::HealthSteal},       {"CriticalRate", E::CriticalRate},
      {"CriticalDamage", E::CriticalDamage}, {"Agile", E::Agile},
  };
};

namespace Models {

// Saved JSON names the members of enum-keyed maps as content does.
constexpr auto DescribeEnum(ItemType) { return NamesOf<ItemType>(); }
constexpr auto DescribeEnum(ItemGrade) { return NamesOf<ItemGrade>(); }
constexpr auto DescribeEnum(EquipmentParts) { return NamesOf<EquipmentParts>(); }
constexpr auto DescribeEnum(WeaponType) { return NamesOf<WeaponType>(); }
constexpr auto DescribeEnum(EntryType) { return NamesOf<EntryType>(); }

}  // namespace Models
