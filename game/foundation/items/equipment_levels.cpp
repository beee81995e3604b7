/*
 * Builds the upgrade cost table from a formula and sums it for the refund of a reset. UpgradeCost
 * supplies the numbers, Levels stores them once on first use, and Get is the range-checked way to
 * a row, which the refund sum also takes.
 */
#include "game/foundation/items/equipment_levels.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Models {

std::pair<int, int> EquipmentLevels::UpgradeCost(int level) {
  // The formula itself would give level 1 a cost of -2 materials and 54 coins. For level 2 it
  // gives 70 / 18 = 3.89, so 4 materials, and 163 coins.
  if (level == 1) return {0, 0};
  // The quotient is taken in single precision, then rounded as a double, halves to even.
  const float quotient = static_cast<float>(110 * level - 150) / 18.0f;
  const int materials = static_cast<int>(std::nearbyint(static_cast<double>(quotient)));
  return {materials, 109 * level - 55};
}

const std::vector<EquipmentLevel>& EquipmentLevels::Levels() {
  static const std::vector<EquipmentLevel> levels = [] {
    std::vector<EquipmentLevel> rows;
    for (int level = 1; level <= MaxLevel; ++level) {
      const auto [materials, coins] = UpgradeCost(level);
      rows.push_back({level, materials, coins});
    }
    return rows;
  }();
  return levels;
}

const EquipmentLevel& EquipmentLevels::Get(int level) {
  if (level < 1 || level > MaxLevel) {
    throw std::out_of_range(
        fmt::format("Level must be between 1 and {0}. (Parameter 'level')\nActual value was {1}.", MaxLevel, level));
  }
  return Levels()[static_cast<std::size_t>(level - 1)];
}

std::pair<int, int> EquipmentLevels::GetResetMaterialAndCoins(int level) {
  if (level < 1) return {0, 0};
  int materials = 0;
  int coins = 0;
  // A level above MaxLevel throws from Get when the loop reaches 81.
  for (int i = 1; i <= level; ++i) {
    const EquipmentLevel& row = Get(i);
    materials += row.MaterialCount;
    coins += row.Coins;
  }
  // Applied to the sums, not to each row: level 3 has 0 + 4 + 10 = 14 materials, which is 10.5
  // after the rate and 10 refunded, while rounding row by row would give 11.
  const auto refund = [](int sum) {
    const float share = static_cast<float>(sum) * ResetRate;
    return static_cast<int>(std::nearbyint(static_cast<double>(share)));
  };
  return {refund(materials), refund(coins)};
}

}  // namespace Models
