#include "game/foundation/configs/forging_level_configs.h"

namespace Models::Configs {

void ForgingLevelConfig::Describe(Engine::Fields<ForgingLevelConfig>& fields) {
  fields.Add("level", &ForgingLevelConfig::level);
  fields.Add("title", &ForgingLevelConfig::title);
  fields.Add("start", &ForgingLevelConfig::start);
  fields.Add("end", &ForgingLevelConfig::end);
  fields.Add("commonWeight", &ForgingLevelConfig::commonWeight);
  fields.Add("smallWeight", &ForgingLevelConfig::smallWeight);
  fields.Add("bigWeight", &ForgingLevelConfig::bigWeight);
}

void ForgingLevelConfigs::Describe(Engine::Fields<ForgingLevelConfigs>& fields) {
  fields.Add("configs", &ForgingLevelConfigs::configs);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::ForgingLevelConfigs);
