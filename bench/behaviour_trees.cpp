// A crowd of enemies deciding what to do: 150 behaviour trees of 15 nodes each, ticked once a frame, with
// the hero coming and going so that aborts fire and branches switch. Counts allocations made while ticking.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_system.h"
#include "engine/behaviour/behaviour_task.h"
#include "engine/content/yaml_document.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

namespace {

std::size_t allocations = 0;
// Task starts, to show that the crowd switches branches rather than idling on one.
std::size_t starts = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

class Distance final : public Engine::Component {
 public:
  float value = 0;
};

class HeroNear final : public Engine::ConditionTask {
 public:
  static void Describe(Engine::Fields<HeroNear>& fields) { fields.Add("range", &HeroNear::range); }
  Engine::SharedFloat range;

 protected:
  void OnStart() override { _distance = Engine::Ref<Distance>(GetComponent<Distance>()); }
  Engine::TaskStatus OnUpdate() override {
    return _distance->value < range.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
  }

 private:
  Engine::Ref<Distance> _distance;
};

class Busy final : public Engine::ActionTask {
 public:
  static void Describe(Engine::Fields<Busy>& fields) { fields.Add("ticks", &Busy::ticks); }
  int ticks = 0;

 protected:
  void OnStart() override {
    _done = 0;
    ++starts;
  }
  Engine::TaskStatus OnUpdate() override {
    return ticks == 0 || ++_done < ticks ? Engine::TaskStatus::Running : Engine::TaskStatus::Success;
  }

 private:
  int _done = 0;
};

constexpr const char* kTree = R"(
variables:
  biteRange: {float: 2}
  sightRange: {float: 6}
root:
  type: Selector
  children:
    - type: Sequence
      abort: LowerPriority
      children:
        - {type: HeroNear, range: {variable: biteRange}}
        - {type: Busy, ticks: 3}
    - type: Sequence
      abort: Self
      children:
        - {type: HeroNear, range: {variable: sightRange}}
        - type: Parallel
          children:
            - {type: Busy, ticks: 0}
            - type: Repeater
              child: {type: Busy, ticks: 2}
    - type: Sequence
      children:
        - type: Inverter
          child: {type: HeroNear, range: 8}
        - type: Succeeder
          child: {type: Busy, ticks: 0}
)";

struct Crowd {
  std::unique_ptr<Engine::World> world;
  std::vector<Distance*> distances;
  int frame = 0;

  explicit Crowd(int count) : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
    Engine::RegisterBehaviourTypes();
    Engine::TaskTypes::Register<HeroNear>("HeroNear");
    Engine::TaskTypes::Register<Busy>("Busy");
    Engine::ContentErrors errors;
    auto document = Engine::ParseYaml(kTree, "Assets/Bench/Crowd.tree.yaml", errors);
    auto tree = Engine::BehaviourTree::Read(*document, "Assets/Bench/Crowd.tree", nullptr, errors);
    if (!tree || tree->Nodes().size() != 15) std::abort();
    WorldSystems systems;
    systems.behaviour = true;
    AssembleWorld(*world, std::move(systems));
    for (int i = 0; i < count; ++i) {
      Engine::Entity& enemy = world->CreateEntity("Enemy");
      distances.push_back(&enemy.AddComponent<Distance>());
      distances.back()->value = static_cast<float>(i % 12);
      enemy.AddComponent<Engine::BehaviourRunner>().SetTree(tree);
    }
    // The first frames make the running copies and grow what they keep.
    for (int i = 0; i < 30; ++i) Step();
  }

  /// The hero walks in and out of each enemy's ranges, a few enemies a frame.
  void Step() {
    ++frame;
    for (std::size_t i = static_cast<std::size_t>(frame) % 10; i < distances.size(); i += 10) {
      distances[i]->value = static_cast<float>((frame / 10 + i) % 12);
    }
    world->Frame();
  }
};

// The trees' part of a frame: the behaviour system's tick of every runner.
void TickTrees(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  auto& system = *crowd.world->GetSystem<Engine::BehaviourSystem>();
  std::size_t made = 0;
  const std::size_t startsBefore = starts;
  for (auto _ : state) {
    crowd.frame++;
    for (std::size_t i = static_cast<std::size_t>(crowd.frame) % 10; i < crowd.distances.size(); i += 10) {
      crowd.distances[i]->value = static_cast<float>((crowd.frame / 10 + i) % 12);
    }
    const std::size_t before = allocations;
    system.OnAfterUpdate(*crowd.world);
    made += allocations - before;
  }
  state.counters["allocations/tick"] = benchmark::Counter(static_cast<double>(made) / state.iterations());
  state.counters["taskStarts/tick"] =
      benchmark::Counter(static_cast<double>(starts - startsBefore) / state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TickTrees)->Arg(150)->Unit(benchmark::kMillisecond);

// A whole frame of the same world, for scale.
void FrameOfTheCrowd(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfTheCrowd)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
