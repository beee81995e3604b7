#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/template.h"
#include "engine/graphics/graphics_fields.h"
#include "game/foundation/configs/config_map.h"

namespace Models::Configs {

enum class PositionType : std::int32_t { None = 0, Npc = 1, Anchor = 2, Trigger = 3, Swarm = 4 };
enum class LevelMarkTypes : std::int32_t { None = 0, Chest = 1, Statue = 2, PoisonFlower = 3, RandomEvent = 4 };

}  // namespace Models::Configs

template <>
struct Engine::EnumNames<Models::Configs::PositionType> {
  using E = Models::Configs::PositionType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"None", E::None}, {"Npc", E::Npc}, {"Anchor", E::Anchor}, {"Trigger", E::Trigger}, {"Swarm", E::Swarm}};
};
template <>
struct Engine::EnumNames<Models::Configs::LevelMarkTypes> {
  using E = Models::Configs::LevelMarkTypes;
  static constexpr Engine::EnumMember<E> members[] = {{"None", E::None},
                                                      {"Chest", E::Chest},
                                                      {"Statue", E::Statue},
                                                      {"PoisonFlower", E::PoisonFlower},
                                                      {"RandomEvent", E::RandomEvent}};
};

namespace Models::Configs {

/// A scene of the game: its name and asset address.
struct SceneData {
  static void Describe(Engine::Fields<SceneData>& fields);
  int id = 0;
  std::string name;
  /// The scene's address, compared as text with the scene manager's current scene name.
  std::string path;
};

struct SceneConfigs {
  std::vector<SceneData> list;
  /// The first scene whose path is `currentSceneName`, or null.
  const SceneData* GetCurrentScene(std::string_view currentSceneName) const;
  /// The same for the registered scene manager's current scene.
  const SceneData* GetCurrentScene() const;
  const SceneData* Get(int id) const;
};

/// A named point of the world: an NPC's place, a waypoint, a trigger or a swarm.
struct PositionConfig {
  static void Describe(Engine::Fields<PositionConfig>& fields);
  int id = 0;
  PositionType type = PositionType::None;
  std::string name;
  int sceneId = 0;
  int nearestAnchorId = 0;

  /// The scene of `sceneId` in these scenes, or null.
  const SceneData* SceneDataIn(const SceneConfigs& scenes) const { return scenes.Get(sceneId); }
  /// The scene of `sceneId` in the registered configs manager's tables, or null.
  const struct SceneData* SceneData() const;
};

struct PositionConfigs {
  std::vector<PositionConfig> list;
  const PositionConfig* Get(int id) const;
  std::vector<const PositionConfig*> ListByType(PositionType type) const;
  /// False for a position that is not configured or whose scene is not; otherwise whether its scene's path
  /// is `currentSceneName`.
  bool InCurrentScene(int id, const SceneConfigs& scenes, std::string_view currentSceneName) const;
  /// The same for the registered tables and scene manager.
  bool InCurrentScene(int id) const;
};

/// The kind of mark a level shows, its icon and the templates it is made from.
struct LevelMarkConfig {
  static void Describe(Engine::Fields<LevelMarkConfig>& fields);
  LevelMarkTypes type = LevelMarkTypes::None;
  std::shared_ptr<const Engine::Sprite> icon;
  std::vector<Engine::AssetRef<Engine::Template>> markTemplates;
};

struct LevelMarkConfigs {
  static void Describe(Engine::Fields<LevelMarkConfigs>& fields);
  std::vector<LevelMarkConfig> list;
};

/// Speaker name to portrait template; "主角" stands for the hero.
class PortraitMap : public ConfigMap<std::string, Engine::AssetRef<Engine::Template>> {
 public:
  using Base = ConfigMap<std::string, Engine::AssetRef<Engine::Template>>;
  using Base::Base;
};

struct PortraitConfigs {
  static void Describe(Engine::Fields<PortraitConfigs>& fields);
  PortraitMap portraits;
};

}  // namespace Models::Configs

// Their fields are compiled once, in world_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::LevelMarkConfigs);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::PortraitConfigs);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::PositionConfig);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::SceneData);
