#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_fields.h"

namespace Models::Configs {

/// A side-story page.
struct AsideConfig {
  static void Describe(Engine::Fields<AsideConfig>& fields);
  int id = 0;
  std::string name;
  std::string content;
  std::string buttonText;
  std::shared_ptr<const Engine::Sprite> background;
};

struct AsideConfigs {
  std::vector<AsideConfig> list;
  const AsideConfig* GetAsideConfig(int id) const;
};

/// A chapter banner.
struct ChapterInfoConfig {
  static void Describe(Engine::Fields<ChapterInfoConfig>& fields);
  int id = 0;
  std::string name;
  std::string title;
  std::string status;
};

struct ChapterInfoConfigs {
  std::vector<ChapterInfoConfig> list;
  const ChapterInfoConfig* GetConfig(int id) const;
};

/// A range of an item's amount in a reward.
struct ItemProtoRange {
  static void Describe(Engine::Fields<ItemProtoRange>& fields);
  int protoId = 0;
  int minAmount = 0;
  int maxAmount = 0;
};

struct DungeonDifficultyConfig {
  static void Describe(Engine::Fields<DungeonDifficultyConfig>& fields);
  int difficulty = 0;
  std::vector<ItemProtoRange> rewards;
};

/// A dungeon's rewards by difficulty; declared for the content, read by nothing yet.
struct DungeonConfig {
  static void Describe(Engine::Fields<DungeonConfig>& fields);
  int id = 0;
  std::vector<DungeonDifficultyConfig> dungeonDifficultyConfigs;
};

struct DungeonConfigs {
  std::vector<DungeonConfig> dungeonConfigs;
};

}  // namespace Models::Configs

// Their fields are compiled once, in story_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::AsideConfig);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::ChapterInfoConfig);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::DungeonConfig);
