// A crowd of 150 characters (the hero, bandits and straw targets from their templates) living through
// frames: their attributes change (a timed share comes and goes, blows and heals), their movement states
// flip between walking and standing (announced to every character, each model starting its loop), with
// and without the rest of the frame around them. Goal: the characters' own work under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/crowd.h"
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

/// The crowd after its first frame.
struct Crowd : Bench::Crowd {
  explicit Crowd(int count) : Bench::Crowd(count) { world->Frame(); }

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
