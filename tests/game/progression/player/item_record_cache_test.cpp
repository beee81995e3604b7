// The saved inventory's direct record writer against the JSON layer it stands in for, on the values a
// record can hold, the odd ones included.
#include "game/progression/player/item_record_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/core/z_json.h"
#include "tests/game/foundation/game_configs_fixture.h"

namespace GameTests {
namespace {

using Models::EntryMap;
using Models::EntryType;
using Models::Enums::AttributeType;

using RecordWriter = GameConfigs;

// Two writers must agree here: the direct one used for saving and the general JSON layer. They are
// compared as text, since a difference in how a number is spelled would already change the saved
// bytes.
TEST_F(RecordWriter, WritesEveryRecordByteForByteAsTheJsonLayerDoes) {
  // Picked for their spelling: signed zero, a sum with rounding error, values around the switch to
  // exponents, the largest and smallest floats, and infinity and NaN, which JSON has no number
  // for.
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0f,
                          0.05f,
                          0.1f + 0.2f,
                          33.6f,
                          1e-7f,
                          1e-4f,
                          123456.0f,
                          1234567.0f,
                          1e20f,
                          -2.5e-3f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  std::vector<std::shared_ptr<Models::Item>> items;
  const auto stack = std::make_shared<Models::Item>();
  stack->SetId(kUpgradeMaterial);
  stack->SetProtoId(kUpgradeMaterial);
  // A negative amount and no properties at all.
  stack->SetAmount(-7);
  items.push_back(stack);
  for (float value : floats) {
    auto piece = std::make_shared<Models::Item>();
    // The smallest int has no positive counterpart, so a writer that negates before printing
    // digits would overflow.
    piece->SetId(std::numeric_limits<int>::min());
    piece->SetProtoId(kHalberdNormal);
    auto properties = std::make_shared<Models::ItemProperties>();
    properties->SetLevel(-1);
    properties->SetMainEntryMap(std::make_shared<EntryMap>(EntryMap{{EntryType::AttackBasic, value}}));
    // A key that names no entry is written as its number.
    properties->SetAdditionalEntryMap(
        std::make_shared<EntryMap>(EntryMap{{static_cast<EntryType>(20), value}, {EntryType::Agile, -value}}));
    if (std::isfinite(value)) {
      properties->SetWeaponFeatureMap(std::make_shared<Models::AttributeValues>(
          Models::AttributeValues{{AttributeType::BulletSpeed, value}, {AttributeType::MultiShot, 3}}));
    }
    piece->SetProperties(properties);
    items.push_back(piece);
  }
  auto bare = std::make_shared<Models::Item>();
  // Has properties but sets no level and no maps, unlike the stack, which has no properties.
  bare->SetId(9);
  bare->SetProtoId(kBowNormal);
  bare->SetProperties(std::make_shared<Models::ItemProperties>());
  items.push_back(bare);

  for (const auto& item : items) {
    const std::string expected = Zorvek::Runtime::Core::ZJson::Serialize(*item);
    SCOPED_TRACE(expected);
    // The amount is passed separately and unsigned: -7 arrives as 4294967289, and the text must
    // still match the JSON layer's.
    EXPECT_EQ(Managers::ItemRecordCache::WriteRecord(*item, static_cast<std::uint32_t>(item->Amount())), expected);
  }
  // One cache serves all three writes, so nothing from an earlier list may leak into a later one;
  // the empty list must give an empty array.
  Managers::ItemRecordCache cache;
  EXPECT_EQ(cache.Write(items, {}), Models::ItemRecords::Write(items));
  EXPECT_EQ(cache.Write(items, {R"({"id":1,"protoId":9999})"}),
            Models::ItemRecords::Write(items, {R"({"id":1,"protoId":9999})"}));
  EXPECT_EQ(cache.Write({}, {}), "[]");
}

}  // namespace
}  // namespace GameTests
