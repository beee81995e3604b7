/*
 * Names the fields of scenes, world positions, level marks and speaker portraits. The Describe
 * functions only list the fields; lookups belong to the containers declared in the header.
 */
#include "game/foundation/configs/world_configs.h"

namespace Models::Configs {

void SceneData::Describe(Engine::Fields<SceneData>& fields) {
  fields.Add("id", &SceneData::id);
  fields.Add("name", &SceneData::name);
  fields.Add("path", &SceneData::path);
}

void PositionConfig::Describe(Engine::Fields<PositionConfig>& fields) {
  fields.Add("id", &PositionConfig::id);
  fields.Add("type", &PositionConfig::type);
  fields.Add("name", &PositionConfig::name);
  // Refers to a scene by id. The link is resolved at lookup time through SceneConfigs::Get, and
  // nothing here checks that the scene exists.
  fields.Add("sceneId", &PositionConfig::sceneId);
  fields.Add("nearestAnchorId", &PositionConfig::nearestAnchorId);
}

void LevelMarkConfig::Describe(Engine::Fields<LevelMarkConfig>& fields) {
  // The enum's text names come from its EnumNames specialisation in the header, so a new mark type
  // needs an entry there too.
  fields.Add("type", &LevelMarkConfig::type);
  fields.Add("icon", &LevelMarkConfig::icon);
  fields.Add("markTemplates", &LevelMarkConfig::markTemplates);
}

void LevelMarkConfigs::Describe(Engine::Fields<LevelMarkConfigs>& fields) {
  fields.Add("list", &LevelMarkConfigs::list);
}

void PortraitConfigs::Describe(Engine::Fields<PortraitConfigs>& fields) {
  fields.Add("portraits", &PortraitConfigs::portraits);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::LevelMarkConfigs);
ENGINE_FIELDS_INSTANCE(Models::Configs::PortraitConfigs);
ENGINE_FIELDS_INSTANCE(Models::Configs::PositionConfig);
ENGINE_FIELDS_INSTANCE(Models::Configs::SceneData);
