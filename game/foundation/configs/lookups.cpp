/*
 * Finds rows of the character, world and story tables, and answers which scene is current and
 * whether a position lies in it. Lookups by id return the first match or null, as pointers into
 * the tables. The scene questions come in two forms: one takes the scene name and tables as
 * arguments, the other fetches them from the managers and passes them on.
 */
#include <stdexcept>

#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/scene_manager.h"
#include "game/foundation/configs/character_configs.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/configs/world_configs.h"

namespace Models::Configs {
namespace {

// Every lookup of the tables is a first-match walk in table order.
template <typename Row, typename Match>
const Row* First(const std::vector<Row>& rows, Match match) {
  // The result points into rows, so the vector must outlive it and must not be resized meanwhile.
  for (const Row& row : rows) {
    if (match(row)) return &row;
  }
  return nullptr;
}

std::string CurrentSceneName() {
  auto scenes = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Managers::SceneManager>();
  // Without this manager there is no name to compare, so the call throws rather than reporting no
  // scene.
  if (!scenes) throw std::logic_error("SceneManager is not registered.");
  return scenes->CurrentSceneName();
}

}  // namespace

const Enemy* EnemyConfigs::Get(int enemyId) const {
  return First(enemyList, [&](const Enemy& row) { return row.id == enemyId; });
}

const NpcConfig* NpcConfigs::Get(int npcId) const {
  return First(list, [&](const NpcConfig& row) { return row.id == npcId; });
}

const DifficultyGradientConfig* DifficultyGradientConfigs::Get(int difficulty) const {
  return First(configs, [&](const DifficultyGradientConfig& row) { return row.difficulty == difficulty; });
}

const SceneData* SceneConfigs::GetCurrentScene(std::string_view currentSceneName) const {
  return First(list, [&](const SceneData& row) { return row.path == currentSceneName; });
}

// The temporary name lives until the call returns, and the result points into list, not into the
// name.
const SceneData* SceneConfigs::GetCurrentScene() const { return GetCurrentScene(CurrentSceneName()); }

const SceneData* SceneConfigs::Get(int id) const {
  return First(list, [&](const SceneData& row) { return row.id == id; });
}

const SceneData* PositionConfig::SceneData() const {
  return SceneDataIn(Managers::ConfigsManager::Instance().sceneConfigs);
}

const PositionConfig* PositionConfigs::Get(int id) const {
  return First(list, [&](const PositionConfig& row) { return row.id == id; });
}

bool PositionConfigs::InCurrentScene(int id) const {
  // The scene name is fetched before the id is looked up, so a missing SceneManager throws even
  // for an unknown id.
  return InCurrentScene(id, Managers::ConfigsManager::Instance().sceneConfigs, CurrentSceneName());
}

std::vector<const PositionConfig*> PositionConfigs::ListByType(PositionType type) const {
  std::vector<const PositionConfig*> found;
  for (const PositionConfig& row : list) {
    // Every match is kept here; no match gives an empty vector.
    if (row.type == type) found.push_back(&row);
  }
  return found;
}

bool PositionConfigs::InCurrentScene(int id, const SceneConfigs& scenes, std::string_view currentSceneName) const {
  const PositionConfig* position = Get(id);
  if (!position) return false;
  const SceneData* scene = position->SceneDataIn(scenes);
  // False covers three cases: an unknown position, a position whose scene has no row, and a
  // different scene.
  return scene && scene->path == currentSceneName;
}

}  // namespace Models::Configs

#include "game/foundation/configs/story_configs.h"

namespace Models::Configs {

const AsideConfig* AsideConfigs::GetAsideConfig(int id) const {
  for (const AsideConfig& row : list) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const ChapterInfoConfig* ChapterInfoConfigs::GetConfig(int id) const {
  for (const ChapterInfoConfig& row : list) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

}  // namespace Models::Configs
