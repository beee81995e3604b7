// The player's record in steady use: a big pick-up added to a full inventory and saved to the real store
// (the inventory is written whole on each change), and the hero's attributes computed from what it wears.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/program.h"
#include "engine/content/asset_catalogue.h"
#include "engine/platform/desktop_device.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/player/player_manager.h"
#include "world_assembly.h"

namespace {

using ItemPtr = std::shared_ptr<Models::Item>;
using Models::EquipmentParts;
using Models::ItemGrade;

/// The managers the record needs, over the shipped tables and a store in a fresh data folder.
struct Record {
  Record() : data(Bench::DataFolder()), world(Options(data)) {
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    AssembleWorld(world, std::move(systems));
    Engine::Entity& managers = world.CreateEntity("Managers");
    settings = &managers.AddComponent<Zorvek::Runtime::Managers::SettingsManager>();
    managers.AddComponent<Zorvek::Runtime::Managers::EventManager>();
    managers.AddComponent<Managers::ConfigsManager>();
    player = &managers.AddComponent<Managers::PlayerManager>();
    player->Initialize();
  }
  ~Record() { std::filesystem::remove_all(data); }

  static Engine::WorldOptions Options(const std::filesystem::path& folder) {
    Engine::WorldOptions options = Engine::WorldOptions::FixedStep();
    options.device = std::make_unique<Engine::DesktopDevice>(Engine::DesktopDeviceOptions{.dataFolder = folder});
    return options;
  }

  /// `count` new pieces of every part and grade, in turn.
  static std::vector<ItemPtr> Pieces(int count) {
    std::vector<ItemPtr> pieces;
    for (int i = 0; i < count; ++i) {
      pieces.push_back(
          Models::ItemFactory::CreateEquipmentItem(static_cast<EquipmentParts>(i % 4), static_cast<ItemGrade>(i % 6)));
    }
    return pieces;
  }

  std::filesystem::path data;
  Engine::World world;
  Zorvek::Runtime::Managers::SettingsManager* settings = nullptr;
  Managers::PlayerManager* player = nullptr;
};

/// A boss chest's worth of gains: 150 new pieces and 50 stacks of two materials that merge.
std::vector<ItemPtr> Gains() {
  std::vector<ItemPtr> gained = Record::Pieces(150);
  for (int i = 0; i < 50; ++i) gained.push_back(Models::ItemFactory::CreateNonEquipmentItem(2001 + 100 * (i % 2), 3));
  return gained;
}

/// The gains added to an inventory of 500 pieces (the store's text set), and with `commit` the store
/// committed to its file as the frame's save does.
void AddTwoHundredItems(benchmark::State& state, bool commit) {
  Record record;
  record.player->AddItems(Record::Pieces(500), false, false);
  record.settings->Save();
  const std::string full = record.settings->Get<std::string>(Managers::PlayerManager::KeyItems);
  for (auto _ : state) {
    state.PauseTiming();
    record.settings->Set<std::string>(Managers::PlayerManager::KeyItems, full);
    record.settings->Save();
    record.player->Initialize();
    // The first save after a load writes every record; a running game has written them before.
    record.player->AddItem(Models::ItemFactory::CreateNonEquipmentItem(2001, 1), false, false);
    const std::vector<ItemPtr> gained = Gains();
    state.ResumeTiming();
    record.player->AddItems(gained, false, false);
    if (commit) record.settings->Save();
  }
  state.counters["entries"] = static_cast<double>(record.player->Items().size());
}

void AddTwoHundredItemsToAnInventoryOf500AndSave(benchmark::State& state) { AddTwoHundredItems(state, true); }
BENCHMARK(AddTwoHundredItemsToAnInventoryOf500AndSave)->Unit(benchmark::kMicrosecond);

void AddTwoHundredItemsToAnInventoryOf500(benchmark::State& state) { AddTwoHundredItems(state, false); }
BENCHMARK(AddTwoHundredItemsToAnInventoryOf500)->Unit(benchmark::kMicrosecond);

/// The peer of the two above: the same 652 entries written whole, every record turned into JSON again.
void WriteAllSixHundredFiftyTwoRecords(benchmark::State& state) {
  Record record;
  record.player->AddItems(Record::Pieces(500), false, false);
  record.player->AddItems(Gains(), false, false);
  for (auto _ : state) benchmark::DoNotOptimize(Models::ItemRecords::Write(record.player->Items()));
}
BENCHMARK(WriteAllSixHundredFiftyTwoRecords)->Unit(benchmark::kMicrosecond);

/// The cache's own cost: the 652 records written again when only one stack changed.
void WriteTheSixHundredFiftyTwoRecordsWithOneStackChanged(benchmark::State& state) {
  Record record;
  record.player->AddItems(Record::Pieces(500), false, false);
  record.player->AddItems(Gains(), false, false);
  for (auto _ : state) record.player->AddItem(Models::ItemFactory::CreateNonEquipmentItem(2001, 1), false, false);
}
BENCHMARK(WriteTheSixHundredFiftyTwoRecordsWithOneStackChanged)->Unit(benchmark::kMicrosecond);

void TheHerosAttributesFromFourWornPieces(benchmark::State& state) {
  Record record;
  record.player->AddItems(Record::Pieces(500), false, false);
  for (EquipmentParts part :
       {EquipmentParts::Weapon, EquipmentParts::Armor, EquipmentParts::Shield, EquipmentParts::Glove}) {
    ItemPtr piece = Models::ItemFactory::CreateEquipmentItem(part, ItemGrade::Myth);
    record.player->AddItem(piece, false, false);
    record.player->WearEquipment(piece);
  }
  for (auto _ : state) benchmark::DoNotOptimize(record.player->GetAttributes());
}
BENCHMARK(TheHerosAttributesFromFourWornPieces)->Unit(benchmark::kMicrosecond);

}  // namespace
