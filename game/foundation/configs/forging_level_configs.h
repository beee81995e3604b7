#pragma once

#include <string>
#include <vector>

#include "game/foundation/configs/forging_weight_map.h"

namespace Models::Configs {

/// A forging level: the range of a part's forging count it covers and its three sets of grade weights.
struct ForgingLevelConfig {
  static void Describe(Engine::Fields<ForgingLevelConfig>& fields) {
    fields.Add("level", &ForgingLevelConfig::level);
    fields.Add("title", &ForgingLevelConfig::title);
    fields.Add("start", &ForgingLevelConfig::start);
    fields.Add("end", &ForgingLevelConfig::end);
    fields.Add("commonWeight", &ForgingLevelConfig::commonWeight);
    fields.Add("smallWeight", &ForgingLevelConfig::smallWeight);
    fields.Add("bigWeight", &ForgingLevelConfig::bigWeight);
  }
  int level = 0;
  std::string title;
  int start = 0;
  int end = 0;
  ForgingWeightMap commonWeight;
  ForgingWeightMap smallWeight;
  ForgingWeightMap bigWeight;
};

struct ForgingLevelConfigs {
  static void Describe(Engine::Fields<ForgingLevelConfigs>& fields) {
    fields.Add("configs", &ForgingLevelConfigs::configs);
  }
  std::vector<ForgingLevelConfig> configs;
};

}  // namespace Models::Configs
