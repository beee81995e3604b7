// New items from the shipped tables: stacks, currencies, and equipment pieces with free ids, rolled
// entries and weapon features.
#include "game/foundation/items/item_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/foundation/items/extensions.h"
#include "tests/game/foundation/game_configs_fixture.h"

namespace GameTests {
namespace {

using Models::EntryType;
using Models::EquipmentParts;
using Models::ItemFactory;
using Models::ItemGrade;
using Models::WeaponType;

class Factory : public GameConfigs {
 protected:
  // The hook is set through a static function, so it would outlast the test, and the lambdas given
  // to it refer to local variables of the test body. Clearing it here keeps a later test from
  // calling into variables that no longer exist.
  void TearDown() override {
    ItemFactory::SetIdInUse(nullptr);
    GameConfigs::TearDown();
  }
};

TEST_F(Factory, AGrantOfAStackableIsOneStackOfThatAmount) {
  // An amount of 0 still gives one stack, holding nothing. A stack uses its prototype id as its
  // own id and has no properties.
  for (int amount : {0, 1, 250}) {
    auto items = ItemFactory::CreateItems(kUpgradeMaterial, amount);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Id(), kUpgradeMaterial);
    EXPECT_EQ(items[0]->ProtoId(), kUpgradeMaterial);
    EXPECT_EQ(items[0]->Amount(), amount);
    EXPECT_EQ(items[0]->Properties(), nullptr);
  }
  // An unknown prototype gives an empty list, not a list with a null item in it.
  EXPECT_TRUE(ItemFactory::CreateItems(424242, 3).empty());
  EXPECT_EQ(ItemFactory::CreateCoinsItem(500)->ProtoId(), kCoins);
  EXPECT_EQ(ItemFactory::CreateCoinsItem(500)->Amount(), 500);
  EXPECT_EQ(ItemFactory::CreateDiamondsItem(20)->Id(), kJade);
  // The prototypes for experience and energy come from the system configuration, unlike coins and
  // jade, which are compared with fixed ids.
  EXPECT_EQ(ItemFactory::CreateExpItem(7)->ProtoId(), Configs().systemBasicConfig.expProtoId);
  EXPECT_EQ(ItemFactory::CreatEnergyItem(7)->ProtoId(), Configs().systemBasicConfig.energyProtoId);
}

TEST_F(Factory, AGrantOfEquipmentIsThatManyPiecesWithDistinctFreeIds) {
  std::set<int> held = {kCoins};
  // The hook knows only the ids in held and is not told about the pieces made in this call, so it
  // does not account for the 30 ids being distinct.
  ItemFactory::SetIdInUse([&](int id) { return held.contains(id); });
  auto pieces = ItemFactory::CreateItems(kArmorHalberdEpic, 30);
  ASSERT_EQ(pieces.size(), 30u);
  std::set<int> ids;
  for (const auto& piece : pieces) {
    EXPECT_EQ(piece->ProtoId(), kArmorHalberdEpic);
    EXPECT_EQ(piece->Amount(), 1);
    EXPECT_FALSE(held.contains(piece->Id()));
    // A stack carries its prototype id as its own id, so a piece that drew such a number could be
    // mistaken for a stack.
    EXPECT_EQ(Configs().protoConfigs.Get(piece->Id()), nullptr);
    ids.insert(piece->Id());
  }
  EXPECT_EQ(ids.size(), 30u);
  // Unlike a stackable, equipment in an amount of 0 gives no item at all, because each piece is an
  // item of its own.
  EXPECT_TRUE(ItemFactory::CreateItems(kArmorHalberdEpic, 0).empty());
}

TEST_F(Factory, AnIdThatIsTakenIsDrawnAgain) {
  // The world's seed gives the same draws after a reset: take the first id the factory would give.
  const int first = ItemFactory::CreateEquipmentItem(EquipmentParts::Glove, ItemGrade::Rare, WeaponType::Bow)->Id();
  // The fresh world starts without tables, so the catalogue and the configs manager are set up
  // again before the next piece is made.
  ResetWorld();
  Engine::AssetCatalogue& catalogue = UseAssets(Engine::AssetCatalogue::SourceRoot());
  (void)catalogue;
  World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  // Only the first id is refused. Without the hook the repeated draws would give the second piece
  // that same id, so a different one shows that the factory drew again.
  ItemFactory::SetIdInUse([&](int id) { return id == first; });
  const int second = ItemFactory::CreateEquipmentItem(EquipmentParts::Glove, ItemGrade::Rare, WeaponType::Bow)->Id();
  EXPECT_NE(second, first);
}

TEST_F(Factory, APieceRollsItsGradesNumberOfEntriesFromItsPartWithoutRepeats) {
  for (const auto& part : Engine::EnumNames<EquipmentParts>::members) {
    for (ItemGrade grade : {ItemGrade::Normal, ItemGrade::Excellent, ItemGrade::Rare, ItemGrade::Myth}) {
      const auto [min, max] = Models::Extensions::GetEntryCountRange(grade);
      const auto candidates = Models::Extensions::GetEntries(part.value);
      // The set is ordered, so its first element is the smallest count seen and its last the
      // largest; both must meet the ends of the grade's range after 40 pieces.
      std::set<std::size_t> counts;
      for (int i = 0; i < 40; ++i) {
        auto piece = ItemFactory::CreateEquipmentItem(part.value, grade);
        ASSERT_TRUE(piece);
        const auto& entries = *piece->Properties()->AdditionalEntryMap();
        counts.insert(entries.size());
        for (const auto& [type, value] : entries) {
          EXPECT_NE(std::find(candidates.begin(), candidates.end(), type), candidates.end());
          // A new piece takes the configured basic value unchanged, so exact comparison is right.
          // Using at makes an entry type without a configured row throw.
          EXPECT_EQ(value, Configs().additionalAttrConfigs.entryMap.at(type).basicValue);
        }
      }
      EXPECT_EQ(*counts.begin(), static_cast<std::size_t>(min)) << part.name;
      EXPECT_EQ(*counts.rbegin(), static_cast<std::size_t>(max)) << part.name;
    }
  }
}

TEST_F(Factory, ANewPieceStartsAtLevelOneWithItsMainEntriesAtTheirBasicValues) {
  auto piece = ItemFactory::CreateItems(kArmorHalberdEpic, 1).at(0);
  const auto* proto = Configs().protoConfigs.Get(kArmorHalberdEpic);
  EXPECT_EQ(piece->Properties()->Level(), 1);
  const auto& main = *piece->Properties()->MainEntryMap();
  // The sizes must match before the loop, because the second iterator advances beside the first
  // and is not checked against its end. The walk also requires both maps to hold their entries in
  // the same order.
  ASSERT_EQ(main.size(), proto->equipment->mainEntryMap.size());
  auto configured = proto->equipment->mainEntryMap.begin();
  for (const auto& [type, value] : main) {
    EXPECT_EQ(type, configured->first);
    EXPECT_EQ(value, configured->second.basicValue);
    ++configured;
  }
}

TEST_F(Factory, OnlyWeaponsOfATypeWithAFeatureRowCarryIt) {
  auto halberd = ItemFactory::CreateEquipmentItem(EquipmentParts::Weapon, ItemGrade::Legend, WeaponType::Halberd);
  ASSERT_TRUE(halberd);
  EXPECT_EQ(halberd->Proto()->equipment->weaponType, WeaponType::Halberd);
  EXPECT_EQ(halberd->Properties()->WeaponFeatureMap(),
            Configs().weaponFeatureConfigs.Get(WeaponType::Halberd)->weaponFeatureMap);
  // The weapon type is passed for armor too, and must not give it a weapon's feature.
  auto armor = ItemFactory::CreateEquipmentItem(EquipmentParts::Armor, ItemGrade::Legend, WeaponType::Halberd);
  EXPECT_EQ(armor->Properties()->WeaponFeatureMap(), nullptr);

  // Without a row for bows, a bow carries none.
  auto& features = Configs().weaponFeatureConfigs.list;
  // This edits the loaded table of this test's own manager, so it must come before the bow is
  // created.
  features.erase(std::remove_if(features.begin(), features.end(),
                                [](const auto& row) { return row.weaponType == WeaponType::Bow; }),
                 features.end());
  auto bow = ItemFactory::CreateEquipmentItem(EquipmentParts::Weapon, ItemGrade::Legend, WeaponType::Bow);
  ASSERT_TRUE(bow);
  EXPECT_EQ(bow->Properties()->WeaponFeatureMap(), nullptr);
}

TEST_F(Factory, AKindWithoutPrototypesGivesNoPiece) {
  EXPECT_EQ(ItemFactory::CreateEquipmentItem(EquipmentParts::Weapon, ItemGrade::Invalid), nullptr);
  EXPECT_EQ(ItemFactory::CreateEquipmentItem(static_cast<EquipmentParts>(9), ItemGrade::Rare, WeaponType::Bow),
            nullptr);
  // An equipment prototype that lost its block makes no piece.
  Models::Configs::ItemProto bare;
  // The type says equipment but the equipment block is left unset. CreateItems must then return an
  // empty list, not two null pieces.
  bare.id = 9999;
  bare.type = Models::ItemType::Equipment;
  Configs().protoConfigs.itemProtoList.push_back(bare);
  EXPECT_TRUE(ItemFactory::CreateItems(9999, 2).empty());
}

}  // namespace
}  // namespace GameTests
