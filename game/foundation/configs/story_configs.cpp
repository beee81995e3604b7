/*
 * Lists the named fields of side-story pages, chapter banners and dungeon rewards. Each Describe
 * covers one record, and the dungeon data nests three deep: a dungeon holds difficulties, and a
 * difficulty holds item ranges. The macros at the end instantiate the field tables of the
 * outermost records.
 */
#include "game/foundation/configs/story_configs.h"

namespace Models::Configs {

void AsideConfig::Describe(Engine::Fields<AsideConfig>& fields) {
  fields.Add("id", &AsideConfig::id);
  fields.Add("name", &AsideConfig::name);
  fields.Add("content", &AsideConfig::content);
  fields.Add("buttonText", &AsideConfig::buttonText);
  fields.Add("background", &AsideConfig::background);
}

void ChapterInfoConfig::Describe(Engine::Fields<ChapterInfoConfig>& fields) {
  fields.Add("id", &ChapterInfoConfig::id);
  fields.Add("name", &ChapterInfoConfig::name);
  fields.Add("title", &ChapterInfoConfig::title);
  fields.Add("status", &ChapterInfoConfig::status);
}

// Both bounds are plain integers, and nothing here checks that the minimum is no greater than the
// maximum.
void ItemProtoRange::Describe(Engine::Fields<ItemProtoRange>& fields) {
  fields.Add("protoId", &ItemProtoRange::protoId);
  fields.Add("minAmount", &ItemProtoRange::minAmount);
  fields.Add("maxAmount", &ItemProtoRange::maxAmount);
}

void DungeonDifficultyConfig::Describe(Engine::Fields<DungeonDifficultyConfig>& fields) {
  fields.Add("difficulty", &DungeonDifficultyConfig::difficulty);
  fields.Add("rewards", &DungeonDifficultyConfig::rewards);
}

void DungeonConfig::Describe(Engine::Fields<DungeonConfig>& fields) {
  fields.Add("id", &DungeonConfig::id);
  fields.Add("dungeonDifficultyConfigs", &DungeonConfig::dungeonDifficultyConfigs);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::AsideConfig);
ENGINE_FIELDS_INSTANCE(Models::Configs::ChapterInfoConfig);
// The nested DungeonDifficultyConfig and ItemProtoRange get no line of their own.
ENGINE_FIELDS_INSTANCE(Models::Configs::DungeonConfig);
