// The game's program: makes the engine from the command line's options and runs the frame loop.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/clock.h"
#include "engine/platform/desktop_device.h"
#include "engine/scene/world.h"
#include "engine/ui/input_script.h"
#include "world_assembly.h"

namespace {

/// The game's first scene: the entry and the managers, which open the start view.
constexpr const char* kBootScene = "Assets/Scenes/Boot.scene";

struct Options {
  bool headless = false;
  /// Simulates every frame but draws only the one a screenshot needs.
  bool noDraw = false;
  std::optional<long long> frames;
  std::uint64_t seed = 0;
  bool seeded = false;
  std::optional<double> fixedDelta;
  std::filesystem::path dataDir;
  std::filesystem::path assetsRoot;
  std::filesystem::path screenshot;
  int width = Engine::Renderer::kDefaultWidth;
  int height = Engine::Renderer::kDefaultHeight;
  /// A template to show over the boot scene, or a scene to load instead of it.
  std::string open;
  std::filesystem::path input;
  std::string inputText;
};

[[noreturn]] void Usage(std::string_view problem) {
  std::fprintf(stderr,
               "moxia: %.*s\n"
               "usage: moxia [--headless] [--no-draw] [--frames N] [--seed N] [--data-dir DIR] [--fixed-dt SECONDS]\n"
               "             [--assets-root FOLDER_HOLDING_ASSETS] [--size WIDTHxHEIGHT] [--screenshot PATH]\n"
               "             [--open ADDRESS.prefab|ADDRESS.scene] [--input SCRIPT]\n",
               static_cast<int>(problem.size()), problem.data());
  std::exit(2);
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "moxia";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "moxia";
  }
  return std::filesystem::current_path() / "moxia-data";
}

/// The whole text as a T: digits only (a sign where T has one), within T's range; anything else stops
/// the program with exit code 2.
template <typename T>
T Number(std::string_view flag, std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  std::from_chars_result result{};
  if constexpr (std::is_floating_point_v<T>) {
    result = std::from_chars(text.data(), end, value, std::chars_format::general);
  } else {
    result = std::from_chars(text.data(), end, value);
  }
  if (text.empty() || result.ec != std::errc() || result.ptr != end) {
    if constexpr (std::is_floating_point_v<T>) {
      Usage(std::string(flag) + " needs a number, not '" + std::string(text) + "'");
    } else {
      Usage(std::string(flag) + " needs a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
            std::to_string(std::numeric_limits<T>::max()) + ", not '" + std::string(text) + "'");
    }
  }
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) Usage(std::string(flag) + " needs a finite number, not '" + std::string(text) + "'");
  }
  return value;
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--no-draw") {
      options.noDraw = true;
    } else if (arg == "--frames") {
      options.frames = Number<long long>(arg, value());
      if (*options.frames < 0) Usage("--frames must not be negative");
    } else if (arg == "--seed") {
      options.seed = Number<std::uint64_t>(arg, value());
      options.seeded = true;
    } else if (arg == "--data-dir") {
      options.dataDir = value();
    } else if (arg == "--assets-root") {
      options.assetsRoot = value();
    } else if (arg == "--fixed-dt") {
      options.fixedDelta = Number<double>(arg, value());
      if (*options.fixedDelta <= 0 || *options.fixedDelta > 1)
        Usage("--fixed-dt is a step of more than 0 and at most 1 second");
    } else if (arg == "--open") {
      options.open = value();
      if (options.open.find(".prefab") == std::string::npos && options.open.find(".scene") == std::string::npos) {
        Usage("--open takes the address of a template (.prefab) or a scene (.scene), not '" + options.open + "'");
      }
    } else if (arg == "--input") {
      options.input = value();
      // Read and checked now, so that a script that cannot play stops the program before anything starts.
      try {
        options.inputText = Engine::InputScript::ReadFile(options.input);
        Engine::InputScript check(options.inputText, options.input.string());
      } catch (const std::invalid_argument& e) {
        Usage(std::string("--input: ") + e.what());
      }
    } else if (arg == "--screenshot") {
      options.screenshot = value();
    } else if (arg == "--size") {
      const std::string size = value();
      const std::size_t x = size.find('x');
      if (x == std::string::npos) Usage("--size is WIDTHxHEIGHT, not '" + size + "'");
      options.width = Number<int>(arg, std::string_view(size).substr(0, x));
      options.height = Number<int>(arg, std::string_view(size).substr(x + 1));
      if (options.width <= 0 || options.height <= 0 || options.width > 8192 || options.height > 8192) {
        Usage("--size must be between 1x1 and 8192x8192");
      }
    } else {
      Usage("unknown option " + std::string(arg));
    }
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  if (options.assetsRoot.empty()) options.assetsRoot = Engine::AssetCatalogue::SourceRoot();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  std::error_code error;
  std::filesystem::create_directories(options.dataDir, error);
  if (error) {
    Engine::Log::Error("cannot make the data folder {}: {}", options.dataDir.string(), error.message());
    return 1;
  }

  Engine::SystemClock clock;
  Engine::WorldOptions worldOptions;
  worldOptions.seed = options.seeded ? options.seed : static_cast<std::uint64_t>(clock.UnixSeconds());
  worldOptions.fixedDeltaTime = options.fixedDelta;
  Engine::DesktopDeviceOptions deviceOptions;
  deviceOptions.dataFolder = options.dataDir;
  worldOptions.device = std::make_unique<Engine::DesktopDevice>(std::move(deviceOptions));
  Engine::World world(std::move(worldOptions));
  Engine::Log::Info("moxia: seed {}, data in {}, assets in {}", world.GetRandom().Seed(), options.dataDir.string(),
                    (options.assetsRoot / "Assets").string());

  Engine::Renderer* renderer = nullptr;
  try {
    WorldSystems systems = WorldSystems::Program(options.headless);
    systems.assetsRoot = options.assetsRoot;
    // Sounds are baked from their text sources into the build tree; the baked files stay out of git.
    systems.bakedSounds = MOXIA_BAKED_ROOT;
    // Baked walkable areas are kept in the data folder, so that a level that did not change never bakes again.
    systems.navigation->cacheFolder = options.dataDir / "navigation";
    if (!options.input.empty()) {
      systems.inputScript = options.inputText;
      systems.inputScriptName = options.input.string();
    }
    systems.renderer->window.width = options.width;
    systems.renderer->window.height = options.height;
    systems.renderer->bakedDir = MOXIA_BAKED_DIR;
    AssembleWorld(world, std::move(systems));
    renderer = world.GetSystem<Engine::Renderer>();
    renderer->SetDrawsEveryFrame(!options.noDraw);
    auto& assets = *world.GetSystem<Engine::AssetCatalogue>();
    if (options.open.find(".scene") != std::string::npos) {
      assets.LoadSceneNow(options.open);
    } else if (!options.open.empty()) {
      // A template is shown over the drawing demo, which gives it cameras and a ground.
      assets.LoadSceneNow("Assets/Scenes/Demo.scene");
      assets.InstantiateNow(options.open);
    } else {
      assets.LoadSceneNow(kBootScene);
    }
  } catch (const std::exception& e) {
    Engine::Log::Error("moxia: cannot start: {}", e.what());
    return 1;
  }

  bool lastFrameDrawn = !options.noDraw;
  for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    const double start = clock.Seconds();
    // Without drawing, the last frame is still drawn for the screenshot, at the point of the frame where
    // a drawn run draws it.
    lastFrameDrawn = !options.noDraw || (options.frames && frame + 1 == *options.frames && !options.screenshot.empty());
    if (lastFrameDrawn && options.noDraw) renderer->RequestFrame();
    world.Frame();
    if (world.GetInput().QuitRequested() || world.GetDevice().QuitRequested()) break;
    // Headless runs go as fast as they can; a window keeps to the device's frame rate.
    if (!options.headless) {
      const int rate = world.GetDevice().TargetFrameRate();
      const double frameBudget = 1.0 / (rate > 0 ? rate : 60);
      const double left = frameBudget - (clock.Seconds() - start);
      if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
  if (!options.screenshot.empty()) {
    try {
      // A run without drawing that stopped early (the window closed) draws the world as it was left.
      if (!lastFrameDrawn) renderer->DrawFrame(world);
      renderer->SaveScreenshot(options.screenshot);
      Engine::Log::Info("moxia: wrote the last frame to {}", options.screenshot.string());
    } catch (const std::exception& e) {
      Engine::Log::Error("moxia: {}", e.what());
      return 1;
    }
  }
  return 0;
}
