#pragma once

#include <string>

#include "framework/core/zorvek_manager.h"
#include "game/foundation/configs/character_configs.h"
#include "game/foundation/configs/forging_level_configs.h"
#include "game/foundation/configs/item_proto_configs.h"
#include "game/foundation/configs/item_tuning_configs.h"
#include "game/foundation/configs/rogue_like_configs.h"
#include "game/foundation/configs/system_basic_config.h"
#include "game/foundation/configs/world_configs.h"
#include "game/foundation/shops/shop_config.h"

namespace Engine {
class AssetCatalogue;
}

namespace Managers {

/// The game's design tables, as read from the table files of one folder.
struct ConfigTables {
  /// The address of a table's file in the folder.
  static std::string Address(std::string_view folder, std::string_view table);

  /// Reads every table from the catalogue; a file that does not load throws its ContentError, naming file
  /// and line, and leaves the tables as they were.
  void Load(Engine::AssetCatalogue& catalogue, std::string_view folder);

  Models::Configs::PlayerBasicConfig playerBasicConfig;
  Models::Configs::SystemBasicConfig systemBasicConfig;
  Models::Configs::EnemyConfigs enemyConfigs;
  Models::Configs::ItemProtoConfigs protoConfigs;
  Models::Configs::RogueLikeSkillConfigs rogueLikeSkillConfigs;
  Models::Configs::RogueLikeSkillLevelConfigs rogueLikeSkillLevelConfigs;
  Models::Configs::DifficultyGradientConfigs difficultyGradientConfigs;
  Models::Configs::LevelMarkConfigs levelMarkConfigs;
  Models::Configs::PortraitConfigs portraitConfigs;
  Models::Configs::NpcConfigs npcConfigs;
  Models::Configs::PositionConfigs positionConfigs;
  Models::Configs::WeaponFeatureConfigs weaponFeatureConfigs;
  Models::Configs::AdditionalAttrConfigs additionalAttrConfigs;
  Models::Configs::ForgingLevelConfigs forgingLevelConfigs;
  Models::Configs::ShopConfigs shopConfigs;
  Models::Configs::SceneConfigs sceneConfigs;
  Models::Configs::ItemTuningConfigs itemTuningConfigs;
  Models::Configs::LoadingTipConfigs loadingTipConfigs;
};

/// Holds the game's design tables, read once from the files under `folder` when the manager wakes (when
/// the world has an asset catalogue), and looked up by the rest of the game. Nothing changes them at run
/// time but the prototype cache and the shops' rotations.
class ConfigsManager : public Zorvek::Runtime::Core::ZorvekManager, public ConfigTables {
 public:
  static void Describe(Engine::Fields<ConfigsManager>& fields) { fields.Add("folder", &ConfigsManager::folder); }

  /// The registered configs manager; std::logic_error when none is registered.
  static ConfigsManager& Instance();

  void Load(Engine::AssetCatalogue& catalogue);
  bool IsLoaded() const { return _loaded; }

  /// Where the table files are.
  std::string folder = "Assets/Configs";

 protected:
  void OnWake() override;

 private:
  bool _loaded = false;
};

}  // namespace Managers
