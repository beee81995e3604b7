#include "tests/game/foundation/game_configs_fixture.h"

#include "game/foundation/register_types.h"

namespace GameTests {

void GameConfigs::SetUp() {
  WorldFixture::SetUp();
  Game::RegisterTypes();
  _catalogue = &World().AddSystem<Engine::AssetCatalogue>(World(), Engine::AssetCatalogue::SourceRoot());
  _configs = &World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  ASSERT_TRUE(_configs->IsLoaded());
}

}  // namespace GameTests
