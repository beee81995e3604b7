#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_fields.h"

namespace Models::Configs {

/// A side-story page.
struct AsideConfig {
  static void Describe(Engine::Fields<AsideConfig>& fields) {
    fields.Add("id", &AsideConfig::id);
    fields.Add("name", &AsideConfig::name);
    fields.Add("content", &AsideConfig::content);
    fields.Add("buttonText", &AsideConfig::buttonText);
    fields.Add("background", &AsideConfig::background);
  }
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
  static void Describe(Engine::Fields<ChapterInfoConfig>& fields) {
    fields.Add("id", &ChapterInfoConfig::id);
    fields.Add("name", &ChapterInfoConfig::name);
    fields.Add("title", &ChapterInfoConfig::title);
    fields.Add("status", &ChapterInfoConfig::status);
  }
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
  static void Describe(Engine::Fields<ItemProtoRange>& fields) {
    fields.Add("protoId", &ItemProtoRange::protoId);
    fields.Add("minAmount", &ItemProtoRange::minAmount);
    fields.Add("maxAmount", &ItemProtoRange::maxAmount);
  }
  int protoId = 0;
  int minAmount = 0;
  int maxAmount = 0;
};

struct DungeonDifficultyConfig {
  static void Describe(Engine::Fields<DungeonDifficultyConfig>& fields) {
    fields.Add("difficulty", &DungeonDifficultyConfig::difficulty);
    fields.Add("rewards", &DungeonDifficultyConfig::rewards);
  }
  int difficulty = 0;
  std::vector<ItemProtoRange> rewards;
};

/// A dungeon's rewards by difficulty; declared for the content, read by nothing yet.
struct DungeonConfig {
  static void Describe(Engine::Fields<DungeonConfig>& fields) {
    fields.Add("id", &DungeonConfig::id);
    fields.Add("dungeonDifficultyConfigs", &DungeonConfig::dungeonDifficultyConfigs);
  }
  int id = 0;
  std::vector<DungeonDifficultyConfig> dungeonDifficultyConfigs;
};

struct DungeonConfigs {
  std::vector<DungeonConfig> dungeonConfigs;
};

}  // namespace Models::Configs
