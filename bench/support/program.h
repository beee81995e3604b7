#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class World;
}
namespace benchmark {
class BenchmarkReporter;
}
namespace Components {
class StartView;
}

namespace Bench {

/// How a benchmark makes the game.
struct ProgramOptions {
  std::filesystem::path data;
  /// An input script's text, played from the first frame as `--input` plays a file.
  std::string input;
  /// False simulates every frame and draws none, as `--no-draw` runs.
  bool draw = true;
};

/// The game as the program makes it: a world stepping 1/60 s a frame with the audio engine (into a
/// buffer), the store platform, the asset catalogue, an offscreen renderer and the UI, the boot scene loaded.
std::unique_ptr<Engine::World> StartProgram(const ProgramOptions& options);

/// The start view once its form is open, or nullptr.
Components::StartView* StartView();
/// The town is the current scene and no form is open.
bool InTown();
/// Boots into the town with the agreement saved and the start button pressed at once (the spinner's two
/// seconds are the player's, not the machine's); false when the town did not come within 600 frames.
bool EnterTown(Engine::World& world);

/// A new empty folder under /tmp, for a first run's saved data.
std::filesystem::path DataFolder();
/// Saves the agreement in a data folder, as an earlier run would have.
void SaveAgreement(const std::filesystem::path& data);
/// The process's resident memory, in bytes (0 where it cannot be read).
double ResidentBytes();

/// A benchmark program's whole run: quiet engine logs, then Google Benchmark's own options and run, through
/// `reporter` when one is given (a program that prints its figures beside their targets at the end).
int RunBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);

}  // namespace Bench
