// The saved inventory over any text, read against the shipped item table: a text that reads must write
// back to one that reads the same, item for item, with every record kept aside carried byte for byte, and
// the player's own writer must write it exactly so.
#include <string>

#include "engine/content/asset_catalogue.h"
#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "framework/core/json_value.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/item.h"
#include "game/progression/player/item_record_cache.h"
#include "tests/fuzz/fuzz_support.h"
#include "world_assembly.h"

namespace {

struct Inventory {
  Inventory() : world(Engine::WorldOptions::FixedStep()) {
    Fuzz::QuietLog();
    RegisterAllTypes();
    world.AddSystem<Engine::AssetCatalogue>(world, Engine::AssetCatalogue::SourceRoot());
    auto& configs = world.CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
    if (!configs.IsLoaded()) Fuzz::Fail("the shipped tables do not load");
  }
  Engine::World world;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static Inventory inventory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Fuzz::Text(data, size);
  Models::ItemRecords::Loaded first;
  try {
    first = Models::ItemRecords::Read(text);
  } catch (const Zorvek::Runtime::Core::JsonError&) {
    return 0;
  }
  for (const std::string& record : first.keptAside) FUZZ_CHECK(text.find(record) != std::string_view::npos);
  const std::string written = Models::ItemRecords::Write(first.items, first.keptAside);
  // The player's direct writer gives the same text, byte for byte.
  FUZZ_CHECK(Managers::ItemRecordCache().Write(first.items, first.keptAside) == written);
  const Models::ItemRecords::Loaded second = Models::ItemRecords::Read(written);
  FUZZ_CHECK(second.items.size() == first.items.size());
  FUZZ_CHECK(second.keptAside == first.keptAside);
  for (std::size_t i = 0; i < first.items.size(); ++i) {
    FUZZ_CHECK(second.items[i]->Id() == first.items[i]->Id());
    FUZZ_CHECK(second.items[i]->ProtoId() == first.items[i]->ProtoId());
    FUZZ_CHECK(second.items[i]->Amount() == first.items[i]->Amount());
    FUZZ_CHECK(second.items[i]->Amount() >= 0);
  }
  FUZZ_CHECK(Models::ItemRecords::Write(second.items, second.keptAside) == written);
  return 0;
}
