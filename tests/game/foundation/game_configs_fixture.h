#pragma once

#include "engine/content/asset_catalogue.h"
#include "game/foundation/configs/configs_manager.h"
#include "tests/support/world_fixture.h"

namespace GameTests {

/// A headless world whose configs manager has read the shipped tables under Assets/.
class GameConfigs : public Testing::WorldFixture {
 protected:
  void SetUp() override;
  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }
  Managers::ConfigsManager& Configs() { return *_configs; }

 private:
  Engine::AssetCatalogue* _catalogue = nullptr;
  Managers::ConfigsManager* _configs = nullptr;
};

// Prototype ids of the shipped item table.
inline constexpr int kCoins = 1001;
inline constexpr int kJade = 1002;
inline constexpr int kUpgradeMaterial = 2001;
inline constexpr int kHalberdNormal = 3001;
inline constexpr int kBowNormal = 3002;
inline constexpr int kArmorHalberdEpic = 3131;

}  // namespace GameTests
