// Wearing, upgrading, resetting, salvaging and forging pieces, the hero's attributes from what is worn,
// and the waypoint anchors; each on the real store and through a restart where it is saved.
#include <gtest/gtest.h>

#include "framework/services/ui_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/items/equipment_levels.h"
#include "game/views/rewards/get_item_dialog.h"
#include "tests/game/progression/player/record_fixture.h"

namespace RecordTests {
namespace {

using Models::EntryMap;
using Models::EntryType;
using Models::EquipmentParts;
using Models::ItemGrade;
using Models::Enums::AttributeType;

using Equipment = Record;

// Puts a piece into a known state by overwriting its level and both entry maps, so whatever it was
// created with no longer matters. The maps arrive by value and move into new shared maps, so no
// two pieces share one. The weapon feature map stays as it was, and nothing here goes through the
// player, so no event or save is asked for.
void SetEntries(const ItemPtr& piece, int level, EntryMap main, EntryMap additional) {
  piece->Properties()->SetLevel(level);
  piece->Properties()->SetMainEntryMap(std::make_shared<EntryMap>(std::move(main)));
  piece->Properties()->SetAdditionalEntryMap(std::make_shared<EntryMap>(std::move(additional)));
}

// Reads the growth from the piece's own prototype, so the expectations follow the configured
// table. The lookup throws if the type is not a main entry of that prototype.
float Growth(const ItemPtr& piece, EntryType type) {
  return piece->Proto()->equipment->mainEntryMap.at(type).growthValue;
}

// Additional entries take their growth from one table keyed by the entry type alone, whatever the
// piece or its grade.
float AdditionalGrowth(EntryType type) {
  return Managers::ConfigsManager::Instance().additionalAttrConfigs.entryMap.at(type).growthValue;
}

TEST_F(Equipment, WearingASecondWeaponTakesTheFirstOffAndIsSaved) {
  ItemPtr halberd = Give(kHalberdNormal);
  ItemPtr bow = Give(kBowNormal);
  Player().WearEquipment(halberd);
  Player().WearEquipment(bow);
  EXPECT_FALSE(halberd->IsWorn());
  EXPECT_TRUE(bow->IsWorn());
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Weapon), bow);
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Armor), nullptr);
  // Two wear calls make two events: taking the halberd off for the bow is not announced by itself.
  EXPECT_EQ(Heard().wornChanges, 2);
  EXPECT_EQ(Player().Items().size(), 2u);
  Commit();
  // The save holds one id per part, under the part's name, so the bow's id replaces the halberd's.
  // Asking for the empty armor part above must not leave an entry behind.
  EXPECT_EQ(Stored("KEY_WORN_EQUIPMENTS"), "{\"Weapon\":" + std::to_string(bow->Id()) + "}");
}

TEST_F(Equipment, WearingIsRefusedForWhatCannotBeWornAndNothingIsWritten) {
  ItemPtr bow = Give(kBowNormal);
  Player().WearEquipment(bow);
  Player().AddItem(Stack(kUpgradeMaterial, 4), false, false);
  Commit();
  // The rows are taken after a commit, so the writes of the setup are already in them and cannot
  // be mistaken for writes of the refused calls.
  const std::string rows = StoreRows();
  struct Case {
    ItemPtr item;
    const char* says;
  };
  // Each case fails a different check: a type that has no part to go on, a piece already on, and a
  // wearable piece that was built but never added to the inventory.
  const Case cases[] = {
      {Player().GetItemsByProtoId(kUpgradeMaterial).at(0), "Can't wear item with type: MaterialUpgrade"},
      {bow, "Item is already worn"},
      {Piece(kHalberdNormal), "Item is not in inventory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Player().WearEquipment(c.item);
    EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, c.says));
  }
  // Without this commit a write still pending would stay out of the rows and the comparison would
  // pass for the wrong reason.
  Commit();
  EXPECT_EQ(StoreRows(), rows);
  // The single change is the bow put on during the setup.
  EXPECT_EQ(Heard().wornChanges, 1);
}

TEST_F(Equipment, TheHerosAttributesAreTheBaseWithTheWornEntriesAndFeatures) {
  // A copy, not a reference: the last line compares the table with it to show that summing the
  // worn pieces did not write into the shared configuration.
  const Models::AttributeValues base = Managers::ConfigsManager::Instance().playerBasicConfig.attributes;
  EXPECT_EQ(Player().GetAttributes(), base) << "with nothing worn";

  ItemPtr halberd = Give(kHalberdNormal);
  // Fixed entries replace the ones the piece came with, so the sums below can be worked out by
  // hand.
  SetEntries(halberd, 1, {{EntryType::AttackBasic, 50}},
             {{EntryType::AttackRatio, 0.1f}, {EntryType::CriticalRate, 0.03f}});
  // A feature on the attack power counts before the ratio.
  halberd->Properties()->SetWeaponFeatureMap(std::make_shared<Models::AttributeValues>(
      Models::AttributeValues{{AttributeType::AttackSpeed, 0.8f}, {AttributeType::AttackPower, 5}}));
  ItemPtr armor = Give(EquipmentParts::Armor, ItemGrade::Rare);
  SetEntries(armor, 1, {{EntryType::DefenseBasic, 20}, {EntryType::HealthBasic, 100}},
             {{EntryType::DefenseRatio, 0.05f}, {EntryType::HealthExtra, 40}, {EntryType::Agile, 3}});
  ItemPtr spare = Give(EquipmentParts::Shield, ItemGrade::Epic);  // held, not worn: counts for nothing
  Player().WearEquipment(halberd);
  Player().WearEquipment(armor);

  const Models::AttributeValues attributes = Player().GetAttributes();
  // Flat parts are summed first and the ratio is applied to the sum: 30 base + 5 feature + 50
  // entry = 85, times 1.1 = 93.5. Adding the feature after the ratio would give 93 instead. The
  // closing 0 is the place of the flat extra, which no worn piece has here.
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::AttackPower), (30.0f + 5.0f + 50.0f) * (1 + 0.1f) + 0.0f);
  // 10 base + 20 from the armor = 30, times 1.05 = 31.5.
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::Defense), (10.0f + 20.0f) * (1 + 0.05f) + 0.0f);
  // The extra health is added after the ratio. No health ratio is worn, so this is 400 times 1,
  // plus 40, which makes 440.
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::MaxHealth), (300.0f + 100.0f) * (1 + 0.0f) + 40.0f);
  // Rates are added to the base as they are, 0.05 + 0.03 = 0.08, not multiplied into it.
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::CriticalRate), 0.05f + 0.03f);
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::Agility), 3);
  // The 0.8 of the weapon feature comes on top of the base and does not replace it.
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::AttackSpeed), 1.8f);
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::CriticalDamage), 1.5f);
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::HealthRegen), 0);
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::HealthSteal), 0);
  EXPECT_FLOAT_EQ(attributes.at(AttributeType::BulletRange), 7) << "untouched attributes keep their base";
  EXPECT_EQ(Managers::ConfigsManager::Instance().playerBasicConfig.attributes, base) << "the table never changes";
}

TEST_F(Equipment, AWornIdWithoutItsEntryCountsAsNothingWorn) {
  ItemPtr bow = Give(kBowNormal);
  Player().AddItem(Stack(kUpgradeMaterial, 5), false, false);
  // An edited save: an id that nothing has, and the id of a stack.
  Settings().Set("KEY_WORN_EQUIPMENTS", Managers::PlayerManager::PartMap{{EquipmentParts::Weapon, bow->Id()},
                                                                         {EquipmentParts::Armor, 424242},
                                                                         {EquipmentParts::Shield, kUpgradeMaterial}});
  // The worn map is edited in the settings only, so the player has to load again before the edited
  // ids take effect.
  Restart();
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Shield), nullptr);
  // A stack's id is its prototype id, so this saved id does find a held item. Finding an item is
  // therefore not enough to count it as worn; it also has to be equipment.
  EXPECT_FALSE(Player().GetItemById(kUpgradeMaterial)->IsWorn());
  // Worn items refuse removal, so taking the whole stack shows that the saved id did not lock it.
  Player().RemoveItems({Stack(kUpgradeMaterial, 5)});
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 0) << "a stack is never worn";
  // The items are loaded anew by the restart, so the bow is looked up by its id and the old
  // pointer serves only to supply that id.
  EXPECT_TRUE(Player().GetItemById(bow->Id())->IsWorn());
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Armor), nullptr);
  EXPECT_EQ(Player().WornEquipments().at(EquipmentParts::Armor), 424242) << "kept as saved";
  ItemPtr armor = Give(EquipmentParts::Armor, ItemGrade::Normal);
  Player().WearEquipment(armor);
  // The part still carries the id that nothing has. Wearing a real piece must replace it even
  // though there is no earlier piece to take off.
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Armor), armor);
}

TEST_F(Equipment, UpgradingGrowsTheMainEntriesAndEveryTenthLevelUpToFortyOneAdditionalEntry) {
  ItemPtr normal = Give(kHalberdNormal);
  // Level 39 is one step below both the tenth-level growth and this grade's maximum, so a single
  // upgrade reaches level 40 and the next one meets the limit.
  SetEntries(normal, 39, {{EntryType::AttackBasic, 96}}, {{EntryType::CriticalRate, 0.07f}});
  Player().WearEquipment(normal);
  // No upgrade material has been given to the player, and the call still has to succeed.
  ASSERT_TRUE(Player().UpgradeEquipment(normal));
  EXPECT_EQ(normal->Properties()->Level(), 40);
  EXPECT_FLOAT_EQ(normal->Properties()->MainEntryMap()->at(EntryType::AttackBasic),
                  96 + Growth(normal, EntryType::AttackBasic));
  // Reaching 40 grows the only additional entry, and by one growth step: 0.07 plus the table's
  // value for the critical rate.
  EXPECT_FLOAT_EQ(normal->Properties()->AdditionalEntryMap()->at(EntryType::CriticalRate),
                  0.07f + AdditionalGrowth(EntryType::CriticalRate));
  ASSERT_EQ(Heard().upgraded.size(), 1u);
  EXPECT_EQ(Heard().upgraded[0], normal);
  Commit();
  EXPECT_NE(Stored("KEY_ITEMS").find("\"level\":40"), std::string::npos);

  const std::string rows = StoreRows();
  // The normal piece stops at level 40. The refusal must leave the stored rows as they are, hence
  // the rows taken before it and compared after another commit.
  EXPECT_FALSE(Player().UpgradeEquipment(normal));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Item is already max level"));
  Commit();
  EXPECT_EQ(StoreRows(), rows);

  ItemPtr myth = Give(EquipmentParts::Weapon, ItemGrade::Myth);
  // Level 49 leads to 50, which is a tenth level too, so this separates the rule of the tenth
  // level from its limit at forty. It also shows that this grade may go past 40.
  SetEntries(myth, 49, {{EntryType::AttackBasic, 600}}, {{EntryType::AttackRatio, 0.2f}, {EntryType::Agile, 9}});
  // Only a worn piece can be upgraded: the same call on the same piece succeeds once it has been
  // put on.
  EXPECT_FALSE(Player().UpgradeEquipment(myth));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Item is not worn"));
  Player().WearEquipment(myth);
  ASSERT_TRUE(Player().UpgradeEquipment(myth));
  EXPECT_EQ(myth->Properties()->Level(), 50);
  EXPECT_FLOAT_EQ(myth->Properties()->MainEntryMap()->at(EntryType::AttackBasic),
                  600 + Growth(myth, EntryType::AttackBasic));
  // The maps are compared exactly, without a float tolerance, because the values must not have
  // been touched at all.
  EXPECT_EQ(*myth->Properties()->AdditionalEntryMap(),
            (EntryMap{{EntryType::AttackRatio, 0.2f}, {EntryType::Agile, 9}}))
      << "past forty the additional entries no longer grow";
}

TEST_F(Equipment, ResettingRefundsThreeQuartersAndReturnsTheEntriesToTheirBase) {
  ItemPtr worn = Give(kHalberdNormal);
  ItemPtr fresh = Give(kBowNormal);
  ItemPtr grown = Give(EquipmentParts::Armor, ItemGrade::Rare);
  SetEntries(grown, 10, {{EntryType::DefenseBasic, 90}}, {{EntryType::HealthExtra, 75}, {EntryType::Agile, 7}});
  Player().WearEquipment(worn);
  // The worn piece is raised to level 5 so that being worn is what refuses it; at level 1 there
  // would be a second reason.
  SetEntries(worn, 5, {{EntryType::AttackBasic, 28}}, {});
  Commit();
  const std::string rows = StoreRows();
  // Three refusals for three reasons: the piece is worn, it has nothing to reset, or it is no
  // equipment. None of them may pay a refund or write.
  EXPECT_FALSE(Player().ResetEquipment(worn));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Item is worn"));
  EXPECT_FALSE(Player().ResetEquipment(fresh));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Item is already level 1"));
  EXPECT_FALSE(Player().ResetEquipment(Stack(kUpgradeMaterial, 3)));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Can't reset item with type: MaterialUpgrade"));
  Commit();
  EXPECT_EQ(StoreRows(), rows);

  // The refund follows from the level before the reset, here 10, and is asked for beforehand
  // because the piece is at level 1 afterwards.
  const auto [material, coins] = Models::EquipmentLevels::GetResetMaterialAndCoins(10);
  ASSERT_TRUE(Player().ResetEquipment(grown));
  // The refund is compared with the full amounts held, which works because the player owned no
  // material and no coins before.
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), material);
  EXPECT_EQ(Player().Coins(), coins);
  EXPECT_EQ(grown->Properties()->Level(), 1);
  const auto& basic = Managers::ConfigsManager::Instance().additionalAttrConfigs.entryMap;
  // The main entries go back to the basic values of the piece's own prototype, while the
  // additional ones below take theirs from the shared table.
  EXPECT_EQ(*grown->Properties()->MainEntryMap(), grown->Proto()->equipment->mainEntryMap.GetBasicValueMap());
  // The reset keeps which additional entries the piece has and only puts their values back: 75 and
  // 7 give way to the basic values, and no entry is lost or drawn again.
  EXPECT_EQ(*grown->Properties()->AdditionalEntryMap(),
            (EntryMap{{EntryType::HealthExtra, basic.at(EntryType::HealthExtra).basicValue},
                      {EntryType::Agile, basic.at(EntryType::Agile).basicValue}}));
  EXPECT_EQ(Heard().reset, std::vector<ItemPtr>{grown});
  // The dialog is not expected to be open as soon as the call returns, so the game is run until it
  // appears, within a limit.
  ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));
  ASSERT_EQ(OpenDialog()->DisplayItems().size(), 2u);
  // The dialog shows the material first and the coins second.
  EXPECT_EQ(OpenDialog()->DisplayItems()[0]->Amount(), material);
  EXPECT_EQ(OpenDialog()->DisplayItems()[1]->Amount(), coins);
}

TEST_F(Equipment, SalvagingOneRareAndTwoNormalPiecesGivesElevenMaterial) {
  ItemPtr rare = Give(EquipmentParts::Glove, ItemGrade::Rare);
  ItemPtr first = Give(kHalberdNormal);
  ItemPtr second = Give(kBowNormal);
  ItemPtr worn = Give(EquipmentParts::Shield, ItemGrade::Epic);
  Player().WearEquipment(worn);
  Commit();
  const std::string rows = StoreRows();
  struct Refusal {
    std::vector<ItemPtr> items;
    const char* says;
  };
  // Each list starts with the rare piece, which could be salvaged by itself. One bad item refuses
  // the whole list, so the rare piece has to survive all three calls.
  const Refusal refusals[] = {
      {{rare, Stack(kUpgradeMaterial, 1)}, "Can't disassemble non-equipment item"},
      {{rare, worn}, "Can't disassemble worn equipment"},
      {{rare, Piece(kHalberdNormal)}, "Can't disassemble equipment that is not in inventory"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.says);
    EXPECT_FALSE(Player().DisassembleEquipments(refusal.items));
    EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, refusal.says));
  }
  // An empty list is refused as well, so a caller does not take it for a salvage that gave
  // nothing.
  EXPECT_FALSE(Player().DisassembleEquipments({}));
  Commit();
  EXPECT_EQ(StoreRows(), rows);
  EXPECT_TRUE(Heard().removed.empty());

  ASSERT_TRUE(Player().DisassembleEquipments({rare, first, second}));
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 11);
  EXPECT_EQ(Player().Items().size(), 2u) << "the worn shield and the material";
  // Three pieces leave in one event, listed in the order they were passed.
  ASSERT_EQ(Heard().removed.size(), 1u);
  EXPECT_EQ(Heard().removed[0], (std::vector<ItemPtr>{rare, first, second}));
  ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));
  ASSERT_EQ(OpenDialog()->DisplayItems().size(), 1u);
  EXPECT_EQ(OpenDialog()->DisplayItems()[0]->Amount(), 11);
}

TEST_F(Equipment, TheForgingLevelTakesItsWeightsFromTheCountBeforeTheForging) {
  using Models::Configs::ForgingWeightMap;
  struct Case {
    int count;
    const char* title;
    const char* text;
    float rate;
    // Empty when the count belongs to no level, which is different from a level whose weights are
    // empty.
    std::optional<ForgingWeightMap> weights;
  };
  const auto& rows = Managers::ConfigsManager::Instance().forgingLevelConfigs.configs;
  // The text shows progress within the level, not the total: level 1 takes 10 forgings, so a count
  // of 15 is 5 of the next 20, a rate of 0.25. The small weights apply at 5 and 15, the big ones
  // at 10 and 100, the common ones at 7. A count of 0 gets the common weights although it is a
  // multiple of ten. At 100 the last level shows Max, and 100000 belongs to no level, so its texts
  // are empty and it has no weights.
  const Case cases[] = {
      {0, "武器学徒 LV.1", "0/10", 0.0f, rows[0].commonWeight},
      {5, "武器学徒 LV.1", "5/10", 0.5f, rows[0].smallWeight},
      {7, "武器学徒 LV.1", "7/10", 0.7f, rows[0].commonWeight},
      {10, "武器匠人 LV.2", "0/20", 0.0f, rows[1].bigWeight},
      {15, "武器匠人 LV.2", "5/20", 0.25f, rows[1].smallWeight},
      {100, "武器宗师 LV.5", "Max", 1.0f, rows[4].bigWeight},
      {100000, "", "", 0.0f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Settings().Set("KEY_FORGING_TIMES", Managers::PlayerManager::PartMap{{EquipmentParts::Weapon, c.count}});
    // The counts are read from the settings on initialization, so each case has to initialize
    // again or it would see the counts of the case before.
    Player().Initialize();
    const Managers::ForgingLevel level = Player().GetForgingLevel(EquipmentParts::Weapon);
    EXPECT_EQ(level.Title(), c.title);
    EXPECT_EQ(level.Text(), c.text);
    EXPECT_FLOAT_EQ(level.Rate(), c.rate);
    EXPECT_EQ(level.WeightMap(), c.weights);
  }
  // The saved map names the weapon only, and a part missing from it reads as a count of 0.
  EXPECT_EQ(Player().GetForgingLevel(EquipmentParts::Glove).Title(), "手套学徒 LV.1") << "a part never forged";
}

TEST_F(Equipment, ForgingMakesAPieceCountsItAndRefusesAGradeWithoutAPrototype) {
  ASSERT_TRUE(Player().CanForge(EquipmentParts::Shield, ItemGrade::Legend));
  ItemPtr piece = Player().Forging(EquipmentParts::Shield, ItemGrade::Legend);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Proto()->grade, ItemGrade::Legend);
  EXPECT_EQ(piece->Properties()->Level(), 1);
  // Forging itself puts the piece into the inventory; the caller does not add it.
  EXPECT_EQ(Player().Items(), std::vector<ItemPtr>{piece});
  EXPECT_EQ(Player().ForgingTimes(EquipmentParts::Shield), 1);
  Player().Forging(EquipmentParts::Weapon, ItemGrade::Normal);
  Player().Forging(EquipmentParts::Shield, ItemGrade::Normal);
  Commit();
  // The count is kept per part and not per grade: the Legend shield and the Normal one both count
  // towards Shield.
  EXPECT_EQ(Stored("KEY_FORGING_TIMES"), R"({"Shield":2,"Weapon":1})");
  ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));

  const std::string rows = StoreRows();
  EXPECT_FALSE(Player().CanForge(EquipmentParts::Glove, ItemGrade::Invalid));
  // A refused forging returns null and leaves the count at 0, so a failed attempt does not move
  // the part towards its next level.
  EXPECT_EQ(Player().Forging(EquipmentParts::Glove, ItemGrade::Invalid), nullptr);
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "No equipment proto for part Glove and grade Invalid"));
  EXPECT_EQ(Player().ForgingTimes(EquipmentParts::Glove), 0);
  Commit();
  EXPECT_EQ(StoreRows(), rows);
}

TEST_F(Equipment, AnAnchorIsSavedOnceAndReadBackAfterARestart) {
  EXPECT_TRUE(Player().UnlockAnchor(12));
  EXPECT_TRUE(Player().UnlockAnchor(3));
  Commit();
  const std::string rows = StoreRows();
  // Unlocking an anchor again returns false and leaves the stored rows alone.
  EXPECT_FALSE(Player().UnlockAnchor(12));
  Commit();
  EXPECT_EQ(StoreRows(), rows);
  // The anchors are saved in the order they were unlocked, not sorted.
  EXPECT_EQ(Stored("KEY_ANCHOR"), "[12,3]");
  Restart();
  EXPECT_TRUE(Player().IsAnchorUnlock(12));
  EXPECT_TRUE(Player().IsAnchorUnlock(3));
  EXPECT_FALSE(Player().IsAnchorUnlock(4));
}

TEST_F(Equipment, ARestartGivesTheSameWornFlagsAndQueries) {
  ItemPtr bow = Give(kBowNormal);
  Give(kHalberdNormal);
  ItemPtr armor = Give(EquipmentParts::Armor, ItemGrade::Epic);
  Give(EquipmentParts::Glove, ItemGrade::Myth);
  Player().AddItems({Stack(kUpgradeMaterial, 30), Stack(kWeaponStone, 5), Stack(kPeach, 1)}, false, false);
  Player().WearEquipment(bow);
  Player().WearEquipment(armor);
  // Describes the items as text, since the objects after a restart are not the ones from before
  // and their pointers cannot be compared. Each line has the id, the worn mark and the amount, and
  // comparing the whole list also fixes the order the query returns. The last argument asks for
  // worn pieces too.
  const auto snapshot = [] {
    std::vector<std::string> lines;
    for (const ItemPtr& item : Player().GetItemsByTypes({Models::ItemType::Equipment, Models::ItemType::MaterialUpgrade,
                                                         Models::ItemType::MaterialForging, Models::ItemType::Other},
                                                        true)) {
      lines.push_back(std::to_string(item->Id()) + (item->IsWorn() ? " worn" : "") + " x" +
                      std::to_string(item->Amount()));
    }
    return lines;
  };
  const auto before = snapshot();
  const Models::AttributeValues attributes = Player().GetAttributes();
  Restart();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Weapon)->Id(), bow->Id());
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Armor)->Id(), armor->Id());
  // This is exact equality on floats, so every value behind the attributes must come back from the
  // saved text without losing precision.
  EXPECT_EQ(Player().GetAttributes(), attributes);
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 30);
}

}  // namespace
}  // namespace RecordTests
