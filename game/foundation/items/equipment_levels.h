#pragma once

#include <utility>
#include <vector>

namespace Models {

/// One row of the upgrade table: what raising a piece to `Level` costs.
struct EquipmentLevel {
  int Level = 0;
  int MaterialCount = 0;
  int Coins = 0;
  bool operator==(const EquipmentLevel&) const = default;
};

/// The equipment upgrade table of 80 levels and the refund of a reset.
class EquipmentLevels final {
 public:
  EquipmentLevels() = delete;

  static constexpr int MaxLevel = 80;
  static constexpr float ResetRate = 0.75f;

  /// Rows for levels 1 to 80, in order; row 1 is free.
  static const std::vector<EquipmentLevel>& Levels();
  /// The row of a level from 1 to 80; otherwise std::out_of_range "Level must be between 1 and 80.", naming
  /// the parameter and the value.
  static const EquipmentLevel& Get(int level);
  /// Three quarters of what levels 1 to `level` cost, each rounded half to even; (0, 0) below level 1.
  static std::pair<int, int> GetResetMaterialAndCoins(int level);

  /// The cost of the upgrade to `level` by the table's formula, for any level: (0, 0) for level 1.
  static std::pair<int, int> UpgradeCost(int level);
};

}  // namespace Models
