// The state machines' per-frame pass and the object pool's spawn cycle and release passes, as a game that
// kept many of them would run them each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "framework/services/fsm_manager.h"
#include "framework/services/object_pool_manager.h"
#include "framework/services/register_types.h"

namespace {

using namespace Zorvek::Runtime::Managers;

struct Crowd {
  int updates = 0;
};

class Wander final : public FsmState<Crowd> {
 public:
  void OnUpdate(Fsm<Crowd>& fsm) override { ++fsm.Owner()->updates; }
};

std::unique_ptr<Engine::World> MakeWorld() {
  auto options = Engine::WorldOptions::FixedStep();
  return std::make_unique<Engine::World>(std::move(options));
}

// One frame of a world whose only component is the machines' manager with this many running machines.
void FrameWithRunningMachines(benchmark::State& state) {
  RegisterTypes();
  auto world = MakeWorld();
  auto& manager = world->CreateEntity("Fsm").AddComponent<FsmManager>();
  std::vector<Crowd> owners(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < owners.size(); ++i) {
    auto fsm = manager.CreateFsm<Crowd>(std::to_string(i), &owners[i], {std::make_shared<Wander>()});
    fsm->Start<Wander>();
  }
  for (auto _ : state) world->Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameWithRunningMachines)->Arg(0)->Arg(100)->Arg(1000);

struct Spark {
  int id = 0;
};

class SparkEntry final : public ObjectBase {
 public:
  void Start(int id) { Initialize("spark", std::make_shared<Spark>(Spark{id})); }
  void Release(bool) override {}
};

std::shared_ptr<IObjectPool<SparkEntry>> FilledPool(ObjectPoolManager& manager, int count, bool multiSpawn) {
  auto pool =
      multiSpawn ? manager.CreateMultiSpawnObjectPool<SparkEntry>() : manager.CreateSingleSpawnObjectPool<SparkEntry>();
  for (int i = 0; i < count; ++i) {
    auto entry = Zorvek::Runtime::Core::ReferencePool::Acquire<SparkEntry>();
    entry->Start(i);
    pool->Register(entry, false);
  }
  return pool;
}

// Taking a spark and giving it back, with this many idle sparks under the name.
void SpawnAndUnspawn(benchmark::State& state) {
  RegisterTypes();
  auto world = MakeWorld();
  auto& manager = world->CreateEntity("Pool").AddComponent<ObjectPoolManager>();
  auto pool = FilledPool(manager, static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    auto spark = pool->Spawn("spark");
    pool->UnSpawn(spark);
  }
}
BENCHMARK(SpawnAndUnspawn)->Arg(1)->Arg(64);

// The release pass each pool's timer runs: within capacity and nothing expired, it only looks.
void ReleasePassWithNothingToRelease(benchmark::State& state) {
  RegisterTypes();
  auto world = MakeWorld();
  auto& manager = world->CreateEntity("Pool").AddComponent<ObjectPoolManager>();
  auto pool = FilledPool(manager, static_cast<int>(state.range(0)), false);
  for (auto _ : state) pool->Release();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReleasePassWithNothingToRelease)->Arg(16)->Arg(256);

// Choosing the 8 lowest-priority entries of this many, and registering 8 new ones in their place.
void ReleaseEightByPriority(benchmark::State& state) {
  RegisterTypes();
  auto world = MakeWorld();
  auto& manager = world->CreateEntity("Pool").AddComponent<ObjectPoolManager>();
  auto pool = FilledPool(manager, static_cast<int>(state.range(0)), false);
  int next = 1000000;
  for (auto _ : state) {
    pool->Release(8);
    for (int i = 0; i < 8; ++i) {
      auto entry = Zorvek::Runtime::Core::ReferencePool::Acquire<SparkEntry>();
      entry->Start(next++);
      pool->Register(entry, false);
    }
  }
}
BENCHMARK(ReleaseEightByPriority)->Arg(64)->Arg(256);

}  // namespace
