// Aiming in a crowd: 150 characters (the hero among bandits and straw targets, 1.2 apart) where every
// bandit hunts the hero each frame through the shared nearest-target search, and the search itself from
// the hero's place among 149 enemies. Goal: the search allocates nothing and a frame of 75 hunters stays
// a small part of the characters' frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "game/characters/abilities/ability_aim.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/combat/attack_helper.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/tools/layer_helper.h"
#include "world_assembly.h"

namespace {

using Characters::Character;

struct Crowd {
  Crowd(int count, bool hunting) : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
    RegisterAllTypes();
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.physics = true;
    systems.animation = true;
    AssembleWorld(*world, std::move(systems));
    world->GetSystem<Engine::Physics>()->SetGravity({0, 0});
    world->CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    world->CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
    auto& catalogue = *world->GetSystem<Engine::AssetCatalogue>();
    const char* kinds[] = {"Assets/Arts/Characters/Prefabs/Bandit.prefab",
                           "Assets/Arts/Characters/Prefabs/StrawTarget.prefab"};
    for (int i = 0; i < count; ++i) {
      const char* address = i == 0 ? "Assets/Arts/Characters/Prefabs/Hero.prefab" : kinds[i % 2];
      Engine::Entity& entity = catalogue.InstantiateNow(address);
      // The hero in the middle of the crowd.
      const int place = (i + count / 2) % count;
      entity.SetPosition({static_cast<float>(place % 15) * 1.2f, static_cast<float>(place / 15) * 1.2f, 0});
      auto* character = entity.GetComponent<Character>();
      characters.push_back(character);
      if (auto* aim = character->FindAbility<Characters::AbilityAim>(); aim && i > 0) aim->SetEnabled(hunting);
    }
    // The hero only looks: its arrows would thin the crowd.
    characters[0]->GetComponent<Characters::PlayerAI>()->SetEnabled(false);
    world->Frame();
  }

  std::unique_ptr<Engine::World> world;
  std::vector<Character*> characters;
};

void FindTargetInACrowd(benchmark::State& state) {
  Crowd crowd(150, false);
  const glm::vec3 from = crowd.characters[0]->GetEntity().Position();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        Characters::AttackHelper::FindTarget(*crowd.world, from, 6, Tools::Helpers::LayerHelper::LayerEnemies));
  }
}
BENCHMARK(FindTargetInACrowd)->Unit(benchmark::kMicrosecond);

void FrameOfACrowd(benchmark::State& state) {
  Crowd crowd(150, state.range(0) != 0);
  for (auto _ : state) crowd.world->Frame();
  state.SetLabel(state.range(0) ? "75 bandits hunting the hero" : "nobody aiming");
}
BENCHMARK(FrameOfACrowd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
