/*
 * Turns off console logging and lends out one scratch folder, created on first request and deleted
 * when its static holder is destroyed.
 */
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <string>

#include "engine/core/log.h"

namespace Fuzz {
namespace {

struct Scratch {
  std::filesystem::path folder;
  ~Scratch() {
    // Taking the error code keeps a failed removal from throwing out of the destructor, which
    // would terminate the process.
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
  }
};

}  // namespace

void QuietLog() { Engine::Log::SetConsoleEnabled(false); }

std::filesystem::path ScratchFolder() {
  static Scratch scratch;
  if (scratch.folder.empty()) {
    // The process id keeps fuzzers running side by side out of each other's folder.
    scratch.folder = std::filesystem::temp_directory_path() / ("moxia-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch.folder);
  }
  return scratch.folder;
}

}  // namespace Fuzz
