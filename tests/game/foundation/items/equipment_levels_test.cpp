// The equipment upgrade table and the refund of a reset, in single precision with halves to even.
#include "game/foundation/items/equipment_levels.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/foundation/items/item_factory.h"

namespace Models {
namespace {

// The sampled rows pin the formula at both ends and in between. Coins rise by 109 a level from 163
// at level 2, so level 8 costs 163 + 6 * 109 = 817.
TEST(EquipmentLevels, RowsCostWhatTheFormulaGives) {
  const EquipmentLevel rows[] = {{1, 0, 0},      {2, 4, 163},     {3, 10, 272},    {8, 41, 817},
                                 {10, 53, 1035}, {40, 236, 4305}, {79, 474, 8556}, {80, 481, 8665}};
  for (const EquipmentLevel& row : rows) {
    SCOPED_TRACE(row.Level);
    EXPECT_EQ(EquipmentLevels::Get(row.Level), row);
    // Level 1 is where a piece starts and costs nothing; the factory's answer for it is checked on
    // its own below.
    if (row.Level > 1) {
      EXPECT_EQ(ItemFactory::GetEquipmentUpgradeMaterial(row.Level), (std::pair{row.MaterialCount, row.Coins}));
    }
  }
  EXPECT_EQ(EquipmentLevels::Levels().size(), 80u);
  EXPECT_EQ(ItemFactory::GetEquipmentUpgradeMaterial(1), (std::pair{0, 0}));
  // The factory's cost follows the formula beyond the table.
  EXPECT_EQ(ItemFactory::GetEquipmentUpgradeMaterial(81), (std::pair{487, 8774}));
}

TEST(EquipmentLevels, LevelsOutsideTheTableAreRefused) {
  for (int level : {0, 81, -3}) {
    SCOPED_TRACE(level);
    try {
      EquipmentLevels::Get(level);
      // Reached only when Get returns instead of throwing. The failure is not fatal, so the
      // remaining levels are still tried.
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find("Level must be between 1 and 80."), std::string::npos) << text;
      EXPECT_NE(text.find("'level'"), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(level)), std::string::npos) << text;
    }
  }
  // Above the table a refund throws like Get, but below level 1 it returns zeros, as the next test
  // shows.
  EXPECT_THROW(EquipmentLevels::GetResetMaterialAndCoins(81), std::out_of_range);
}

TEST(EquipmentLevels, AResetRefundsThreeQuartersRoundedHalfToEven) {
  struct Case {
    int level;
    std::pair<int, int> refund;
  };
  // Level 3 has cost 4 + 10 = 14 materials, and three quarters of that, 10.5, goes to the even 10.
  // At level 5 the coins come to 1306, and 979.5 goes to the even 980.
  const Case cases[] = {{-1, {0, 0}}, {0, {0, 0}}, {1, {0, 0}}, {2, {3, 122}}, {3, {10, 326}}, {5, {39, 980}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(EquipmentLevels::GetResetMaterialAndCoins(c.level), c.refund);
  }
  // The whole table: everything spent on a level-80 piece, three quarters back.
  const auto [materials, coins] = EquipmentLevels::GetResetMaterialAndCoins(80);
  int spentMaterials = 0;
  int spentCoins = 0;
  for (const EquipmentLevel& row : EquipmentLevels::Levels()) {
    spentMaterials += row.MaterialCount;
    spentCoins += row.Coins;
  }
  // Half a unit is the most that one rounding of the total can shift; rounding row by row could
  // drift further.
  EXPECT_NEAR(materials, spentMaterials * 0.75, 0.5);
  EXPECT_NEAR(coins, spentCoins * 0.75, 0.5);
}

}  // namespace
}  // namespace Models
