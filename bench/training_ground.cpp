// The training ground as a player crosses it: a frame simulated without drawing while the hero walks up
// and down its road (culling, the bandits' behaviour, the straw targets, physics and skeletons), and the
// headless program's real-time multiple over the same walk. Run pinned to one core (scripts/bench does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "bench/support/program.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"

namespace {

using Managers::GameEntry;
constexpr const char* kTraining = "Assets/Scenes/Parts/Part0/Training.scene";

bool InTraining() {
  auto* scenes = GameEntry::Scene();
  return scenes && !scenes->IsLoading() && scenes->CurrentScene() && scenes->CurrentScene()->Name() == kTraining &&
         Managers::GameManager::HasInstance() && Managers::GameManager::Current()->Player();
}

/// Boots into the town, then into the training ground by its waypoint, as a portal does.
std::unique_ptr<Engine::World> EnterTraining(const std::filesystem::path& data, bool draw) {
  Bench::SaveAgreement(data);
  auto world = Bench::StartProgram({.data = data, .input = {}, .draw = draw});
  if (!Bench::EnterTown(*world)) return nullptr;
  Managers::GameManager::Current()->Teleport(201);
  for (int frame = 0; !InTraining(); ++frame) {
    if (frame > 600) return nullptr;
    world->Frame();
  }
  return world;
}

/// The stick held up for three seconds, then down for three: the hero walks the road to and fro.
glm::vec2 Stick(int frame) { return (frame / 180) % 2 == 0 ? glm::vec2(0, 1) : glm::vec2(0, -1); }

void TrainingGroundFrameWithTheHeroWalking(benchmark::State& state) {
  const auto data = Bench::DataFolder();
  auto world = EnterTraining(data, false);
  if (!world) {
    state.SkipWithError("the training ground did not come");
    return;
  }
  int frame = 0;
  for (; frame < 120; ++frame) {
    Managers::GameManager::Current()->SetMovement(Stick(frame));
    world->Frame();
  }
  Engine::Entity& hero = Managers::GameManager::Current()->Player()->GetEntity();
  double walked = 0;
  for (auto _ : state) {
    const glm::vec3 before = hero.Position();
    Managers::GameManager::Current()->SetMovement(Stick(frame++));
    world->Frame();
    walked += glm::distance(before, hero.Position());
  }
  // The hero's walk per simulated second, to show that it walks.
  state.counters["walkedPerSecond"] = walked / (static_cast<double>(state.iterations()) / 60.0);
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(TrainingGroundFrameWithTheHeroWalking)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// Game seconds per wall-clock second of a headless run (`--no-draw`) of 60 s in the training ground.
constexpr int kWalkFrames = 3600;

void TrainingGroundRealTimeMultiple(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto data = Bench::DataFolder();
    auto world = EnterTraining(data, false);
    if (!world) {
      state.SkipWithError("the training ground did not come");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int frame = 0; frame < kWalkFrames; ++frame) {
      Managers::GameManager::Current()->SetMovement(Stick(frame));
      world->Frame();
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    gameSeconds += kWalkFrames / 60.0;
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
  if (wallSeconds > 0) {
    state.counters["realTimeMultiple"] = gameSeconds / wallSeconds;
    state.counters["cpuTimeMultiple"] = gameSeconds / cpuSeconds;
  }
}
BENCHMARK(TrainingGroundRealTimeMultiple)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace
