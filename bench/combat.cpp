// Aiming in a crowd: 150 characters (the hero among bandits and straw targets, 1.2 apart) where every
// bandit hunts the hero each frame through the shared nearest-target search, and the search itself from
// the hero's place among 149 enemies. Goal: the search allocates nothing and a frame of 75 hunters stays
// a small part of the characters' frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/crowd.h"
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

/// The crowd with the hero in its middle, the others hunting it or not, after its first frame.
struct Crowd : Bench::Crowd {
  Crowd(int count, bool hunting) : Bench::Crowd(count, [count](int i) { return (i + count / 2) % count; }) {
    for (std::size_t i = 1; i < characters.size(); ++i) {
      if (auto* aim = characters[i]->FindAbility<Characters::AbilityAim>()) aim->SetEnabled(hunting);
    }
    // The hero only looks: its arrows would thin the crowd.
    characters[0]->GetComponent<Characters::PlayerAI>()->SetEnabled(false);
    world->Frame();
  }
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
