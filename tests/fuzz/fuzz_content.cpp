// The content loader over any text: the file is parsed, built as a template and as a scene (or, when it
// names a row type, as a table), instantiated, written back, parsed and built again and compared, against
// the shipped content under Assets/ (so `from:` reaches real templates). Errors are expected of bad text;
// a crash, a hang, a sanitizer report or a written-back copy that does not load the same is a fault.
#include <memory>
#include <string>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"
#include "world_assembly.h"

namespace {

struct Loader {
  Loader() : world(Engine::WorldOptions::FixedStep()) {
    Fuzz::QuietLog();
    RegisterAllTypes();
    catalogue = &world.AddSystem<Engine::AssetCatalogue>(world, Engine::AssetCatalogue::SourceRoot());
  }
  Engine::World world;
  Engine::AssetCatalogue* catalogue = nullptr;
};

Loader& TheLoader() {
  static Loader loader;
  return loader;
}

void Check(std::string_view text, const std::string& address) {
  Loader& loader = TheLoader();
  Engine::ContentErrors errors;
  Engine::ContentChecker::CheckText(loader.world, *loader.catalogue, address, text, errors);
  const std::string file = address + ".yaml";
  for (const std::string& message : errors.Messages()) {
    // What loaded must write back to text that loads the same: no error of the written-back copy, and no
    // difference between it and the original.
    if (message.starts_with(file + " (written back):") || message.starts_with(file + ":1: written back:")) {
      std::fprintf(stderr, "%s\n", message.c_str());
      Fuzz::Fail("a file that loads does not load the same once written back");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheLoader();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Fuzz::Text(data, size);
  if (text.find("row:") != std::string_view::npos) {
    Check(text, "Assets/Fuzz/Input.table");
  } else {
    Check(text, "Assets/Fuzz/Input.prefab");
    Check(text, "Assets/Fuzz/Input.scene");
  }
  return 0;
}
