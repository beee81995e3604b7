#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace Fuzz {

/// Silences the engine's log: a run of millions of inputs would otherwise print millions of error lines
/// about content that is meant to be bad.
void QuietLog();

/// A folder of its own under the system's temporary folder for this process, removed at exit.
std::filesystem::path ScratchFolder();

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run when a property of the code under test does not hold: libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace Fuzz

#define FUZZ_CHECK(condition)                   \
  do {                                          \
    if (!(condition)) ::Fuzz::Fail(#condition); \
  } while (false)
