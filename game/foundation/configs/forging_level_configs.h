#pragma once

#include <string>
#include <vector>

#include "game/foundation/configs/forging_weight_map.h"

namespace Models::Configs {

/// A forging level: the range of a part's forging count it covers and its three sets of grade weights.
struct ForgingLevelConfig {
  static void Describe(Engine::Fields<ForgingLevelConfig>& fields);
  int level = 0;
  std::string title;
  int start = 0;
  int end = 0;
  ForgingWeightMap commonWeight;
  ForgingWeightMap smallWeight;
  ForgingWeightMap bigWeight;
};

struct ForgingLevelConfigs {
  static void Describe(Engine::Fields<ForgingLevelConfigs>& fields);
  std::vector<ForgingLevelConfig> configs;
};

}  // namespace Models::Configs

// Their fields are compiled once, in forging_level_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::ForgingLevelConfigs);
