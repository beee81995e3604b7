// Input scripts over any text: a script is read or refused with its line, and one that reads is played
// into a headless world for up to ten seconds of frames. Reading and playing end in bounded time and
// memory whatever the text holds.
#include <stdexcept>
#include <string>

#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Engine::World world(Engine::WorldOptions::FixedStep(0.1));
  Engine::InputScript* script = nullptr;
  try {
    script = &world.AddSystem<Engine::InputScript>(Fuzz::Text(data, size), "fuzz.input");
  } catch (const std::invalid_argument&) {
    return 0;
  }
  for (int frame = 0; frame < 100 && !script->Done(); ++frame) world.Frame();
  return 0;
}
