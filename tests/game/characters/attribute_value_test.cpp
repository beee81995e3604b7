// One attribute from its four maps of contributions: the formula, its rounding, and the keys that let a
// contributor take back exactly its own share.
#include "game/characters/attributes/attribute_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace CharacterTests {
namespace {

using Characters::AttributeValue;

// The value is sum(basic) × (1 + sum(basic rates)) × (1 + sum(bonus rates)) + sum(bonuses). Two
// bonus rates of 0.1 therefore give 1.2 and not 1.21, and the last factor never touches the flat
// bonuses: 10 × 2 × 2 + 4 = 44.
TEST(AttributeValues, TheFormulaAddsRatesWithinAMapAndMultipliesAcrossThem) {
  struct Case {
    const char* name;
    std::vector<float> basic, basicRate, bonus, bonusRate;
    float expected;
  };
  const Case cases[] = {
      {"empty", {}, {}, {}, {}, 0},
      {"the base alone", {100}, {}, {}, {}, 100},
      {"rates add up inside a map: 100 × 1.2 × 1.2 + 5", {100}, {0.2f}, {5}, {0.1f, 0.1f}, 149},
      {"a basic rate of -1 leaves the flat bonus", {100}, {-1}, {7, 3}, {0.5f}, 10},
      {"flat bonuses are neither rated nor scaled", {10}, {1}, {4}, {1}, 44},
      {"several bases add up before the rate", {60, 40}, {0.5f}, {}, {}, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttributeValue value;
    for (float v : c.basic) value.BasicMap.AddValue(v);
    for (float v : c.basicRate) value.BasicRateMap.AddValue(v);
    for (float v : c.bonus) value.BonusMap.AddValue(v);
    for (float v : c.bonusRate) value.BonusRateMap.AddValue(v);
    EXPECT_FLOAT_EQ(value.Float(), c.expected);
  }
}

TEST(AttributeValues, TheHundredAndFortyNineCaseRoundsToItsInteger) {
  AttributeValue value;
  value.BasicMap.AddValue(AttributeValue::kBasicKey, 100);
  value.BasicRateMap.AddValue(0.2f);
  value.BonusRateMap.AddValue(0.1f);
  value.BonusRateMap.AddValue(0.1f);
  value.BonusMap.AddValue(5);
  // 1.2f is a shade above 1.2: single precision lands a hair above 149, and the integer is 149.
  EXPECT_FLOAT_EQ(value.Float(), 149);
  EXPECT_EQ(value.Int(), 149);
  // Basic() covers the base and its own rate only, 100 × 1.2, without the bonus rate or the flat
  // bonus.
  EXPECT_FLOAT_EQ(value.Basic(), 120);
  EXPECT_TRUE(value.IsValid());
}

// A half goes to the even neighbour, so 148.5 gives 148 while 149.5 gives 150; rounding halves up
// would give 149 for the first.
TEST(AttributeValues, IntRoundsHalvesToEven) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2},  {3.5f, 4},     {-2.5f, -2},
                                         {2.4f, 2}, {2.6f, 3}, {-0.5f, 0}, {148.5f, 148}, {149.5f, 150}};
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    AttributeValue value;
    value.BasicMap.AddValue(input);
    EXPECT_EQ(value.Int(), expected);
  }
}

TEST(AttributeValues, AnEmptyValueIsZeroAndNotValid) {
  AttributeValue value;
  EXPECT_EQ(value.Float(), 0);
  EXPECT_EQ(value.Int(), 0);
  EXPECT_FALSE(value.IsValid());
}

// Converting a float that does not fit into an int is undefined in C++, so Int() has to clamp
// first.
TEST(AttributeValues, AValueBeyondTheIntegersSaturatesInsteadOfOverflowing) {
  AttributeValue value;
  value.BasicMap.AddValue(std::numeric_limits<float>::max());
  EXPECT_EQ(value.Int(), std::numeric_limits<int>::max());
  // The rate makes the factor 1 - 2 = -1, which turns the largest float into the lowest and tests
  // the other end.
  value.BasicRateMap.AddValue(-2);
  EXPECT_EQ(value.Int(), std::numeric_limits<int>::min());
}

// The counter shows which calls really change the map: the first add, the update of a present key,
// two anonymous adds and the removal make 5. Calls that find nothing to do raise nothing.
TEST(AttributeValues, KeysDecideWhatIsAddedReplacedOrTakenBack) {
  AttributeValue value;
  int raised = 0;
  value.BonusMap.OnValuesChanged = [&] {
    ++raised;
    // The value is recomputed on each change, so the Float() calls below see the new shares.
    value.Refresh();
  };
  value.BonusMap.AddValue("buff", 3);
  value.BonusMap.AddValue("buff", 9);  // present: keeps 3, raises nothing
  EXPECT_EQ(value.Float(), 3);
  EXPECT_EQ(raised, 1);
  value.BonusMap.AddOrUpdateValue("buff", 9);
  EXPECT_EQ(value.Float(), 9);
  // Updating an absent key does not insert it, unlike AddOrUpdateValue().
  value.BonusMap.UpdateValue("absent", 1);
  value.BonusMap.RemoveValue("absent");
  EXPECT_EQ(raised, 2);
  value.BonusMap.AddValue(1);
  value.BonusMap.AddValue(1);  // two anonymous shares, never one
  EXPECT_EQ(value.BonusMap.size(), 3u);
  // 9 from the buff and 1 from each anonymous share.
  EXPECT_EQ(value.Float(), 11);
  value.BonusMap.RemoveValue("buff");
  EXPECT_EQ(value.Float(), 2);
  EXPECT_EQ(raised, 5);
}

TEST(AttributeValues, AnonymousKeysAreGuidsOfThirtySixCharacters) {
  AttributeValue value;
  value.BonusMap.AddValue(1);
  // An empty key counts as no key and gets a generated one, so it cannot collide with another
  // empty key.
  value.BonusMap.AddOrUpdateValue("", 2);
  ASSERT_EQ(value.BonusMap.size(), 2u);
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (const auto& [key, share] : value.BonusMap) EXPECT_TRUE(std::regex_match(key, guid)) << key;
}

TEST(AttributeValues, RemovingAllBonusesKeepsTheBaseAndRecomputesOnce) {
  AttributeValue value;
  value.BasicMap.AddValue(AttributeValue::kBasicKey, 50);
  value.BasicRateMap.AddValue(1);
  value.BonusMap.AddValue(7);
  value.BonusRateMap.AddValue(0.5f);
  // 50 × 2 × 1.5 + 7 = 157; without the two bonus maps 50 × 2 = 100 remains, because the basic
  // rate belongs to the base.
  EXPECT_EQ(value.Float(), 157);
  value.RemoveAllBonuses();
  EXPECT_EQ(value.Float(), 100);
  EXPECT_TRUE(value.BonusMap.empty());
  EXPECT_TRUE(value.BonusRateMap.empty());
}

}  // namespace
}  // namespace CharacterTests
