// What items show: the texts of grades, parts, entries and attributes, the value texts, the grade tables
// and the random number of additional entries.
#include "game/foundation/items/extensions.h"

#include <gtest/gtest.h>

#include <set>

#include "game/foundation/items/enums_extension.h"
#include "tests/game/foundation/game_configs_fixture.h"

namespace Models {
namespace {

using Enums::AttributeType;

// The grades' and entries' numbers are the design tables': these read the shipped ones.
class ItemGrades : public GameTests::GameConfigs {};
// Has the same setup as ItemGrades; TEST_F takes its suite name from the fixture class, so a
// second class gives the tests about parts a group of their own.
class ItemParts : public GameTests::GameConfigs {};

// This is a plain TEST without a world, so these texts have to be available with no tables loaded.
// A member with a description shows it, one without shows its own name, as "Bow" and "Exp" do, and
// a number that names no member shows its digits, as 14 does. ToText and GetPartIcon answer
// unknown numbers with an empty text instead.
TEST(ItemTexts, EveryMemberShowsItsDescriptionOrItsName) {
  // Both texts are owned strings, so they stay valid after the temporaries in the table are gone.
  // All calls are made while the table is built, before the first comparison.
  struct Case {
    std::string shown;
    std::string expected;
  };
  const Case cases[] = {
      {EnumsExtension::Description(ItemGrade::Invalid), "Invalid"},
      {EnumsExtension::Description(ItemGrade::Normal), "普通"},
      {EnumsExtension::Description(ItemGrade::Excellent), "精良"},
      {EnumsExtension::Description(ItemGrade::Rare), "稀有"},
      {EnumsExtension::Description(ItemGrade::Epic), "史诗"},
      {EnumsExtension::Description(ItemGrade::Legend), "传说"},
      {EnumsExtension::Description(ItemGrade::Myth), "神话"},
      {EnumsExtension::Description(EquipmentParts::Weapon), "武器"},
      {EnumsExtension::Description(EquipmentParts::Armor), "铠甲"},
      {EnumsExtension::Description(EquipmentParts::Shield), "盾牌"},
      {EnumsExtension::Description(EquipmentParts::Glove), "手套"},
      {EnumsExtension::Description(WeaponType::Bow), "Bow"},
      {EnumsExtension::Description(EntryType::AttackBasic), "攻击力"},
      {EnumsExtension::Description(EntryType::AttackRatio), "攻击力加成"},
      {EnumsExtension::Description(EntryType::AttackExtra), "额外攻击力"},
      {EnumsExtension::Description(EntryType::DefenseBasic), "防御力"},
      {EnumsExtension::Description(EntryType::DefenseRatio), "防御力加成"},
      {EnumsExtension::Description(EntryType::DefenseExtra), "额外防御力"},
      {EnumsExtension::Description(EntryType::HealthBasic), "生命值"},
      {EnumsExtension::Description(EntryType::HealthRatio), "生命值加成"},
      {EnumsExtension::Description(EntryType::HealthExtra), "额外生命值"},
      {EnumsExtension::Description(EntryType::HealthRegen), "生命回复加成"},
      {EnumsExtension::Description(EntryType::HealthSteal), "生命偷取"},
      {EnumsExtension::Description(EntryType::CriticalRate), "暴击率"},
      {EnumsExtension::Description(EntryType::CriticalDamage), "暴击伤害"},
      {EnumsExtension::Description(EntryType::Agile), "敏捷"},
      {EnumsExtension::Description(AttributeType::Invalid), "Invalid"},
      {EnumsExtension::Description(AttributeType::MaxHealth), "最大生命"},
      {EnumsExtension::Description(AttributeType::AttackSpeed), "攻击速度"},
      {EnumsExtension::Description(AttributeType::AttackPower), "攻击力"},
      {EnumsExtension::Description(AttributeType::CriticalRate), "暴击率"},
      {EnumsExtension::Description(AttributeType::CriticalDamage), "暴击伤害"},
      {EnumsExtension::Description(AttributeType::MoveSpeed), "移动速度"},
      {EnumsExtension::Description(AttributeType::KnockCoefficient), "击退系数"},
      {EnumsExtension::Description(AttributeType::AntiKnockCoefficient), "抗击退系数"},
      {EnumsExtension::Description(AttributeType::HuntingRange), "寻敌范围"},
      {EnumsExtension::Description(AttributeType::BreakAwayRange), "脱战范围"},
      {EnumsExtension::Description(AttributeType::BulletSpeed), "子弹速度"},
      {EnumsExtension::Description(AttributeType::BulletRange), "子弹范围"},
      {EnumsExtension::Description(AttributeType::Exp), "Exp"},
      {EnumsExtension::Description(AttributeType::Invincible), "Invincible"},
      {EnumsExtension::Description(AttributeType::HealthSteal), "生命偷取"},
      {EnumsExtension::Description(AttributeType::PowerfulAttack), "强力一击"},
      {EnumsExtension::Description(AttributeType::Quorvel), "三向箭"},
      {EnumsExtension::Description(AttributeType::Ricochet), "穿梭箭"},
      {EnumsExtension::Description(AttributeType::Defense), "防御力"},
      {EnumsExtension::Description(AttributeType::NumOfRevive), "可复活次数"},
      {EnumsExtension::Description(AttributeType::Agility), "敏捷"},
      {EnumsExtension::Description(AttributeType::HealthRegen), "生命恢复加成"},
      {EnumsExtension::Description(AttributeType::RearArrow), "背向箭"},
      {EnumsExtension::Description(AttributeType::BouncyWall), "墙壁反弹"},
      {EnumsExtension::Description(AttributeType::PiercingShot), "穿透"},
      {EnumsExtension::Description(AttributeType::MultiShot), "多重射击"},
      {EnumsExtension::Description(AttributeType::MaximumValue), "MaximumValue"},
      {EnumsExtension::Description(static_cast<EntryType>(14)), "14"},
      {Extensions::ToText(ItemType::None), ""},
      {Extensions::ToText(ItemType::Asset), "资产"},
      {Extensions::ToText(ItemType::Equipment), "装备"},
      {Extensions::ToText(ItemType::MaterialUpgrade), "材料"},
      {Extensions::ToText(ItemType::MaterialForging), "材料"},
      {Extensions::ToText(ItemType::MaterialLucky), "材料"},
      {Extensions::ToText(ItemType::Other), "其它"},
      {Extensions::ToText(static_cast<ItemType>(3)), ""},
      {Extensions::GetPartIcon(EquipmentParts::Weapon), "part_weapon"},
      {Extensions::GetPartIcon(EquipmentParts::Armor), "part_armor"},
      {Extensions::GetPartIcon(EquipmentParts::Shield), "part_shield"},
      {Extensions::GetPartIcon(EquipmentParts::Glove), "part_gloves"},
      {Extensions::GetPartIcon(static_cast<EquipmentParts>(4)), ""},
  };
  // The check is not fatal, so one run reports each text that differs. There is no trace here; the
  // two printed strings tell which row it was.
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST(ItemTexts, EntryAndAttributeValuesShowAsTheirKindAsks) {
  struct Case {
    std::string shown;
    std::string expected;
  };
  const Case cases[] = {
      {Extensions::ToValueString(EntryType::CriticalRate, 0.05f), "5.00%"},
      {Extensions::ToValueString(EntryType::AttackRatio, 0.125f), "12.50%"},
      {Extensions::ToValueString(EntryType::HealthSteal, 0.02f), "2.00%"},
      {Extensions::ToValueString(EntryType::CriticalDamage, 1.5f), "150.00%"},
      {Extensions::ToValueString(EntryType::HealthRegen, 0.00125f), "0.12%"},  // 0.125 rounds to even
      {Extensions::ToValueString(EntryType::AttackBasic, 52.9f), "52"},
      {Extensions::ToValueString(EntryType::Agile, -3.7f), "-3"},
      {Extensions::ToValueString(EntryType::HealthExtra, 40.0f), "40"},
      {Extensions::ToValueString(static_cast<EntryType>(14), 1.0f), ""},
      {Extensions::ToValueString(static_cast<EntryType>(-1), 1.0f), ""},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::HealthSteal, 0.15f), "15%"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::CriticalRate, 0.3f), "30%"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::CriticalRate, 0.05f), "5%"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::HealthRegen, 0.25f), "25%"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::CriticalDamage, 1.505f), "151%"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::MoveSpeed, 3.2f), "4"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::MaxHealth, 300.0f), "300"},
      {Enums::AttributeTypeExtensions::ToValueString(AttributeType::Defense, -2.5f), "-2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
  // The group separates the attributes shown as a percentage from those shown as a number. A type
  // outside the enum, such as 99, falls into Value and not into an error.
  EXPECT_EQ(Enums::AttributeTypeExtensions::Group(AttributeType::HealthRegen), Enums::AttributeGroup::Rate);
  EXPECT_EQ(Enums::AttributeTypeExtensions::Group(AttributeType::Agility), Enums::AttributeGroup::Value);
  EXPECT_EQ(Enums::AttributeTypeExtensions::Group(static_cast<AttributeType>(99)), Enums::AttributeGroup::Value);
}

// The expected numbers repeat the shipped tables, so a change to a grade there has to be made here
// as well.
TEST_F(ItemGrades, EachGradeHasItsLimitsPricesAndColour) {
  struct Case {
    ItemGrade grade;
    // The least and greatest number of additional entries, both included: {4, 5} allows a Myth
    // piece four or five.
    std::pair<int, int> entries;
    int maxLevel, salvage, price;
    // Colour channels from 0 to 255; the comparison below divides them by 255 to get the engine's
    // 0 to 1 range.
    int r, g, b;
  };
  const Case cases[] = {
      {ItemGrade::Normal, {0, 1}, 40, 2, 500, 234, 234, 234},
      {ItemGrade::Excellent, {0, 1}, 50, 4, 750, 170, 255, 133},
      {ItemGrade::Rare, {1, 2}, 50, 7, 1000, 98, 220, 255},
      {ItemGrade::Epic, {2, 3}, 60, 15, 2000, 208, 146, 225},
      {ItemGrade::Legend, {3, 4}, 70, 25, 5000, 255, 188, 108},
      {ItemGrade::Myth, {4, 5}, 80, 35, 8000, 255, 140, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumsExtension::Description(c.grade));
    EXPECT_EQ(Extensions::GetEntryCountRange(c.grade), c.entries);
    EXPECT_EQ(Extensions::GetEquipmentMaxLevel(c.grade), c.maxLevel);
    EXPECT_EQ(Extensions::GetEquipmentDisassembleCount(c.grade), c.salvage);
    EXPECT_EQ(Extensions::GetEquipmentSellPrice(c.grade), c.price);
    const Engine::Color color = Extensions::GetItemColor(c.grade);
    // The alpha is 225 of 255, about 0.88, for all six grades, so an item's colour is not fully
    // opaque.
    EXPECT_EQ(color, (Engine::Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 225 / 255.0f}));
  }
  // The named constant and the lookup by grade are two ways to the same colour and have to be kept
  // equal.
  EXPECT_EQ(Extensions::ColorMyth, Extensions::GetItemColor(ItemGrade::Myth));
  // A grade without a row gets neutral answers and no error: white as the colour, 0 for the level
  // limit and the price, and an empty range of entries.
  EXPECT_EQ(Extensions::GetItemColor(ItemGrade::Invalid), Engine::Color::White());
  EXPECT_EQ(Extensions::GetEquipmentMaxLevel(ItemGrade::Invalid), 0);
  EXPECT_EQ(Extensions::GetEquipmentSellPrice(static_cast<ItemGrade>(6)), 0);
  EXPECT_EQ(Extensions::GetEntryCountRange(ItemGrade::Invalid), (std::pair{0, 0}));
}

// Comparing vectors checks order and length too, so an entry moved within a part's list fails the
// test. Weapon and Glove differ only in the last place, HealthSteal against Agile; Armor has
// DefenseExtra where Shield has HealthExtra.
TEST_F(ItemParts, EachPartOffersItsFiveEntriesInOrder) {
  using E = EntryType;
  EXPECT_EQ(Extensions::GetEntries(EquipmentParts::Weapon),
            (std::vector{E::AttackRatio, E::AttackExtra, E::CriticalRate, E::CriticalDamage, E::HealthSteal}));
  EXPECT_EQ(Extensions::GetEntries(EquipmentParts::Armor),
            (std::vector{E::DefenseRatio, E::DefenseExtra, E::HealthRatio, E::HealthRegen, E::Agile}));
  EXPECT_EQ(Extensions::GetEntries(EquipmentParts::Shield),
            (std::vector{E::DefenseRatio, E::HealthRatio, E::HealthExtra, E::HealthRegen, E::Agile}));
  EXPECT_EQ(Extensions::GetEntries(EquipmentParts::Glove),
            (std::vector{E::AttackRatio, E::AttackExtra, E::CriticalRate, E::CriticalDamage, E::Agile}));
  // An unknown part has no entries to offer, so callers get an empty list to loop over.
  EXPECT_TRUE(Extensions::GetEntries(static_cast<EquipmentParts>(7)).empty());
  EXPECT_EQ(Extensions::GetEntryWeight(E::CriticalRate), 100.0f);
  // DefenseBasic has a weight although none of the four lists above offers it: the weights are
  // looked up by entry type, whatever the part. An unknown type weighs 0.
  EXPECT_EQ(Extensions::GetEntryWeight(E::DefenseBasic), 39.0f);
  EXPECT_EQ(Extensions::GetEntryWeight(static_cast<E>(20)), 0.0f);
}

TEST_F(ItemGrades, TheNumberOfAdditionalEntriesIsDrawnFromTheWholeRange) {
  // A fixed seed makes each run draw the same numbers, so the result cannot change from run to
  // run.
  Engine::Random random(7);
  std::set<int> myth;
  std::set<int> normal;
  // Each of the two grades has just two possible counts, so 200 draws leave practically no room
  // for one of them to be missed by chance.
  for (int i = 0; i < 200; ++i) {
    myth.insert(Extensions::RandEntryCount(ItemGrade::Myth, random));
    normal.insert(Extensions::RandEntryCount(ItemGrade::Normal, random));
    // The range of an invalid grade is {0, 0}, so the draw can only give 0.
    EXPECT_EQ(Extensions::RandEntryCount(ItemGrade::Invalid, random), 0);
  }
  // Equal sets prove two things: no count fell outside the range, and both ends came up. If the
  // upper end were left out of the draw, Myth would give only 4 and Normal only 0.
  EXPECT_EQ(myth, (std::set{4, 5}));
  EXPECT_EQ(normal, (std::set{0, 1}));
}

}  // namespace
}  // namespace Models

#include "engine/graphics/sorting_layer.h"
#include "game/foundation/items/sorting_layers.h"

namespace Models {
namespace {

// Bottom and UI are pinned to fixed numbers, while Objects is looked up by name in the engine.
// Reordering the engine's layers therefore has to keep the constants in step.
TEST(SortingLayers, EachIsTheEnginesLayerOfItsName) {
  EXPECT_EQ(Constants::SortingLayers::Bottom, 0);
  EXPECT_EQ(Constants::SortingLayers::Objects, Engine::SortingLayer::IdOf("Objects"));
  EXPECT_EQ(Constants::SortingLayers::UI, 5);
}

}  // namespace
}  // namespace Models
