/*
 * Builds the whole program over a test world and drives it through its opening steps. UiFixture's
 * set-up runs first, then AssembleProgram gathers the systems, lets AddSystems change them and
 * hands them to Assemble. The device and the store kit pass to new owners, so the fixture keeps
 * plain pointers to both for its tests.
 */
#include "tests/game/road_fixture.h"

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/start_view.h"
#include "world_assembly.h"

namespace RoadTests {

void RoadFixture::ConfigureWorld(Engine::WorldOptions& options) {
  auto device = std::make_unique<RoadDevice>(folder.Path());
  // Taken before the move, which leaves the local pointer null.
  _device = device.get();
  options.device = std::move(device);
}

void RoadFixture::SetUp() {
  UiFixture::SetUp();
  AssembleProgram();
}

void RoadFixture::AssembleProgram() {
  WorldSystems systems;
  systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
  auto kit = std::make_unique<Engine::LocalStoreKit>();
  _kit = kit.get();
  systems.store = std::move(kit);
  systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
  // The town's walls and buildings are colliders, and its walkable area is baked from them.
  systems.physics = true;
  systems.navigation.emplace();
  // The town's people and the hero are skeletons, and its music is the baked tune.
  systems.animation = true;
  systems.behaviour = true;
  systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path();
  // Comes after the defaults, so an override can replace them, and before the move that gives the
  // systems away.
  AddSystems(systems);
  Assemble(std::move(systems));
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
  // The spinner holds the panel back for about two seconds, so three leave some room. A failed
  // ASSERT ends just this function; the calling test still goes on.
  ASSERT_TRUE(RunUntil([&] { return start->signInView->ActiveSelf(); }, 3));
}

bool RoadFixture::InTown() {
  auto* scenes = Managers::GameEntry::Scene();
  if (!scenes || scenes->IsLoading()) return false;
  auto town = scenes->CurrentScene();
  return town && town->Name() == Managers::GameEntry::kMainTownAddress;
}

void RoadFixture::Tap(float x, float y) {
  Play(fmt::format("0 tap {} {}", x, y));
  RunFrames(3);
}

}  // namespace RoadTests
