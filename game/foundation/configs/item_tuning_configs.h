#pragma once

#include <string>
#include <vector>

#include "game/foundation/configs/config_map.h"
#include "game/foundation/items/item_enums.h"

namespace Models::Configs {

/// The tuning of one item grade: how many additional entries a new piece rolls, its level cap, what
/// salvaging it yields and what it sells for.
struct GradeConfig {
  static void Describe(Engine::Fields<GradeConfig>& fields) {
    fields.Add("grade", &GradeConfig::grade, Engine::Required)
        .Add("minEntries", &GradeConfig::minEntries)
        .Add("maxEntries", &GradeConfig::maxEntries)
        .Add("maxLevel", &GradeConfig::maxLevel)
        .Add("salvageCount", &GradeConfig::salvageCount)
        .Add("sellPrice", &GradeConfig::sellPrice);
  }
  ItemGrade grade = ItemGrade::Invalid;
  int minEntries = 0;
  int maxEntries = 0;
  int maxLevel = 0;
  int salvageCount = 0;
  int sellPrice = 0;
};

/// The grades' tuning and the weights of the additional entry kinds (ItemTuningConfigs.table.yaml).
struct ItemTuningConfigs {
  static void Describe(Engine::Fields<ItemTuningConfigs>& fields) {
    fields.Add("grades", &ItemTuningConfigs::grades, Engine::Required)
        .Add("entryWeights", &ItemTuningConfigs::entryWeights, Engine::Required);
  }
  std::vector<GradeConfig> grades;
  ConfigMap<EntryType, float> entryWeights;

  /// The grade's row, or null (Invalid and any grade without one).
  const GradeConfig* Find(ItemGrade grade) const {
    for (const GradeConfig& row : grades) {
      if (row.grade == grade) return &row;
    }
    return nullptr;
  }
};

/// The tips the loading screen turns through (LoadingTipConfigs.table.yaml).
struct LoadingTipConfigs {
  static void Describe(Engine::Fields<LoadingTipConfigs>& fields) {
    fields.Add("tips", &LoadingTipConfigs::tips, Engine::Required);
  }
  std::vector<std::string> tips;
};

}  // namespace Models::Configs
