// The framework core's hot paths: pooled objects and nodes in steady use, manager lookups and saved text.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/core/reference_pool.h"
#include "framework/core/z_json.h"
#include "framework/core/z_linked_list.h"
#include "framework/core/zorvek_manager_factory.h"

namespace {

using namespace Zorvek::Runtime::Core;

// Clear empties the text, so a record carries no clip over to its next user.
class PlayRecord final : public IReference {
 public:
  void Clear() override { clip.clear(); }
  std::string clip;
};

void ReferencePoolAcquireAndRelease(benchmark::State& state) {
  // Sets the pool up before timing. The loop never holds more than one record at a time, well
  // within the eight asked for.
  ReferencePool::Add<PlayRecord>(8);
  for (auto _ : state) {
    auto record = ReferencePool::Acquire<PlayRecord>();
    benchmark::DoNotOptimize(record.get());
    // Moved, because the pool takes ownership back; `record` must not be used after this.
    ReferencePool::Release(std::move(record));
  }
}
BENCHMARK(ReferencePoolAcquireAndRelease);

void PooledListChurn(benchmark::State& state) {
  // Filled with 64 values first; each pass then takes one from the front and adds one at the back,
  // so the length is 64 after every pass and the list never grows.
  ZLinkedList<int> list;
  for (int i = 0; i < 64; ++i) list.AddLast(i);
  int next = 64;
  for (auto _ : state) {
    list.RemoveFirst();
    benchmark::DoNotOptimize(list.AddLast(next++));
  }
}
BENCHMARK(PooledListChurn);

// Each N makes a distinct type, which is how one line supplies sixteen different managers to look
// up.
template <int N>
class Manager : public ZorvekManager {};

// The fold over the comma operator runs left to right, so the managers are added in order from 0
// to 15 and Manager<15> is the last.
template <int... N>
void WakeManagers(Engine::World& world, std::integer_sequence<int, N...>) {
  (world.CreateEntity("Manager").AddComponent<Manager<N>>(), ...);
}

void GetManagerOfTheLastOfSixteen(benchmark::State& state) {
  Engine::WorldOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  Engine::World world(std::move(options));
  WakeManagers(world, std::make_integer_sequence<int, 16>{});
  for (auto _ : state) benchmark::DoNotOptimize(ZorvekManagerFactory::GetManager<Manager<15>>());
}
BENCHMARK(GetManagerOfTheLastOfSixteen);

enum class Part { Weapon, Helmet, Armour };
// The unnamed parameter only selects the overload by enum type. These names give `worn` its text
// keys, so a new Part needs an entry here and a larger array size.
constexpr std::array<EnumName<Part>, 3> DescribeEnum(Part) {
  return {{{Part::Weapon, "Weapon"}, {Part::Helmet, "Helmet"}, {Part::Armour, "Armour"}}};
}

struct Item {
  std::int32_t id = 0;
  std::int32_t count = 0;
  std::optional<std::string> name;
  std::vector<float> attributes;
  std::map<Part, std::int64_t> worn;
  static void Describe(JsonFields<Item>& fields) {
    fields.Add("id", &Item::id);
    fields.Add("count", &Item::count);
    // With Omit a missing name leaves the key out of the text instead of writing a null.
    fields.Add("name", &Item::name, JsonNulls::Omit);
    fields.Add("attributes", &Item::attributes);
    fields.Add("worn", &Item::worn);
  }
};

std::vector<Item> Inventory() {
  std::vector<Item> items;
  for (int i = 0; i < 200; ++i) {
    // The values follow the order in which Item declares its fields, so reordering those would
    // break this. Item 4 gets id 1004, count 4 and a name; every third item from 0 has none, 67 of
    // the 200, so both forms of the optional are exercised.
    items.push_back({1000 + i,
                     i % 7,
                     i % 3 ? std::optional<std::string>("Sword") : std::nullopt,
                     {0.05f, 1.0f, 12.5f},
                     {{Part::Weapon, 1001}, {Part::Armour, 1003}}});
  }
  return items;
}

void SerializeAnInventoryOfTwoHundredItems(benchmark::State& state) {
  const auto items = Inventory();
  std::size_t bytes = 0;
  // The sum of the sizes serves twice: it uses each result and gives the total for the throughput.
  for (auto _ : state) bytes += ZJson::Serialize(items).size();
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(SerializeAnInventoryOfTwoHundredItems);

void DeserializeAnInventoryOfTwoHundredItems(benchmark::State& state) {
  // Made once outside the loop, so only parsing is timed, and always of the same text.
  const std::string text = ZJson::Serialize(Inventory());
  for (auto _ : state) benchmark::DoNotOptimize(ZJson::Deserialize<std::vector<Item>>(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size() * state.iterations()));
}
BENCHMARK(DeserializeAnInventoryOfTwoHundredItems);

}  // namespace
