// The game's vocabulary in steady use: reading every design table from its file, forging pieces, and
// saving and loading an inventory of 200 pieces (the player saves the whole inventory on each change).
#include <benchmark/benchmark.h>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/item_factory.h"
#include "game/register_types.h"
#include "world_assembly.h"

namespace {

using Models::EquipmentParts;
using Models::ItemGrade;

/// A world whose configs manager has read the shipped tables.
struct Game {
  // The catalogue must be in the world before the ConfigsManager is added, since the manager reads
  // its tables from the assets. Both pointers are borrowed from the world and last as long as this
  // struct.
  Game() {
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    AssembleWorld(world, std::move(systems));
    catalogue = world.GetSystem<Engine::AssetCatalogue>();
    configs = &world.CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  }
  Engine::World world;
  Engine::AssetCatalogue* catalogue = nullptr;
  Managers::ConfigsManager* configs = nullptr;
};

// The world and its catalogue are built anew in each iteration, so the figure includes assembling
// and tearing down a world as well as loading the tables, and no catalogue is carried over from
// the iteration before.
void ReadEveryTable(benchmark::State& state) {
  for (auto _ : state) {
    Engine::World world;
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    AssembleWorld(world, std::move(systems));
    auto& catalogue = *world.GetSystem<Engine::AssetCatalogue>();
    Managers::ConfigTables tables;
    tables.Load(catalogue, "Assets/Configs");
    benchmark::DoNotOptimize(tables.protoConfigs.itemProtoList.data());
  }
}
BENCHMARK(ReadEveryTable)->Unit(benchmark::kMillisecond);

void ForgeAMythPiece(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Models::ItemFactory::CreateEquipmentItem(EquipmentParts::Weapon, ItemGrade::Myth));
  }
}
BENCHMARK(ForgeAMythPiece);

// Both callers construct a Game first, so the tables are loaded before any piece is forged. Part
// and grade repeat together every 12 pieces: part 0 comes at i = 0, 4, 8 with grades 0, 4, 2, so
// 12 of the 24 pairs occur.
std::vector<std::shared_ptr<Models::Item>> Inventory() {
  std::vector<std::shared_ptr<Models::Item>> items;
  for (int i = 0; i < 200; ++i) {
    items.push_back(
        Models::ItemFactory::CreateEquipmentItem(static_cast<EquipmentParts>(i % 4), static_cast<ItemGrade>(i % 6)));
  }
  return items;
}

void SaveAnInventoryOf200Pieces(benchmark::State& state) {
  Game game;
  const auto items = Inventory();
  for (auto _ : state) benchmark::DoNotOptimize(Models::ItemRecords::Write(items));
  // The 200 must match the count in Inventory(), or the items-per-second figure is wrong.
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(SaveAnInventoryOf200Pieces)->Unit(benchmark::kMicrosecond);

void LoadAnInventoryOf200Pieces(benchmark::State& state) {
  Game game;
  // The text is written once, outside the timed loop, so the loop times only the reading.
  const std::string saved = Models::ItemRecords::Write(Inventory());
  state.counters["bytes"] = static_cast<double>(saved.size());
  for (auto _ : state) benchmark::DoNotOptimize(Models::ItemRecords::Read(saved));
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(LoadAnInventoryOf200Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
