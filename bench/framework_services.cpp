// The framework services' hot paths: an event delivered to every character, queued delivery, and the
// settings store's typed reads and writes (the inventory is written whole on each change).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/desktop_device.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "framework/services/register_types.h"
#include "framework/services/settings_manager.h"

namespace {

using namespace Zorvek::Runtime::Managers;

struct StateChangeEventArgs {
  int state = 0;
};

// Stands in for a character listening to the bus. Adding to `seen` gives every delivery a small
// effect and little cost of its own.
class Character final : public Engine::Component, public IEventObserver<StateChangeEventArgs> {
 public:
  void OnEvent(const EventSender&, const StateChangeEventArgs& e) override { seen += e.state; }
  int seen = 0;
};

std::unique_ptr<Engine::World> MakeWorld(const std::filesystem::path& data) {
  RegisterTypes();
  auto options = Engine::WorldOptions::FixedStep();
  Engine::DesktopDeviceOptions device;
  // Points the device's data folder at the benchmark's own temporary one, so saved data stays
  // apart from a real player's.
  device.dataFolder = data;
  options.device = std::make_unique<Engine::DesktopDevice>(device);
  return std::make_unique<Engine::World>(std::move(options));
}

std::filesystem::path DataFolder() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal. The returned pointer refers to this local array; the path copies the
  // text before the function ends.
  char pattern[] = "/tmp/moxia-bench-XXXXXX";
  return mkdtemp(pattern);
}

void EventToEveryCharacter(benchmark::State& state) {
  const auto data = DataFolder();
  auto world = MakeWorld(data);
  auto& bus = world->CreateEntity("Managers").AddComponent<EventManager>();
  for (int i = 0; i < state.range(0); ++i) {
    // The subscribers belong to entities of the world, as does the bus, so all of them live until
    // the reset below.
    bus.Subscribe<StateChangeEventArgs>(world->CreateEntity("Enemy").AddComponent<Character>());
  }
  // No frame runs in this loop, so only the work done inside Trigger itself is timed.
  for (auto _ : state) bus.Trigger(EventSender(&bus), StateChangeEventArgs{1});
  // Counts deliveries, not events: 100 listeners make 100 items per pass, so the rates for 1, 10
  // and 100 can be compared per listener.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The world goes before its folder, so nothing in it can still be using files there when they
  // are deleted.
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(EventToEveryCharacter)->Arg(1)->Arg(10)->Arg(100);

void QueuedEventDeliveredByTheFrame(benchmark::State& state) {
  const auto data = DataFolder();
  auto world = MakeWorld(data);
  auto& bus = world->CreateEntity("Managers").AddComponent<EventManager>();
  bus.Subscribe<StateChangeEventArgs>(world->CreateEntity("HUD").AddComponent<Character>());
  world->Frame();
  for (auto _ : state) {
    // One event is queued and one frame run per pass, so the figure is for a queue of one and
    // includes the frame's own cost.
    bus.Trigger(EventSender(), StateChangeEventArgs{1}, TriggerMode::Default);
    world->Frame();
  }
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(QueuedEventDeliveredByTheFrame);

// Plain data kept as an aggregate, since the inventory below fills it by braces in the order id,
// protoId, amount.
struct Item {
  static void Describe(Zorvek::Runtime::Core::JsonFields<Item>& fields) {
    fields.Add("id", &Item::id);
    fields.Add("protoId", &Item::protoId);
    fields.Add("amount", &Item::amount);
  }
  std::int64_t id = 0;
  int protoId = 0;
  int amount = 0;
};

void SettingsSetAndGetAnInteger(benchmark::State& state) {
  const auto data = DataFolder();
  auto world = MakeWorld(data);
  auto& settings = world->CreateEntity("Managers").AddComponent<SettingsManager>();
  int coins = 1;
  for (auto _ : state) {
    // The number goes up on every pass, so each Set stores a value that differs from the last one
    // and the Get that follows reads a fresh one.
    settings.Set("KEY_COINS", coins++);
    benchmark::DoNotOptimize(settings.Get<int>("KEY_COINS"));
  }
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(SettingsSetAndGetAnInteger);

void SettingsWriteAndReadTheInventory(benchmark::State& state) {
  const auto data = DataFolder();
  auto world = MakeWorld(data);
  auto& settings = world->CreateEntity("Managers").AddComponent<SettingsManager>();
  std::vector<Item> items(static_cast<std::size_t>(state.range(0)));
  // Ids run on from 1000 while the other fields are the same for all: item 5 is {1005, 2001, 3}.
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = {static_cast<std::int64_t>(1000 + i), 2001, 3};
  for (auto _ : state) {
    // Each pass sends the full list both ways, so the cost follows the item count given as the
    // argument, here 200.
    settings.Set("KEY_ITEMS", items);
    benchmark::DoNotOptimize(settings.Get<std::vector<Item>>("KEY_ITEMS"));
  }
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(SettingsWriteAndReadTheInventory)->Arg(200);

void SettingsSaveOfOneFramesChanges(benchmark::State& state) {
  const auto data = DataFolder();
  auto world = MakeWorld(data);
  auto& settings = world->CreateEntity("Managers").AddComponent<SettingsManager>();
  int coins = 1;
  for (auto _ : state) {
    settings.Set("KEY_COINS", coins++);
    // `coins` has already been raised by the line above, so the first pass stores 1 and 2. Both
    // keys change before a single frame, so each timed frame meets two changes.
    settings.Set("KEY_EXP", coins);
    world->Frame();
  }
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(SettingsSaveOfOneFramesChanges);

}  // namespace
