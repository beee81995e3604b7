// The framework's structures in steady use: the multi-value dictionary over its pooled list, range walks,
// rebuilding a stored map, a view binder's lookups and typed-variable boxes from their pool.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/world.h"
#include "framework/core/multi_dictionary.h"
#include "framework/core/reference_collector.h"
#include "framework/core/serialized_dictionary.h"
#include "framework/core/var_types.h"

namespace {

using namespace Zorvek::Runtime::Core;

// An object pool's table: a few names, each with a short run of objects.
void MultiDictionaryAddAndRemoveAValue(benchmark::State& state) {
  // Starts with four names of four values each, 16 in all.
  MultiDictionary<std::string, int> pools;
  const std::vector<std::string> names = {"Arrow", "Bolt", "Coin", "Spark"};
  for (const auto& name : names) {
    for (int i = 0; i < 4; ++i) pools.Add(name, i);
  }
  // Starts above the stored values 0 to 3, so Remove can only match the value just added. Each
  // pass thus leaves `Coin` with its original four, and the run does not lengthen as the benchmark
  // goes on.
  int next = 100;
  for (auto _ : state) {
    pools.Add("Coin", next);
    benchmark::DoNotOptimize(pools.Remove("Coin", next));
    ++next;
  }
}
BENCHMARK(MultiDictionaryAddAndRemoveAValue);

void MultiDictionaryAddAndRemoveAKey(benchmark::State& state) {
  MultiDictionary<std::string, int> pools;
  for (int i = 0; i < 16; ++i) pools.Add(fmt::format("Pool{}", i), i);
  // Not one of Pool0 to Pool15, so each pass creates the key and then drops it with its only
  // value, leaving the same 16 keys behind.
  const std::string key = "Spawned";
  for (auto _ : state) {
    pools.Add(key, 1);
    benchmark::DoNotOptimize(pools.RemoveAll(key));
  }
}
BENCHMARK(MultiDictionaryAddAndRemoveAKey);

void WalkARangeOfSixtyFour(benchmark::State& state) {
  MultiDictionary<std::string, int> pools;
  // All 64 values sit under one key, so a single range covers them and each walk sums to 2016.
  for (int i = 0; i < 64; ++i) pools.Add("Arrow", i);
  for (auto _ : state) {
    int sum = 0;
    // A new enumerator for each pass, as a walk uses it up. MoveNext has to come before the first
    // Current, and ends the loop by returning false.
    auto values = pools["Arrow"].GetEnumerator();
    while (values.MoveNext()) sum += values.Current();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(WalkARangeOfSixtyFour);

// Gives the template a concrete type that can be created here.
class DataMap final : public SerializedDictionary<std::string, float> {};

void RebuildAStoredMapOfTwoHundred(benchmark::State& state) {
  std::vector<std::string> keys;
  std::vector<float> values;
  for (int i = 0; i < 200; ++i) {
    keys.push_back(fmt::format("attribute{}", i));
    values.push_back(static_cast<float>(i));
  }
  DataMap map;
  // Key i belongs with value i, so the two lists must be of equal length. Loading is done once;
  // the loop repeats only the rebuild from what is stored.
  map.Load(keys, values);
  for (auto _ : state) {
    map.OnAfterDeserialize();
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(RebuildAStoredMapOfTwoHundred);

class Button final : public Engine::Component {};

// A view binding thirty children when it wakes.
void BindThirtyChildren(benchmark::State& state) {
  Engine::WorldOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  Engine::World world(std::move(options));
  Engine::Entity& view = world.CreateEntity("View");
  auto& collector = view.AddComponent<ReferenceCollector>();
  std::vector<std::string> keys;
  for (int i = 0; i < 30; ++i) {
    keys.push_back(fmt::format("Button{}", i));
    // The child's name and its key in the collector are the same string, Button0 to Button29.
    Engine::Entity& child = view.CreateChild(keys.back());
    child.AddComponent<Button>();
    collector.data.emplace_back(keys.back(), Engine::Ref<Engine::Entity>(child));
  }
  // The entries were put into `data` by hand, so this has to come after the last of them and
  // before the first lookup.
  collector.OnAfterDeserialize();
  for (auto _ : state) {
    // Every key exists and its entity has a Button, so only successful lookups are timed, 30 to a
    // pass, as the item count below assumes.
    for (const auto& key : keys) benchmark::DoNotOptimize(collector.GetComponent<Button>(key));
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BindThirtyChildren);

void TypedVariableFromThePool(benchmark::State& state) {
  // Done before the loop; only one box is out at a time, since each is released before the next is
  // asked for.
  ReferencePool::Add<VarSingle>(4);
  for (auto _ : state) {
    auto box = VarSingle::From(1.5f);
    benchmark::DoNotOptimize(box.get());
    // The box is moved back to the pool, so the next pass can take it again; it must not be
    // touched after this.
    ReferencePool::Release(std::move(box));
  }
}
BENCHMARK(TypedVariableFromThePool);

}  // namespace
