// The busiest fight: the hero and 150 enemies of every ordinary family on a walled field with its navigation
// mesh, each with its behaviour tree and its path finder, hunting, chasing and attacking the hero, while 400
// of the hero's arrows fly (they pierce and bounce for ever, so that the count stays). Measured: a whole
// frame simulated without drawing (goal under 0.55 ms, a thirtieth of a 60 Hz frame), and the frame's draw
// list (goal under 0.5 ms). The hero cannot die: the fight goes on as long as the benchmark runs.
// Run it on one core: taskset -c 2 build/release/bench/bench_busiest_fight
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/program.h"
#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/tools/layer_helper.h"
#include "game/progression/games/game_manager.h"
#include "world_assembly.h"

namespace {

using Tools::Helpers::LayerHelper;

constexpr int kEnemies = 150;
constexpr int kArrows = 400;
constexpr float kHalf = 20;

const char* const kFamilies[] = {"StrawSpearman", "StrawBowman", "StoneThrower", "BanditChief", "VineDryad",
                                 "Shaman",        "Wolf",        "Guard",        "Archer",      "Marksman",
                                 "Ninja",         "HammerMan",   "FlowerDemon",  "WolfKing"};

struct HeroLayers final : Characters::IBulletLayers {
  int AttackLayer() const override { return LayerHelper::LayerEnemies; }
  int ImpassableLayer() const override { return LayerHelper::LayerObstacles; }
};

struct Fight {
  explicit Fight(bool draw) : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
    RegisterAllTypes();
    WorldSystems systems = draw ? WorldSystems::Offscreen(MOXIA_BAKED_DIR) : WorldSystems{};
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.physics = true;
    systems.animation = true;
    systems.behaviour = true;
    systems.navigation = Engine::NavigationOptions{std::filesystem::temp_directory_path() / "moxia-bench-nav"};
    AssembleWorld(*world, std::move(systems));
    world->GetSystem<Engine::Physics>()->SetGravity({0, 0});
    world->CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    world->CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
    auto& catalogue = *world->GetSystem<Engine::AssetCatalogue>();
    std::mt19937 random(31);
    std::uniform_real_distribution<float> inside(-kHalf + 2, kHalf - 2);
    std::uniform_real_distribution<float> unit(-1, 1);
    world->Build([&] {
      auto& surface = world->CreateEntity("Walkable").AddComponent<Engine::NavigationSurface>();
      surface.size = {2 * kHalf, 2 * kHalf};
      surface.agents = {{0, 0.25f}};
      const auto wall = [&](glm::vec2 center, glm::vec2 size) {
        Engine::Entity& entity = world->CreateEntity("Wall");
        entity.SetLayer(LayerHelper::GetLayerBit(LayerHelper::LayerObstacles));
        entity.SetPosition({center, 0});
        entity.AddComponent<Engine::BoxCollider>().size = size;
      };
      wall({0, -kHalf}, {2 * kHalf, 1});
      wall({0, kHalf}, {2 * kHalf, 1});
      wall({-kHalf, 0}, {1, 2 * kHalf});
      wall({kHalf, 0}, {1, 2 * kHalf});
      for (int i = 0; i < 12; ++i) wall({inside(random), inside(random)}, {0.5f + 3 * std::abs(unit(random)), 0.5f});
    });
    Engine::Entity& game = world->CreateEntity("Game");
    game.SetActive(false);
    game.AddComponent<Managers::GameManager>().characterPrefab =
        Engine::AssetRef<Engine::Template>("Assets/Arts/Characters/Prefabs/Hero.prefab");
    game.SetActive(true);
    if (draw) {
      auto& camera = world->CreateEntity("Camera");
      camera.SetPosition({0, 0, -10});
      camera.AddComponent<Engine::Camera>().orthographicSize = 7.4f;
    }
    world->Frame();
    hero = Managers::GameManager::Current()->Player();
    hero->GetComponent<Characters::PlayerAI>()->SetEnabled(false);
    auto& attrs = hero->Attributes();
    attrs.MaxHealth().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1e9f);
    attrs.InitVariables();
    attrs.PiercingShot().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1);
    attrs.BouncyWall().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1e9f);
    // The enemies stand round the hero, at all distances, so that some wander, some chase and some strike.
    for (int i = 0; i < kEnemies; ++i) {
      world->Build([&] {
        Engine::Entity& enemy = catalogue.InstantiateNow(std::string("Assets/Arts/Characters/Prefabs/Enemies/") +
                                                         kFamilies[i % std::size(kFamilies)] + ".prefab");
        enemy.SetPosition({inside(random), inside(random), 0});
      });
    }
    for (int i = 0; i < kArrows; ++i) {
      Engine::Entity& entity = catalogue.InstantiateNow("Assets/Arts/Characters/Prefabs/Bullets/Arrow.prefab");
      auto& arrow = *entity.GetComponent<Characters::Bullet>();
      arrow.Args().Speed = 12;
      arrow.Args().Range = 1e6f;
      arrow.Initialize(*hero, &layers);
      arrow.Args().AttackLayer = 0;  // they fly through the crowd: the fight stays as busy as it began
      arrow.UpdatePosition({inside(random), inside(random), 0});
      arrow.Shoot(180 * unit(random));
    }
    // A few seconds in, the fight has found its pace: paths asked for, trees in every branch.
    for (int i = 0; i < 180; ++i) world->Frame();
  }

  std::unique_ptr<Engine::World> world;
  Characters::Character* hero = nullptr;
  HeroLayers layers;
};

double frameMicros = 0;
double drawListMicros = 0;

void FrameOfTheBusiestFight(benchmark::State& state) {
  Engine::Log::SetConsoleShowsInfo(false);
  Fight fight(false);
  for (auto _ : state) fight.world->Frame();
}
BENCHMARK(FrameOfTheBusiestFight)->Unit(benchmark::kMicrosecond);

void DrawListOfTheBusiestFight(benchmark::State& state) {
  Engine::Log::SetConsoleShowsInfo(false);
  Fight fight(true);
  auto& renderer = *fight.world->GetSystem<Engine::Renderer>();
  for (auto _ : state) benchmark::DoNotOptimize(&renderer.BuildDrawList(*fight.world));
}
BENCHMARK(DrawListOfTheBusiestFight)->Unit(benchmark::kMicrosecond);

class Reporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // The median when the runs are repeated, else the one run.
    for (const Run& run : runs) {
      const bool wanted = run.run_type == Run::RT_Iteration ? run.repetitions <= 1 : run.aggregate_name == "median";
      if (!wanted) continue;
      if (run.run_name.function_name == "FrameOfTheBusiestFight") frameMicros = run.GetAdjustedRealTime();
      if (run.run_name.function_name == "DrawListOfTheBusiestFight") drawListMicros = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("busiest fight: a frame %.1f us (target under 550 us), its draw list %.1f us (target under 500 us)\n",
                frameMicros, drawListMicros);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reporter reporter;
  return Bench::RunBenchmarks(argc, argv, &reporter);
}
