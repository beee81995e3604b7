#include "bench/support/program.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_engine.h"
#include "engine/content/asset_catalogue.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/store_platform.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/input_script.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/register_types.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/entry_types.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/register_types.h"
#include "game/views/start_view.h"

namespace Bench {

using Managers::GameEntry;

namespace {

void RegisterOnce() {
  static const bool done = [] {
    Engine::RegisterGraphicsTypes();
    Engine::RegisterUiTypes();
    Zorvek::Runtime::Managers::RegisterTypes();
    Game::RegisterTypes();
    Game::RegisterEntryTypes();
    return true;
  }();
  (void)done;
}

}  // namespace

std::unique_ptr<Engine::World> StartProgram(const ProgramOptions& options) {
  RegisterOnce();
  auto worldOptions = Engine::WorldOptions::FixedStep();
  Engine::DesktopDeviceOptions device;
  device.dataFolder = options.data;
  worldOptions.device = std::make_unique<Engine::DesktopDevice>(device);
  auto world = std::make_unique<Engine::World>(std::move(worldOptions));
  Engine::AudioEngineOptions audio;
  audio.output = Engine::AudioEngineOptions::Output::Buffer;
  world->AddSystem<Engine::AudioEngine>(audio);
  world->AddSystem<Engine::StorePlatform>();
  world->AddSystem<Engine::AssetCatalogue>(*world, Engine::AssetCatalogue::SourceRoot());
  // The script's events go into the window's queue before the renderer pumps it, as in the program.
  if (!options.input.empty()) world->AddSystem<Engine::InputScript>(options.input, "benchmark script");
  Engine::RendererOptions renderer;
  renderer.window.headless = true;
  renderer.bakedDir = MOXIA_BAKED_DIR;
  world->AddSystem<Engine::Renderer>(std::move(renderer)).SetDrawsEveryFrame(options.draw);
  Engine::UseUi(*world);
  world->GetSystem<Engine::AssetCatalogue>()->LoadSceneNow("Assets/Scenes/Boot.scene");
  return world;
}

Components::StartView* StartView() {
  auto* ui = GameEntry::UI();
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
    if (++frames > 600) return false;
    world.Frame();
  }
  StartView()->StartGame();
  while (!InTown()) {
    if (++frames > 600) return false;
    world.Frame();
  }
  world.Frame();
  return true;
}

std::filesystem::path DataFolder() {
  char pattern[] = "/tmp/moxia-bench-XXXXXX";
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
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace Bench
