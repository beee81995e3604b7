/*
 * Reads the design tables from one folder of table files and hands them to the game through a
 * single manager. Waking triggers the load when the world has an asset catalogue; the tables are
 * then filled in one go, and the shops are tied to the world's clock and random source.
 */
#include "game/foundation/configs/configs_manager.h"

#include <stdexcept>
#include <type_traits>

#include "engine/content/asset_catalogue.h"
#include "framework/core/zorvek_manager_factory.h"

namespace Managers {

using namespace Models::Configs;

// Asks the factory on each call and keeps no pointer of its own, so the result follows whatever is
// registered at that moment.
ConfigsManager& ConfigsManager::Instance() {
  auto manager = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<ConfigsManager>();
  if (!manager) throw std::logic_error("ConfigsManager is not registered.");
  return *manager;
}

// "Assets/Configs" and "EnemyConfigs" give "Assets/Configs/EnemyConfigs.table".
std::string ConfigTables::Address(std::string_view folder, std::string_view table) {
  return std::string(folder) + "/" + std::string(table) + ".table";
}

void ConfigsManager::OnWake() {
  ZorvekManager::OnWake();
  // In a world without a catalogue the tables keep their defaults and IsLoaded stays false.
  if (auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>()) Load(*catalogue);
}

void ConfigTables::Load(Engine::AssetCatalogue& catalogue, std::string_view folder) {
  // The type_identity argument only carries the row type, so that it can be deduced at the call.
  // The lambda returns by value, so the tables own their rows apart from the catalogue.
  const auto rows = [&]<typename Row>(std::type_identity<Row>, std::string_view table) {
    return catalogue.GetTable<Row>(Address(folder, table)).Rows();
  };
  const auto record = [&]<typename T>(std::type_identity<T>, std::string_view table) {
    return catalogue.GetRecord<T>(Address(folder, table));
  };
  using std::type_identity;
  // Everything is read before anything is kept, so a bad file leaves the tables whole.
  auto player = record(type_identity<PlayerBasicConfig>{}, "PlayerBasicConfig");
  auto system = record(type_identity<SystemBasicConfig>{}, "SystemBasicConfig");
  EnemyConfigs enemies{rows(type_identity<Enemy>{}, "EnemyConfigs")};
  ItemProtoConfigs protos;
  protos.itemProtoList = rows(type_identity<ItemProto>{}, "ItemProtoConfigs");
  RogueLikeSkillConfigs skills{rows(type_identity<RogueLikeSkill>{}, "RogueLikeSkillConfigs")};
  auto bands = record(type_identity<RogueLikeSkillLevelConfigs>{}, "RogueLikeSkillLevelConfigs");
  auto gradients = record(type_identity<DifficultyGradientConfigs>{}, "DifficultyGradientConfigs");
  auto marks = record(type_identity<LevelMarkConfigs>{}, "LevelMarkConfigs");
  auto portraits = record(type_identity<PortraitConfigs>{}, "PortraitConfigs");
  NpcConfigs npcs{rows(type_identity<NpcConfig>{}, "NpcConfigs")};
  PositionConfigs positions{rows(type_identity<PositionConfig>{}, "PositionConfigs")};
  auto features = record(type_identity<WeaponFeatureConfigs>{}, "WeaponFeatureConfigs");
  auto additional = record(type_identity<AdditionalAttrConfigs>{}, "AdditionalAttrConfigs");
  auto forging = record(type_identity<ForgingLevelConfigs>{}, "ForgingLevelConfigs");
  ShopConfigs shops{rows(type_identity<ShopConfig>{}, "ShopConfigs")};
  SceneConfigs scenes{rows(type_identity<SceneData>{}, "SceneConfigs")};
  auto tuning = record(type_identity<ItemTuningConfigs>{}, "ItemTuningConfigs");
  auto tips = record(type_identity<LoadingTipConfigs>{}, "LoadingTipConfigs");

  // From here on no file is read. A new table needs its read above this line and its move below
  // it.
  playerBasicConfig = std::move(player);
  systemBasicConfig = std::move(system);
  enemyConfigs = std::move(enemies);
  protoConfigs = std::move(protos);
  rogueLikeSkillConfigs = std::move(skills);
  rogueLikeSkillLevelConfigs = std::move(bands);
  difficultyGradientConfigs = std::move(gradients);
  levelMarkConfigs = std::move(marks);
  portraitConfigs = std::move(portraits);
  npcConfigs = std::move(npcs);
  positionConfigs = std::move(positions);
  weaponFeatureConfigs = std::move(features);
  additionalAttrConfigs = std::move(additional);
  forgingLevelConfigs = std::move(forging);
  shopConfigs = std::move(shops);
  sceneConfigs = std::move(scenes);
  itemTuningConfigs = std::move(tuning);
  loadingTipConfigs = std::move(tips);
}

void ConfigsManager::Load(Engine::AssetCatalogue& catalogue) {
  // The call is qualified because this class's own Load hides the base's. Loading replaces the
  // shops, so they have to be attached after it, each time.
  ConfigTables::Load(catalogue, folder);
  // The shops decide their periods by the world's clock and draw their offers from its random source.
  for (ShopConfig& shop : shopConfigs.configs) shop.Attach(GetWorld().GetClock(), GetWorld().GetRandom());
  // Reached only when every table was read and every shop attached.
  _loaded = true;
}

}  // namespace Managers
