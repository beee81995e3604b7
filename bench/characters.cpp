// A crowd of 150 characters (the hero, bandits and straw targets from their templates) living through
// frames: their attributes change (a timed share comes and goes, blows and heals), their movement states
// flip between walking and standing (announced to every character, each model starting its loop), with
// and without the rest of the frame around them. Goal: the characters' own work under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "world_assembly.h"

namespace {

using Characters::Character;
using Characters::MovementStates;

struct Crowd {
  explicit Crowd(int count) : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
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
      entity.SetPosition({static_cast<float>(i % 15) * 1.2f, static_cast<float>(i / 15) * 1.2f, 0});
      characters.push_back(entity.GetComponent<Character>());
    }
    world->Frame();
  }

  /// What a busy frame asks of each character.
  void Live() {
    const bool walk = (++frame & 1) != 0;
    for (Character* character : characters) {
      auto& attributes = character->Attributes();
      attributes.AttackPower().BonusMap.AddOrUpdateValue("bench-buff", walk ? 5.0f : 0.0f);
      character->DeductHealth(1, false, true);
      character->RestoreHealth(1, false);
      character->MovementState()->ChangeState(walk ? MovementStates::Walking : MovementStates::Idle);
      benchmark::DoNotOptimize(attributes.MoveSpeed().Float());
    }
  }

  std::unique_ptr<Engine::World> world;
  std::vector<Character*> characters;
  int frame = 0;
};

void CharactersLiveAFrame(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.Live();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CharactersLiveAFrame)->Arg(150)->Unit(benchmark::kMillisecond);

void FrameOfTheCharacters(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    crowd.Live();
    crowd.world->Frame();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FrameOfTheCharacters)->Arg(1)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
