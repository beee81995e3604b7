// Adding and removing items: currencies turned into their values, stacks merged by prototype, pieces kept
// one by one, the caller's records left alone, refusals that write nothing, the saved records and the
// records kept aside from an older save.
#include <gtest/gtest.h>

#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/rewards/get_item_dialog.h"
#include "game/views/rewards/get_reward_text.h"
#include "tests/game/progression/player/record_fixture.h"

namespace RecordTests {
namespace {

using Models::EquipmentParts;
using Models::ItemGrade;
using Models::ItemType;

using Inventory = Record;

// Takes down the amounts before a call, so that merging into one of the caller's own records would
// show up afterwards.
std::vector<int> Amounts(const std::vector<ItemPtr>& items) {
  std::vector<int> amounts;
  for (const ItemPtr& item : items) amounts.push_back(item->Amount());
  return amounts;
}

TEST_F(Inventory, AddingAndRemovingFollowTheirRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> held;   // prototype, amount
    std::vector<std::pair<int, int>> added;  // empty: nothing added
    std::vector<std::pair<int, int>> removed;
    std::vector<std::pair<int, int>> after;  // the entries, in order
  };
  // The removal cases work on totals: 1 and 2 taken from 12 leave 9, while asking for 3 of 2 takes
  // nothing at all instead of emptying the stack. In the group case the stones stay first because
  // they were held already, and the two piles of material, 4 and 6, become one entry of 10 behind
  // them.
  const Case cases[] = {
      {"three piles of one make one stack of three",
       {},
       {{kUpgradeMaterial, 1}, {kUpgradeMaterial, 1}, {kUpgradeMaterial, 1}},
       {},
       {{kUpgradeMaterial, 3}}},
      {"a stack adds to the held one", {{kUpgradeMaterial, 7}}, {{kUpgradeMaterial, 5}}, {}, {{kUpgradeMaterial, 12}}},
      {"groups keep the order of their first item",
       {{kWeaponStone, 2}},
       {{kUpgradeMaterial, 4}, {kWeaponStone, 1}, {kUpgradeMaterial, 6}},
       {},
       {{kWeaponStone, 3}, {kUpgradeMaterial, 10}}},
      {"items that do not merge stay apart", {}, {{kPeach, 1}, {kPeach, 1}}, {}, {{kPeach, 1}, {kPeach, 1}}},
      {"the whole stack goes", {{kUpgradeMaterial, 12}}, {}, {{kUpgradeMaterial, 12}}, {}},
      {"part of a stack stays",
       {{kUpgradeMaterial, 12}},
       {},
       {{kUpgradeMaterial, 1}, {kUpgradeMaterial, 2}},
       {{kUpgradeMaterial, 9}}},
      {"more than is held is not taken", {{kUpgradeMaterial, 2}}, {}, {{kUpgradeMaterial, 3}}, {{kUpgradeMaterial, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one store, so the saved items are removed and the player initialized again;
    // otherwise each case would start with the entries of the last.
    Settings().Remove("KEY_ITEMS");
    Player().Initialize();
    for (const auto& [proto, amount] : c.held) Player().AddItem(Stack(proto, amount), false, false);
    std::vector<ItemPtr> added;
    for (const auto& [proto, amount] : c.added) added.push_back(Stack(proto, amount));
    std::vector<ItemPtr> removed;
    for (const auto& [proto, amount] : c.removed) removed.push_back(Stack(proto, amount));
    // Must be read before the items are handed over, since the point is to find changes made by
    // the call.
    const std::vector<int> addedAmounts = Amounts(added);
    if (!added.empty()) Player().AddItems(added, false, true);
    if (!removed.empty()) Player().RemoveItems(removed);
    std::vector<std::pair<int, int>> after;
    for (const ItemPtr& entry : Player().Items()) after.emplace_back(entry->ProtoId(), entry->Amount());
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(Amounts(added), addedAmounts) << "the caller's records are not changed";
    for (const ItemPtr& entry : Player().Items()) {
      // Entries are compared by pointer. If a stack entry were the caller's own record, the next
      // merge would change the amount the caller still holds. Peaches do not merge, so for them
      // the entry may be that very record.
      EXPECT_TRUE(std::find(added.begin(), added.end(), entry) == added.end() || entry->ProtoId() == kPeach)
          << "a stack is an entry of its own";
    }
  }
}

TEST_F(Inventory, TheDialogTheTextsAndTheEventGetTheListAsItWasPassed) {
  const std::vector<ItemPtr> piles = {Stack(kUpgradeMaterial, 1), Stack(kUpgradeMaterial, 1),
                                      Stack(kUpgradeMaterial, 1)};
  Player().AddItems(piles, true, true);
  ASSERT_EQ(Heard().added.size(), 1u);
  // The event and the reward texts get the three piles as passed, the same objects and not merged.
  // Merging happens separately in the dialog and in the inventory, which both end with one entry
  // of 3.
  EXPECT_EQ(Heard().added[0], piles);
  EXPECT_EQ(Components::GetRewardText::Instance()->HandleItems(), piles);
  ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));
  ASSERT_EQ(OpenDialog()->DisplayItems().size(), 1u);
  EXPECT_EQ(OpenDialog()->DisplayItems()[0]->Amount(), 3) << "three piles of one show 3";
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 3);
  Commit();
  // A stack is saved with its prototype id as its id and without a properties field.
  EXPECT_EQ(Stored("KEY_ITEMS"), R"([{"id":2001,"protoId":2001,"amount":3}])");
}

TEST_F(Inventory, CurrenciesBecomeTheirValuesThroughOneSetterCall) {
  Player().AddItem(Stack(kUpgradeMaterial, 2), false, false);
  Commit();
  const std::string items = Stored("KEY_ITEMS");
  const std::vector<ItemPtr> coins = {Stack(kCoins, 50), Stack(kCoins, 30)};
  Player().AddItems(coins, false, false);
  EXPECT_EQ(Player().Coins(), 80);
  // The two piles are summed before the value is set, so listeners hear 80 once and not 50
  // followed by 80.
  EXPECT_EQ(Heard().coins, std::vector<int>{80});
  // The first event belongs to the material added in the setup. Coins are announced like other
  // items although they never become an entry.
  ASSERT_EQ(Heard().added.size(), 2u);
  EXPECT_EQ(Heard().added[1], coins);
  Commit();
  // The saved inventory text stays the same, because the coins go to a key of their own.
  EXPECT_EQ(Stored("KEY_ITEMS"), items);
  EXPECT_EQ(Stored("KEY_COINS"), "80");

  Player().AddItems({Stack(kJadeId, 4), Stack(kExp, 40), Stack(kEnergy, 25)}, false, false);
  EXPECT_EQ(Player().Diamonds(), 4 + 10) << "the experience crossed level 2, which pays its jade";
  // The experience is a running total: crossing a level does not subtract from the 40.
  EXPECT_EQ(Player().Exp(), 40);
  EXPECT_EQ(Player().Energy(), 105) << "energy items go past the maximum";
  // None of the five currency items left an entry behind; the one that remains is the stack of
  // material.
  EXPECT_EQ(Player().Items().size(), 1u);
}

TEST_F(Inventory, TwoPiecesOfOnePrototypeAreTwoEntriesAndOnePieceIsNeverHeldTwice) {
  ItemPtr first = Piece(kHalberdNormal);
  ItemPtr second = Piece(kHalberdNormal);
  Player().AddItems({first, second}, false, false);
  // Unlike stacks, pieces are kept as the very objects that were passed in, and two of one
  // prototype are told apart by their ids.
  EXPECT_EQ(Player().Items(), (std::vector<ItemPtr>{first, second}));
  EXPECT_NE(first->Id(), second->Id());
  // A second entry for the same object would let one piece be used twice, so adding it again only
  // logs a warning.
  Player().AddItem(first, false, false);
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "is already in inventory"));
  EXPECT_EQ(Player().Items().size(), 2u);
}

TEST_F(Inventory, RefusedRemovalsChangeNothingAndWriteNothing) {
  ItemPtr worn = Give(kBowNormal);
  ItemPtr spare = Give(kHalberdNormal);
  Player().WearEquipment(worn);
  Player().AddItem(Stack(kUpgradeMaterial, 6), false, false);
  Player().SetCoins(100);
  Commit();
  const std::string rows = StoreRows();
  struct Case {
    std::vector<ItemPtr> items;
    const char* says;
  };
  // The first two lists begin with something that could be removed. A worn piece or a currency
  // anywhere in the list refuses all of it, so the spare halberd and the material must still be
  // there afterwards. The last case is a piece of a held prototype, which is still not found
  // because pieces are looked up by id.
  const Case cases[] = {
      {{spare, worn}, "Worn item can't be removed"},
      {{Stack(kUpgradeMaterial, 1), Stack(kCoins, 10)}, "Asset item can't be removed"},
      {{Stack(kWeaponStone, 1)}, "Can't find item with proto id: 2101"},
      {{Piece(kHalberdNormal)}, "Can't find item with id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Player().RemoveItems(c.items);
    EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, c.says));
  }
  Commit();
  EXPECT_EQ(StoreRows(), rows);
  EXPECT_TRUE(Heard().removed.empty());
  // The worn bow, the spare halberd and the stack of material are all still held.
  EXPECT_EQ(Player().Items().size(), 3u);

  // Only what was removed is announced.
  ItemPtr missing = Stack(kWeaponStone, 1);
  ItemPtr some = Stack(kUpgradeMaterial, 2);
  // A missing item is treated differently from a worn one: it is skipped and the rest of the list
  // is still removed.
  Player().RemoveItems({missing, spare, some});
  ASSERT_EQ(Heard().removed.size(), 1u);
  // The event lists the records that were passed in, so the stack appears with the 2 that were
  // taken and not with the 4 that are left.
  EXPECT_EQ(Heard().removed[0], (std::vector<ItemPtr>{spare, some}));
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 4);
  EXPECT_FALSE(Player().CheckItemExists(spare->Id()));
}

TEST_F(Inventory, TheQueriesFindByPrototypeByIdAndByTypeInTheirOrder) {
  ItemPtr normal = Give(kHalberdNormal);
  ItemPtr myth = Give(EquipmentParts::Weapon, ItemGrade::Myth);
  ItemPtr glove = Give(EquipmentParts::Glove, ItemGrade::Myth);
  ItemPtr armor = Give(EquipmentParts::Armor, ItemGrade::Normal);
  Player().AddItems({Stack(kWeaponStone, 3), Stack(kUpgradeMaterial, 9)}, false, false);
  Player().WearEquipment(armor);

  std::vector<ItemPtr> unworn = Player().GetItemsByTypes({ItemType::Equipment}, false);
  // The Myth pieces come before the Normal one although that was given first, and the worn armor
  // is left out because worn pieces were not asked for.
  EXPECT_EQ(unworn, (std::vector<ItemPtr>{myth, glove, normal}));
  std::vector<ItemPtr> all =
      Player().GetItemsByTypes({ItemType::MaterialForging, ItemType::Equipment, ItemType::MaterialUpgrade}, true);
  // Four pieces of equipment and two stacks. The types come in an order of their own: forging
  // material was asked for first and added first, yet it is last. Being worn does not move the
  // armor to the front.
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[0], myth);
  EXPECT_EQ(all[3], armor);
  EXPECT_EQ(all[4]->ProtoId(), kUpgradeMaterial);
  EXPECT_EQ(all[5]->ProtoId(), kWeaponStone);

  EXPECT_EQ(Player().GetItemById(glove->Id()), glove);
  // An unknown id gives null, so callers have to check the result before using it.
  EXPECT_EQ(Player().GetItemById(424242), nullptr);
  EXPECT_TRUE(Player().CheckItemExists(kUpgradeMaterial));
  EXPECT_EQ(Player().CountWithProtoId(kUpgradeMaterial), 9);
  EXPECT_EQ(Player().CountWithProtoId(kPeach), 0);
  EXPECT_EQ(Player().GetItemsByProtoId(kHalberdNormal), std::vector<ItemPtr>{normal});
}

TEST_F(Inventory, SavedRecordsThatCannotBeUsedAreKeptAsideAndWrittenBackUnchanged) {
  // This record can be read, but its prototype is not configured. The next one cannot be read at
  // all, since its id is text. They take different paths and log different warnings, but both must
  // be kept.
  constexpr const char* kGone = R"({"id":777,"protoId":9999,"amount":2})";
  constexpr const char* kBroken = R"({"id":"x","protoId":2001})";
  Settings().Set<std::string>(
      "KEY_ITEMS", std::string("[") + R"({"id":2101,"protoId":2101,"amount":4},)" + kGone + "," + kBroken + "]");
  // The worn weapon points at the record that will be kept aside, so the worn lookup has to cope
  // with an id that has no entry.
  Settings().Set("KEY_WORN_EQUIPMENTS", Managers::PlayerManager::PartMap{{EquipmentParts::Weapon, 777}});
  Restart();
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "prototype 9999, which is not configured"));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "A saved item cannot be read"));
  ASSERT_EQ(Player().Items().size(), 1u);
  EXPECT_EQ(Player().GetWornEquipment(EquipmentParts::Weapon), nullptr) << "the id of a record kept aside";
  EXPECT_EQ(Player().GetAttributes(), Player().GetAttributes());
  // A change is needed to make the inventory be written again, which is the moment when records
  // kept aside could be lost.
  Player().AddItem(Stack(kWeaponStone, 1), false, false);
  Commit();
  // The usable stack is now 4 + 1 = 5. The two kept records follow it, character for character and
  // in their old order.
  EXPECT_EQ(Stored("KEY_ITEMS"),
            std::string("[") + R"({"id":2101,"protoId":2101,"amount":5},)" + kGone + "," + kBroken + "]");
}

TEST_F(Inventory, AnInventoryThatIsNoListStartsEmptyWithOneLineAndTheTextKeptAside) {
  // This is valid JSON, but an object where a list is expected, so the inventory as a whole cannot
  // be used and not just one record of it.
  Settings().Set<std::string>("KEY_ITEMS", R"({"id":2001})");
  // The error is expected before the restart, because loading is what logs it.
  ExpectLog(Engine::LogType::Error, "The setting KEY_ITEMS cannot be read");
  Restart();
  EXPECT_TRUE(Player().Items().empty());
  Commit();
  // The original text moves to a key of its own, so a later save of the empty inventory cannot
  // overwrite the only copy.
  EXPECT_EQ(Stored("KEY_ITEMS.unreadable"), R"({"id":2001})");
}

TEST_F(Inventory, EquipmentRecordsAreSavedWithTheirProperties) {
  ItemPtr bow = Give(kBowNormal);
  // The additional entries are set by hand so that the saved text below can be written out in
  // full.
  bow->Properties()->SetAdditionalEntryMap(
      std::make_shared<Models::EntryMap>(Models::EntryMap{{Models::EntryType::CriticalDamage, 0.1f}}));
  Player().AddItem(Stack(kUpgradeMaterial, 3), false, false);
  Player().WearEquipment(bow);
  Commit();
  const std::string id = std::to_string(bow->Id());
  // Entries and features are saved under their names, and whole floats keep their decimal, as in
  // 20.0. The record says nothing about the bow being worn; that is saved under the key for worn
  // pieces alone.
  EXPECT_EQ(
      Stored("KEY_ITEMS"),
      R"([{"id":)" + id +
          R"(,"protoId":3002,"amount":1,"properties":{"level":1,"mainEntryMap":{"AttackBasic":20.0},)"
          R"("additionalEntryMap":{"CriticalDamage":0.1},"weaponFeatureMap":{"AttackSpeed":1.2,"HuntingRange":7.0,)"
          R"("BulletRange":8.0,"BulletSpeed":12.0}}},{"id":2001,"protoId":2001,"amount":3}])");
  EXPECT_EQ(Stored("KEY_WORN_EQUIPMENTS"), R"({"Weapon":)" + id + "}");
}

TEST_F(Inventory, TheSavedTextIsAlwaysTheWholeInventoryWrittenAfresh) {
  ItemPtr bow = Give(kBowNormal);
  ItemPtr armor = Give(EquipmentParts::Armor, ItemGrade::Legend);
  // The order matters. The bow must be worn before it can be upgraded, and the armor must have
  // been set to level 7 before it is reset, because a piece at level 1 is refused.
  const std::vector<std::function<void()>> steps = {
      [] { Player().AddItems({Stack(kUpgradeMaterial, 40), Stack(kWeaponStone, 2)}, false, false); },
      [&] { Player().WearEquipment(bow); },
      [&] { Player().UpgradeEquipment(bow); },
      // Changed behind the manager's back, then saved by an unrelated change.
      [&] {
        // The player is not told about this change. The next save must still contain level 7, so
        // text kept from an earlier save may be used again only if the piece still has the same
        // values.
        armor->Properties()->SetLevel(7);
        Player().AddItem(Stack(kWeaponStone, 1), false, false);
      },
      [&] { Player().ResetEquipment(armor); },
      [] { Player().RemoveItems({Stack(kUpgradeMaterial, 40)}); },
      [&] { Player().DisassembleEquipments({armor}); },
      [] { Player().Forging(EquipmentParts::Glove, ItemGrade::Epic); },
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    steps[i]();
    Commit();
    // The expected text is built from the live items at each step, so a stale record shows up at
    // the step that caused it.
    EXPECT_EQ(Stored("KEY_ITEMS"), Models::ItemRecords::Write(Player().Items()));
  }
}

}  // namespace
}  // namespace RecordTests
