// Cold start of the game as the program makes it: a fresh world with the audio engine, the store platform, the asset
// catalogue, an offscreen renderer and the UI, the boot scene loaded, and frames run until the start view
// is drawn; and on until the town is drawn after the start button (agreement ticked in an earlier run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/content/asset_catalogue.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/start_view.h"
#include "world_assembly.h"

namespace {

using Managers::GameEntry;

std::unique_ptr<Engine::World> StartProgram(const std::filesystem::path& data) {
  auto options = Engine::WorldOptions::FixedStep();
  Engine::DesktopDeviceOptions device;
  device.dataFolder = data;
  options.device = std::make_unique<Engine::DesktopDevice>(device);
  auto world = std::make_unique<Engine::World>(std::move(options));
  WorldSystems systems = WorldSystems::Program(true);
  systems.renderer->bakedDir = MOXIA_BAKED_DIR;
  AssembleWorld(*world, std::move(systems));
  world->GetSystem<Engine::AssetCatalogue>()->LoadSceneNow("Assets/Scenes/Boot.scene");
  return world;
}

Components::StartView* StartView() {
  auto* ui = GameEntry::UI();
  if (!ui || ui->FormCount() == 0) return nullptr;
  return dynamic_cast<Components::StartView*>(ui->Forms()[0].Raw());
}

std::filesystem::path DataFolder() {
  char pattern[] = "/tmp/moxia-bench-XXXXXX";
  return mkdtemp(pattern);
}

void ColdStartToTheStartView(benchmark::State& state) {
  for (auto _ : state) {
    const auto data = DataFolder();
    auto world = StartProgram(data);
    // The view is pushed in one frame and drawn in the next.
    while (!StartView()) world->Frame();
    world->Frame();
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStartToTheStartView)->Unit(benchmark::kMillisecond)->UseRealTime();

void ColdStartToTheTown(benchmark::State& state) {
  for (auto _ : state) {
    const auto data = DataFolder();
    {
      Engine::DesktopDevice earlier({.dataFolder = data});
      earlier.Preferences().SetInt("Agreement", 1);
      earlier.Preferences().Save();
    }
    auto world = StartProgram(data);
    while (!StartView()) world->Frame();
    // Pressed at once: the two seconds of the spinner are the player's, not the machine's.
    StartView()->StartGame();
    auto inTown = [] {
      auto* scenes = GameEntry::Scene();
      return scenes && !scenes->IsLoading() && scenes->CurrentScene() &&
             scenes->CurrentScene()->Name() == GameEntry::kMainTownAddress && GameEntry::UI()->FormCount() == 0;
    };
    while (!inTown()) world->Frame();
    world->Frame();
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStartToTheTown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
