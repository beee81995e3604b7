// What skeletons and particles cost a frame: 150 skeletons of 20 bones playing a loop with events, and 2,000
// live particles; the allocations made per frame once warmed up are counted and must be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/content/content_error.h"
#include "engine/content/yaml_document.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

namespace {
// Calls to operator new are tallied here, and only while g_counting is true, so building the rig
// and the world stays out of the figure. Relaxed order is enough for a plain count, and atomics
// keep it right if several threads allocate.
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Replaces the program's global allocator. The default array form forwards here, so growing
// containers are seen as well; direct malloc calls are not. A request for zero bytes asks for one,
// since malloc(0) may return null, which would be taken for exhaustion.
void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both delete forms must hand it back
// to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

/// A rig of 20 bones (a spine of four, four limbs of four), a slot on each, and a one-second loop that turns
/// every bone and sends two events.
std::string TwentyBoneRig() {
  std::string text = "atlas: Assets/Bench\nbones:\n  - {name: b0}\n";
  for (int i = 1; i < 20; ++i) {
    // Bones 1 to 3 continue the spine. Bones 4, 8, 12 and 16 each start a limb on b3, and the
    // others follow the bone before them: b5 hangs from b4. A parent's number is lower than its
    // child's, so it is listed first.
    const int parent = i < 4 ? i - 1 : (i % 4 == 0 ? 3 : i - 1);
    text += "  - {name: b" + std::to_string(i) + ", parent: b" + std::to_string(parent) + ", x: 0.1, y: 0.05}\n";
  }
  text += "slots:\n";
  for (int i = 0; i < 20; ++i) {
    text += "  - {name: s" + std::to_string(i) + ", bone: b" + std::to_string(i) + ", attachment: a}\n";
  }
  text += "skins:\n  default:\n";
  for (int i = 0; i < 20; ++i) text += "    s" + std::to_string(i) + ": {a: {sprite: Part}}\n";
  text += "events: [Step, Attack]\nanimations:\n  walk:\n    duration: 1\n    bones:\n";
  for (int i = 0; i < 20; ++i) {
    // The keys at 0 and 1 are equal, so the loop closes without a jump.
    text += "      b" + std::to_string(i) +
            ":\n        rotate: [{time: 0, angle: 0}, {time: 0.5, angle: 20}, {time: 1, angle: 0}]\n"
            "        translate: [{time: 0, x: 0, y: 0}, {time: 0.5, x: 0, y: 0.02}, {time: 1, x: 0, y: 0}]\n";
  }
  text += "    events:\n      - {time: 0.25, name: Step}\n      - {time: 0.75, name: Attack}\n";
  return text;
}

// Stands in for the art: the sprite carries just the address asked for, so the rig can be read
// without an atlas on disk.
std::shared_ptr<const Engine::Sprite> Placeholder(std::string_view address, void*) {
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->address = std::string(address);
  return sprite;
}

// With only animation switched on, AssembleWorld adds the skeleton and effects systems, so the
// frames timed here include no drawing, sound or physics.
std::unique_ptr<Engine::World> MakeWorld() {
  auto world = std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep());
  WorldSystems systems;
  systems.animation = true;
  AssembleWorld(*world, std::move(systems));
  return world;
}

void CountAllocations(benchmark::State& state, Engine::World& world) {
  for (int i = 0; i < 120; ++i) world.Frame();  // warm-up: every list at its size
  // The count is cleared before the gate opens, and the gate closes before the counters are filled
  // in, as that may itself allocate.
  g_allocations = 0;
  g_counting = true;
  for (auto _ : state) world.Frame();
  g_counting = false;
  const double perFrame = static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
  state.counters["allocations/frame"] = perFrame;
  // A single allocation in the whole timed run is enough to fail it, since the average is then
  // above zero.
  if (perFrame > 0) state.SkipWithError("skeletons or particles allocate every frame");
}

void SkeletonsOfTwentyBones(benchmark::State& state) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(TwentyBoneRig(), "bench.skeleton.yaml", errors);
  auto data = document ? Engine::SkeletonData::Read(*document, "Assets/Bench.skeleton", errors, &Placeholder, nullptr)
                       : nullptr;
  if (!data) {
    state.SkipWithError(errors.Empty() ? "no rig" : errors.Messages()[0].c_str());
    return;
  }
  auto world = MakeWorld();
  int events = 0;
  Engine::Entity& crowd = world->CreateEntity("Crowd");
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
    auto& skeleton = crowd.CreateChild("Walker").AddComponent<Engine::SkeletonAnimation>();
    // The rig is read once and the same data is given to each walker.
    skeleton.SetSkeletonData(data);
    skeleton.AddListener(skeleton, [&events](const Engine::AnimationNotice& n) {
      events += n.kind == Engine::AnimationNotice::Kind::Event ? 1 : 0;
    });
    auto entry = skeleton.SetAnimation(0, "walk", true);
    // Speeds run from 1.0 for the first walker to 1.298 for the last of 150, so their events drift
    // apart instead of landing on the same frames.
    entry.SetTimeScale(1.0f + 0.002f * static_cast<float>(i));  // out of step, as a crowd is
  }
  CountAllocations(state, *world);
  // Events from the warm-up count too; this proves that the walkers really played.
  if (events == 0) state.SkipWithError("no event was sent");
}
BENCHMARK(SkeletonsOfTwentyBones)->Arg(150)->Unit(benchmark::kMicrosecond);

void TwoThousandParticles(benchmark::State& state) {
  auto world = MakeWorld();
  Engine::Entity& field = world->CreateEntity("Field");
  std::vector<Engine::ParticleSystem*> systems;
  for (int i = 0; i < 10; ++i) {
    auto& system = field.CreateChild("Embers").AddComponent<Engine::ParticleSystem>();
    system.looping = true;
    system.duration = 1;
    // Let out faster than they die, so that each system stays full: 10 × 205 alive.
    system.maxParticles = 205;
    system.rate = 600;
    system.lifetime = {2, 2};
    system.speed = {0.5f, 1.5f};
    system.gravity = {0, -1};
    system.damping = 0.5f;
    system.spin = {-90, 90};
    system.shape = Engine::ParticleShape::Cone;
    // Odd systems simulate in world space and even ones in local space, so both are measured.
    system.simulationSpace = i % 2 ? Engine::SimulationSpace::World : Engine::SimulationSpace::Local;
    system.Play();
    systems.push_back(&system);
  }
  CountAllocations(state, *world);
  int live = 0;
  for (auto* system : systems) live += system->ParticleCount();
  state.counters["particles"] = live;
  // Full systems give 2,050, so the check allows for 50 missing.
  if (live < 2000) state.SkipWithError("fewer than 2,000 particles live");
}
BENCHMARK(TwoThousandParticles)->Unit(benchmark::kMicrosecond);

}  // namespace
