/*
 * Makes the design tables known to the engine: the manager that holds them, the type behind each
 * table file, and the rules that check their content. The types must be registered before a table
 * that names them is read. Types that are read as many rows and types that are read as a single
 * record are registered in the same way.
 */
#include "game/foundation/configs/config_types.h"

#include "engine/content/table.h"
#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/configs/content_rules.h"
#include "game/foundation/configs/story_configs.h"

namespace Game {

void RegisterConfigTypes() {
  using namespace Models::Configs;
  auto& types = Engine::TypeCatalogue::Get();
  // The second type is the base under which the manager is catalogued.
  types.Register<Managers::ConfigsManager, Zorvek::Runtime::Core::ZorvekManager>("Managers::ConfigsManager");

  Engine::RowTypes::Register<PlayerBasicConfig>("PlayerBasicConfig");
  Engine::RowTypes::Register<SystemBasicConfig>("SystemBasicConfig");
  Engine::RowTypes::Register<Enemy>("Enemy");
  Engine::RowTypes::Register<ItemProto>("ItemProto");
  Engine::RowTypes::Register<RogueLikeSkill>("RogueLikeSkill");
  Engine::RowTypes::Register<RogueLikeSkillLevelConfigs>("RogueLikeSkillLevelConfigs");
  Engine::RowTypes::Register<DifficultyGradientConfigs>("DifficultyGradientConfigs");
  Engine::RowTypes::Register<LevelMarkConfigs>("LevelMarkConfigs");
  Engine::RowTypes::Register<PortraitConfigs>("PortraitConfigs");
  Engine::RowTypes::Register<NpcConfig>("NpcConfig");
  Engine::RowTypes::Register<PositionConfig>("PositionConfig");
  Engine::RowTypes::Register<WeaponFeatureConfigs>("WeaponFeatureConfigs");
  Engine::RowTypes::Register<AdditionalAttrConfigs>("AdditionalAttrConfigs");
  Engine::RowTypes::Register<ForgingLevelConfigs>("ForgingLevelConfigs");
  Engine::RowTypes::Register<ShopConfig>("ShopConfig");
  Engine::RowTypes::Register<SceneData>("SceneData");
  Engine::RowTypes::Register<ItemTuningConfigs>("ItemTuningConfigs");
  Engine::RowTypes::Register<LoadingTipConfigs>("LoadingTipConfigs");
  // Held by the quest runtime and the dungeons.
  Engine::RowTypes::Register<AsideConfig>("AsideConfig");
  Engine::RowTypes::Register<ChapterInfoConfig>("ChapterInfoConfig");
  Engine::RowTypes::Register<DungeonConfig>("DungeonConfig");

  // A static's initializer runs once per process, so a repeated call of this function does not add
  // the content rules a second time. The registrations above it do run again on each call.
  static const bool rulesAdded = [] {
    Managers::AddConfigContentRules();
    return true;
  }();
  (void)rulesAdded;
}

}  // namespace Game
