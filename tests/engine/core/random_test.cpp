/*
 * Checks the seeded random source by the properties of what it yields: repeatable sequences,
 * bounds and shape. Fixed seeds make the sampled checks draw the same numbers on each run.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Engine::Random a(42);
  Engine::Random b(42);
  Engine::Random c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.Next();
    EXPECT_EQ(x, b.Next());
    // One difference is enough: once it is found, || skips the call and c is no longer advanced.
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
  Engine::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  // The values -2 to 2 must all turn up, which shows that the lower bound is included.
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives the first bound.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, FloatRangeStaysWithinBothBounds) {
  Engine::Random random(9);
  float low = 2;
  float high = 0;
  for (int i = 0; i < 100000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  // Staying in bounds is not enough: the draws must also come close to both ends.
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  const float ranged = random.Range(-3.0f, -1.0f);
  EXPECT_GE(ranged, -3.0f);
  EXPECT_LE(ranged, -1.0f);
}

TEST(Random, PointsFallInsideTheUnitCircle) {
  Engine::Random random(3);
  for (int i = 0; i < 1000; ++i) {
    const auto p = random.InsideUnitCircle();
    // The slack above 1 allows for float rounding in the squares.
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0001f);
  }
}

TEST(Random, GuidsAreVersionFourAndDistinct) {
  Engine::Random random(5);
  // The fixed 4 is the version digit, and [89ab] holds the variant bits.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const auto guid = random.Guid();
    ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
