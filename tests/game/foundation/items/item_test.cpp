// Inventory items as the save holds them: byte-exact records, the amount rule, clones, and records of
// prototypes that are no longer configured.
#include "game/foundation/items/item.h"

#include <gtest/gtest.h>

#include "framework/core/z_json.h"
#include "tests/game/foundation/game_configs_fixture.h"

namespace GameTests {
namespace {

using Models::EntryMap;
using Models::EntryType;
using Models::Item;
using Models::ItemProperties;
using Models::ItemRecords;
using Zorvek::Runtime::Core::ZJson;

// Gives the tests one fully filled piece of equipment. It stands on the config fixture because the
// halberd's weapon features, and the prototypes the other tests look up, come from the loaded
// tables.
class Items : public GameConfigs {
 protected:
  // Builds the item that kHalberdRecord spells out, so the two have to change together. The amount
  // is left unset on purpose: the record still says 1, which comes from the item itself.
  std::shared_ptr<Item> Halberd() {
    auto item = std::make_shared<Item>();
    item->SetId(-12345);
    item->SetProtoId(kHalberdNormal);
    auto properties = std::make_shared<ItemProperties>();
    properties->SetLevel(3);
    properties->SetMainEntryMap(std::make_shared<EntryMap>(EntryMap{{EntryType::AttackBasic, 52.0f}}));
    properties->SetAdditionalEntryMap(
        std::make_shared<EntryMap>(EntryMap{{EntryType::CriticalRate, 0.05f}, {EntryType::AttackExtra, 12.0f}}));
    // Taken from the configured halberd row and not typed in here, so a change to that row's
    // features also changes the text expected in kHalberdRecord.
    properties->SetWeaponFeatureMap(Configs().weaponFeatureConfigs.Get(Models::WeaponType::Halberd)->weaponFeatureMap);
    item->SetProperties(properties);
    return item;
  }
};

// The adjacent literals join into one string without any space or line break. Floats appear in
// their short form: 0.05f is written as 0.05, not as the longer double it widens to, and a whole
// value keeps its ".0", as in 52.0.
constexpr std::string_view kHalberdRecord =
    R"({"id":-12345,"protoId":3001,"amount":1,"properties":{"level":3,"mainEntryMap":{"AttackBasic":52.0},)"
    R"("additionalEntryMap":{"CriticalRate":0.05,"AttackExtra":12.0},"weaponFeatureMap":{"AttackSpeed":0.8,)"
    R"("HuntingRange":2.6,"BulletRange":2.4,"BulletSpeed":14.0,"KnockCoefficient":1.5}}})";

// Writes, reads and writes again. The second write covers what the single checks in between leave
// out, such as the main entry and the weapon features: a value lost in reading would be missing
// from the final text.
TEST_F(Items, AnEquipmentRecordIsWrittenByteForByteAndReadsBackUnchanged) {
  const std::string written = ZJson::Serialize(*Halberd());
  EXPECT_EQ(written, kHalberdRecord);
  const auto read = ZJson::Deserialize<Item>(written);
  EXPECT_EQ(read.Id(), -12345);
  ASSERT_TRUE(read.Properties());
  EXPECT_EQ(read.Properties()->Level(), 3);
  ASSERT_EQ(read.Properties()->AdditionalEntryMap()->size(), 2u);
  // Looks at the first entry and not just at the size, because the order of the entries is part of
  // the record: CriticalRate has to come before AttackExtra again after reading.
  EXPECT_EQ(read.Properties()->AdditionalEntryMap()->begin()->first, EntryType::CriticalRate);
  EXPECT_EQ(ZJson::Serialize(read), kHalberdRecord);
}

TEST_F(Items, RecordsLeaveOutWhatAnItemDoesNotHave) {
  struct Case {
    std::string record;
    std::string written;
  };
  // Each case is read and written once. The output has a fixed member order (id, protoId, amount,
  // properties) whatever the input had. An absent map stays absent, as in the record with just a
  // level, while an empty additionalEntryMap is still written as {}.
  const Case cases[] = {
      // A stack keeps its amount; it has no properties.
      {R"({"id":2001,"protoId":2001,"amount":250})", R"({"id":2001,"protoId":2001,"amount":250})"},
      // A piece is always one, whatever its record says.
      {R"({"id":77,"protoId":3131,"amount":5,"properties":{"level":1,"mainEntryMap":{"DefenseBasic":33.6},"additionalEntryMap":{}}})",
       R"({"id":77,"protoId":3131,"amount":1,"properties":{"level":1,"mainEntryMap":{"DefenseBasic":33.6},"additionalEntryMap":{}}})"},
      // Members may come in any order; the prototype is applied before the amount.
      {R"({"amount":9,"protoId":3001,"id":5,"properties":{"level":2}})",
       R"({"id":5,"protoId":3001,"amount":1,"properties":{"level":2}})"},
      // A key that names no member is kept as its number.
      {R"({"id":6,"protoId":3001,"amount":1,"properties":{"level":1,"mainEntryMap":{"20":1.0}}})",
       R"({"id":6,"protoId":3001,"amount":1,"properties":{"level":1,"mainEntryMap":{"20":1.0}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ZJson::Serialize(ZJson::Deserialize<Item>(c.record)), c.written);
  }
  // Asks the item directly, so the rule is seen to hold in memory and not just in the written
  // text. The second record has no properties and its 5 still becomes 1: the prototype decides
  // what is a single piece, not the presence of properties.
  EXPECT_EQ(ZJson::Deserialize<Item>(R"({"id":2001,"protoId":2001,"amount":250})").Amount(), 250);
  EXPECT_EQ(ZJson::Deserialize<Item>(R"({"id":1,"protoId":3131,"amount":5})").Amount(), 1);
}

TEST_F(Items, AnEquipmentPieceKeepsOneWhateverItIsGiven) {
  Item piece;
  piece.SetProtoId(kArmorHalberdEpic);
  piece.SetAmount(4);
  EXPECT_EQ(piece.Amount(), 1);
  Item stack;
  stack.SetProtoId(kUpgradeMaterial);
  // No amount has been given yet, so a stack starts at 1 and not at 0.
  EXPECT_EQ(stack.Amount(), 1);
  // Zero is a valid amount for a stack and is stored as it is. A negative amount in a saved record
  // is refused instead, as the case with -5 further down shows.
  stack.SetAmount(0);
  EXPECT_EQ(stack.Amount(), 0);
  ASSERT_NE(stack.Proto(), nullptr);
  EXPECT_EQ(stack.Proto()->name, "精铁");
}

TEST_F(Items, AClonesPropertiesAreItsOwn) {
  auto original = Halberd();
  // The worn flag is set before cloning, yet the clone still serializes to kHalberdRecord, which
  // has no such member. The flag is therefore not part of the record, and the copy needs its own
  // check through IsWorn().
  original->SetIsWorn(true);
  auto clone = original->Clone();
  EXPECT_EQ(ZJson::Serialize(*clone), kHalberdRecord);
  EXPECT_TRUE(clone->IsWorn());
  // Changes one plain value and one map entry of the clone. The original has to keep 3 and 52.0; a
  // clone that shared the properties or the entry map would show 9 or 1 there.
  clone->Properties()->SetLevel(9);
  (*clone->Properties()->MainEntryMap())[EntryType::AttackBasic] = 1;
  EXPECT_EQ(original->Properties()->Level(), 3);
  EXPECT_EQ(original->Properties()->MainEntryMap()->at(EntryType::AttackBasic), 52.0f);
  // Compares the pointers, not the contents. The contents are equal, as the serialized text above
  // shows, so this proves that the clone has a feature map of its own.
  EXPECT_NE(clone->Properties()->WeaponFeatureMap(), original->Properties()->WeaponFeatureMap());

  Item stack;
  stack.SetId(kCoins);
  stack.SetProtoId(kCoins);
  stack.SetAmount(30);
  auto stackClone = stack.Clone();
  EXPECT_EQ(stackClone->Amount(), 30);
  EXPECT_EQ(stackClone->Properties(), nullptr);
}

TEST_F(Items, ARecordOfAPrototypeNoLongerConfiguredIsKeptAsideAndWrittenBack) {
  // Four records, two of them usable: the second has an unknown prototype and the third an amount
  // that is not a number. The third and fourth share the id 2001, so a broken record must not take
  // its readable namesake with it.
  const std::string saved = R"([{"id":1001,"protoId":1001,"amount":40},{"id":9,"protoId":777,"amount":3},)"
                            R"({"id":2001,"protoId":2001,"amount":"many"},{"id":2001,"protoId":2001,"amount":2}])";
  const ItemRecords::Loaded loaded = ItemRecords::Read(saved);
  ASSERT_EQ(loaded.items.size(), 2u);
  EXPECT_EQ(loaded.items[0]->Amount(), 40);
  EXPECT_EQ(loaded.items[1]->Amount(), 2);
  ASSERT_EQ(loaded.keptAside.size(), 2u);
  EXPECT_EQ(loaded.keptAside[0], R"({"id":9,"protoId":777,"amount":3})");
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "Item: The saved item 9 is of the prototype 777"));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, "cannot be read"));
  // Loaded items are written first and the records kept aside after them, so the saved order 1, 2,
  // 3, 4 becomes 1, 4, 2, 3. Nothing is lost, but positions are not kept.
  EXPECT_EQ(ItemRecords::Write(loaded.items, loaded.keptAside),
            R"([{"id":1001,"protoId":1001,"amount":40},{"id":2001,"protoId":2001,"amount":2},)"
            R"({"id":9,"protoId":777,"amount":3},{"id":2001,"protoId":2001,"amount":"many"}])");
  // Setting aside works for single elements of the array. When the outer value is not an array
  // there are no elements to sort out, and the whole read throws.
  EXPECT_THROW(ItemRecords::Read(R"({"id":1})"), Zorvek::Runtime::Core::JsonError);
}

TEST_F(Items, ARecordKeptAsideIsWrittenBackByteForByte) {
  struct Case {
    const char* what;
    std::string record;
    const char* warning;
  };
  // Most of these texts would change if they were parsed and written again: the long fraction
  // would shrink to 0.1, 16777217 would become 16777216 in a float, and one of two equal members
  // would go. The escaped quote followed by ]} also checks that brackets inside a string do not
  // end the record.
  const Case cases[] = {
      {"many digits", R"({"id":9,"protoId":777,"amount":3,"rate":0.1000000000000000055511151231257827})",
       "prototype 777"},
      {"an integer beyond 64 bits", R"({"id":9,"protoId":777,"big":123456789012345678901234567890})", "prototype 777"},
      {"an integer a float cannot hold", R"({"id":16777217,"protoId":777,"amount":1})", "prototype 777"},
      {"repeated members", R"({"id":9,"protoId":777,"amount":1,"amount":2})", "prototype 777"},
      {"spaces and escapes", "{ \"id\" : 9 ,\n \"protoId\":777, \"note\":\"\\u58a8\\\"]}\" }", "prototype 777"},
      {"a negative amount", R"({"id":2001,"protoId":2001,"amount":-5})",
       "[0].amount: expected an amount of at least 0, found -5"},
      {"not a record", R"([1, 2, {"a": [3]}])", "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The record goes first because one expected warning names its position, [0].amount. The valid
    // item behind it shows that reading goes on after the bad element.
    const std::string saved = "[" + c.record + R"(, {"id":1001,"protoId":1001,"amount":40}])";
    const ItemRecords::Loaded loaded = ItemRecords::Read(saved);
    ASSERT_EQ(loaded.items.size(), 1u);
    ASSERT_EQ(loaded.keptAside.size(), 1u);
    EXPECT_EQ(loaded.keptAside[0], c.record);
    EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, c.warning));
    const std::string written = ItemRecords::Write(loaded.items, loaded.keptAside);
    EXPECT_EQ(written, R"([{"id":1001,"protoId":1001,"amount":40},)" + c.record + "]");
    // Reads the result once more, with the record now in second place, so repeated saving and
    // loading does not wear the text down.
    EXPECT_EQ(ItemRecords::Read(written).keptAside, loaded.keptAside);
  }
}

}  // namespace
}  // namespace GameTests
