// 400 of the hero's arrows in flight through an arena of 150 bandits and walls: each frame every arrow
// casts its one ray, sorts the hits into enemies and the rest, asks its kind about each, and bounces off
// the walls (the arrows pierce and bounce without end, so that they stay in flight and none is made or
// destroyed; the bandits are invincible, so that a hit ends at their attackable). Printed beside the same 400 rays cast
// through our physics layer alone, and with the count of allocations made per frame in flight, which must be none.
// Goal: the arrows' frame under 0.25 ms. Run it on one core: taskset -c 2 build/release/bench/bench_bullets
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "bench/support/program.h"
#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/tools/layer_helper.h"
#include "world_assembly.h"

namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Tools::Helpers::LayerHelper;

constexpr int kArrows = 400;
constexpr int kBandits = 150;
constexpr float kHalf = 20;
constexpr float kSpeed = 12;

/// An arrow whose frame the benchmark runs by hand.
class BenchArrow final : public Characters::BulletNormal {
 public:
  void Fly() { OnUpdate(); }
};

struct HeroLayers final : Characters::IBulletLayers {
  int AttackLayer() const override { return LayerHelper::LayerEnemies; }
  int ImpassableLayer() const override { return LayerHelper::LayerObstacles; }
};

struct Arena {
  Arena() : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
    RegisterAllTypes();
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.physics = true;
    systems.animation = true;
    AssembleWorld(*world, std::move(systems));
    auto& physics = *world->GetSystem<Engine::Physics>();
    physics.SetGravity({0, 0});
    world->CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    world->CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
    auto& catalogue = *world->GetSystem<Engine::AssetCatalogue>();
    std::mt19937 random(26);
    std::uniform_real_distribution<float> inside(-kHalf + 2, kHalf - 2);
    std::uniform_real_distribution<float> unit(-1, 1);
    const auto wall = [&](glm::vec2 center, glm::vec2 size) {
      Engine::Entity& entity = world->CreateEntity("Wall");
      entity.SetLayer(LayerHelper::GetLayerBit(LayerHelper::LayerObstacles));
      entity.SetPosition({center.x, center.y, 0});
      auto& body = entity.AddComponent<Engine::RigidBody>();
      body.bodyType = Engine::BodyType::Static;
      body.Refresh();
      auto& box = entity.AddComponent<Engine::BoxCollider>();
      box.size = size;
      box.Refresh();
    };
    wall({0, -kHalf}, {2 * kHalf, 1});
    wall({0, kHalf}, {2 * kHalf, 1});
    wall({-kHalf, 0}, {1, 2 * kHalf});
    wall({kHalf, 0}, {1, 2 * kHalf});
    for (int i = 0; i < 12; ++i) wall({inside(random), inside(random)}, {0.5f + 3 * std::abs(unit(random)), 0.5f});
    for (int i = 0; i < kBandits; ++i) {
      Engine::Entity& bandit = catalogue.InstantiateNow("Assets/Arts/Characters/Prefabs/Bandit.prefab");
      bandit.SetPosition({inside(random), inside(random), 0});
      // Each hit still reaches the bandit's attackable, which turns it away: what a bandit does when hurt
      // (its number, its flinch, its death) is the bandit's frame, not the arrows'.
      bandit.GetComponent<Characters::Character>()->Attributes().Invincible().BasicMap.AddOrUpdateValue(
          "ATTR_KEY_BASIC", 1);
    }
    hero = catalogue.InstantiateNow("Assets/Arts/Characters/Prefabs/Hero.prefab").GetComponent<Characters::Character>();
    // Arrows that pierce and bounce for ever stay in flight.
    auto& attrs = hero->Attributes();
    attrs.PiercingShot().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1);
    attrs.BouncyWall().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1e9f);
    world->Frame();
    for (int i = 0; i < kArrows; ++i) {
      Engine::Entity& entity = world->CreateEntity("Arrow");
      entity.SetLayer(LayerHelper::GetLayerBit(LayerHelper::LayerBullets));
      auto& body = entity.AddComponent<Engine::RigidBody>();
      body.bodyType = Engine::BodyType::Kinematic;
      body.gravityScale = 0;
      body.Refresh();
      auto& arrow = entity.AddComponent<BenchArrow>();
      arrow.Args().Speed = kSpeed;
      arrow.Args().Range = 1e6f;
      arrow.Initialize(*hero, &layers);
      arrow.UpdatePosition({inside(random), inside(random), 0});
      arrow.Shoot(180 * unit(random));
      // The benchmark flies them; the frame loop leaves them alone.
      arrow.SetEnabled(false);
      arrows.push_back(&arrow);
    }
    world->Frame();
  }

  std::unique_ptr<Engine::World> world;
  Characters::Character* hero = nullptr;
  HeroLayers layers;
  std::vector<BenchArrow*> arrows;
};

double arrowsMicros = 0;
double raysMicros = 0;

void ArrowsFlyAFrame(benchmark::State& state) {
  Arena arena;
  for (int i = 0; i < 60; ++i) {
    for (BenchArrow* arrow : arena.arrows) arrow->Fly();
  }
  const long long before = allocations.load();
  for (auto _ : state) {
    for (BenchArrow* arrow : arena.arrows) arrow->Fly();
  }
  const double perFrame = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["allocations/frame"] = perFrame;
  if (perFrame > 0) state.SkipWithError("arrows in flight allocate");
}
BENCHMARK(ArrowsFlyAFrame)->Unit(benchmark::kMicrosecond);

/// The same rays, cast through our physics layer with nothing decided about their hits.
void RawRaysAFrame(benchmark::State& state) {
  Arena arena;
  auto& physics = *arena.world->GetSystem<Engine::Physics>();
  std::vector<glm::vec2> from;
  std::vector<glm::vec2> direction;
  for (BenchArrow* arrow : arena.arrows) {
    const glm::vec3 at = arrow->GetEntity().Position();
    from.push_back({at.x, at.y});
    direction.push_back(arrow->Args().Direction);
  }
  std::array<Engine::RaycastHit, 8> hits;
  const float length = kSpeed / 60.0f;
  const auto mask = static_cast<Engine::LayerMask>(LayerHelper::LayerEnemies | LayerHelper::LayerObstacles |
                                                   LayerHelper::LayerObjects);
  for (auto _ : state) {
    for (size_t i = 0; i < from.size(); ++i) {
      benchmark::DoNotOptimize(physics.Raycast(from[i], direction[i], length, mask, hits));
    }
  }
}
BENCHMARK(RawRaysAFrame)->Unit(benchmark::kMicrosecond);

class Reporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median stands for them; a single run stands for itself.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      if (run.run_name.function_name == "ArrowsFlyAFrame") arrowsMicros = run.GetAdjustedRealTime();
      if (run.run_name.function_name == "RawRaysAFrame") raysMicros = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (arrowsMicros > 0 && raysMicros > 0) {
      std::printf("bullets: 400 arrows a frame %.1f us (target under 250 us), their raw rays %.1f us, ratio %.2f\n",
                  arrowsMicros, raysMicros, arrowsMicros / raysMicros);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return Bench::RunBenchmarks(argc, argv, &reporter);
}
