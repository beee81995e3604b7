#include "tests/game/road_fixture.h"

#include <fmt/format.h>

#include "engine/audio/audio_engine.h"
#include "engine/content/asset_catalogue.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/platform/store_platform.h"
#include "engine/scene/world.h"
#include "framework/services/register_types.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/entry_types.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/register_types.h"
#include "game/views/start_view.h"

namespace RoadTests {

void RoadFixture::ConfigureWorld(Engine::WorldOptions& options) {
  auto device = std::make_unique<RoadDevice>(folder.Path());
  _device = device.get();
  options.device = std::move(device);
}

void RoadFixture::SetUp() {
  UiFixture::SetUp();
  Engine::RegisterGraphicsTypes();
  Zorvek::Runtime::Managers::RegisterTypes();
  Game::RegisterTypes();
  Game::RegisterEntryTypes();
  Engine::AudioEngineOptions audio;
  audio.output = Engine::AudioEngineOptions::Output::Buffer;
  World().AddSystem<Engine::AudioEngine>(audio);
  auto kit = std::make_unique<Engine::LocalStoreKit>();
  _kit = kit.get();
  World().AddSystem<Engine::StorePlatform>(std::move(kit));
  World().AddSystem<Engine::AssetCatalogue>(World(), Engine::AssetCatalogue::SourceRoot());
  UseUi();
}

void RoadFixture::Boot() { World().GetSystem<Engine::AssetCatalogue>()->LoadSceneNow("Assets/Scenes/Boot.scene"); }

void RoadFixture::BootToSignIn() {
  Boot();
  ASSERT_TRUE(RunUntil([] {
    auto* ui = Managers::GameEntry::UI();
    return ui && ui->FormCount() == 1;
  }));
  auto view = Managers::GameEntry::UI()->Forms()[0];
  auto* start = dynamic_cast<Components::StartView*>(view.Raw());
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(RunUntil([&] { return start->signInView->ActiveSelf(); }, 3));
}

void RoadFixture::Tap(float x, float y) {
  Play(fmt::format("0 tap {} {}", x, y));
  RunFrames(3);
}

}  // namespace RoadTests
