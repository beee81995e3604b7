/*
 * Boots the game for benchmarks and drives it to known points. SaveAgreement, when wanted, writes
 * into the data folder before StartProgram opens a device on that same folder; EnterTown then
 * steps the returned world, with StartView and InTown as its tests. Those two read the global
 * GameEntry and take no world.
 */
#include "bench/support/program.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/start_view.h"
#include "world_assembly.h"

namespace Bench {

using Managers::GameEntry;

std::unique_ptr<Engine::World> StartProgram(const ProgramOptions& options) {
  auto worldOptions = Engine::WorldOptions::FixedStep();
  Engine::DesktopDeviceOptions device;
  device.dataFolder = options.data;
  worldOptions.device = std::make_unique<Engine::DesktopDevice>(device);
  auto world = std::make_unique<Engine::World>(std::move(worldOptions));
  WorldSystems systems = WorldSystems::Program(true);
  systems.renderer->bakedDir = MOXIA_BAKED_DIR;
  // The music and the footsteps, baked beside the art, as the program finds them.
  systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_DIR).parent_path();
  if (!options.input.empty()) {
    systems.inputScript = options.input;
    systems.inputScriptName = "benchmark script";
  }
  // The systems are moved away here, so every setting on them has to be made above; the renderer
  // and the catalogue can be fetched only afterwards.
  AssembleWorld(*world, std::move(systems));
  world->GetSystem<Engine::Renderer>()->SetDrawsEveryFrame(options.draw);
  world->GetSystem<Engine::AssetCatalogue>()->LoadSceneNow("Assets/Scenes/Boot.scene");
  return world;
}

Components::StartView* StartView() {
  auto* ui = GameEntry::UI();
  // Only the first form is looked at, and the cast gives nullptr when it is of another type.
  if (!ui || ui->FormCount() == 0) return nullptr;
  return dynamic_cast<Components::StartView*>(ui->Forms()[0].Raw());
}

bool InTown() {
  auto* scenes = GameEntry::Scene();
  return scenes && !scenes->IsLoading() && scenes->CurrentScene() &&
         scenes->CurrentScene()->Name() == GameEntry::kMainTownAddress && GameEntry::UI()->FormCount() == 0;
}

bool EnterTown(Engine::World& world) {
  int frames = 0;
  while (!StartView()) {
    // One count serves both waits: a start view that takes 40 frames leaves 560 for the town.
    if (++frames > 600) return false;
    world.Frame();
  }
  StartView()->StartGame();
  while (!InTown()) {
    if (++frames > 600) return false;
    world.Frame();
  }
  // One more frame, outside the 600, runs with the town already current and the forms closed.
  world.Frame();
  return true;
}

std::filesystem::path DataFolder() {
  char pattern[] = "/tmp/moxia-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a literal.
  return mkdtemp(pattern);
}

void SaveAgreement(const std::filesystem::path& data) {
  Engine::DesktopDevice earlier({.dataFolder = data});
  earlier.Preferences().SetInt("Agreement", 1);
  earlier.Preferences().Save();
}

double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  double size = 0, resident = 0;
  // The first two fields of statm are total and resident size, both in pages: 25,600 resident
  // pages of 4,096 bytes give 104,857,600 bytes.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter) {
  Engine::Log::SetConsoleShowsInfo(false);
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so whatever is left is a mistyped option
  // and ends the run with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (reporter) {
    benchmark::RunSpecifiedBenchmarks(reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace Bench
