/*
 * Wakes a ConfigsManager once the game types and asset catalogue are in place, and stops the test
 * unless its tables loaded.
 */
#include "tests/game/foundation/game_configs_fixture.h"

#include "game/register_types.h"

namespace GameTests {

void GameConfigs::SetUp() {
  WorldFixture::SetUp();
  Game::RegisterTypes();
  _catalogue = &UseAssets(Engine::AssetCatalogue::SourceRoot());
  _configs = &World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  ASSERT_TRUE(_configs->IsLoaded());
}

}  // namespace GameTests
