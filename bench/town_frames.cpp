// The town as a player stands in it: a frame drawn offscreen and waited for until the device has finished
// it, and the road from the start view into the town simulated with and without drawing. Run pinned to one
// core (scripts/bench does) for the figures a phone's single busy core would see.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "bench/support/program.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/input_script.h"

namespace {

void TownFrameDrawnAndFinished(benchmark::State& state) {
  const auto data = Bench::DataFolder();
  Bench::SaveAgreement(data);
  auto world = Bench::StartProgram({.data = data, .input = {}, .draw = true});
  if (!Bench::EnterTown(*world)) state.SkipWithError("the town did not come");
  auto& renderer = *world->GetSystem<Engine::Renderer>();
  for (int i = 0; i < 30; ++i) world->Frame();
  renderer.WaitForDrawing();
  for (auto _ : state) {
    world->Frame();
    renderer.WaitForDrawing();
  }
  state.counters["drawables"] = renderer.Stats().drawables;
  state.counters["batches"] = renderer.Stats().batches;
  state.counters["vertices"] = renderer.Stats().vertices;
  world.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(TownFrameDrawnAndFinished)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// docs/input/start_to_town.input, as `moxia --headless --frames 420 --fixed-dt 0.0166 --input ...` plays it
// from a first run; `drawn:0` is `--no-draw`. The figure is game seconds per wall-clock second.
constexpr const char* kRoadScript =
    "2.5 tap 540 1410\n"
    "3.0 tap 173 1585\n"
    "3.5 tap 540 1410\n";
constexpr int kRoadFrames = 420;

void RoadIntoTheTown(benchmark::State& state) {
  const bool drawn = state.range(0) != 0;
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto data = Bench::DataFolder();
    auto world = Bench::StartProgram({.data = data, .input = kRoadScript, .draw = drawn});
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    for (int frame = 0; frame < kRoadFrames; ++frame) world->Frame();
    world->GetSystem<Engine::Renderer>()->WaitForDrawing();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    gameSeconds += kRoadFrames / 60.0;
    state.PauseTiming();
    if (!Bench::InTown()) state.SkipWithError("the road did not reach the town");
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
  state.counters["realTimeMultiple"] = gameSeconds / wallSeconds;
  // The same by the time of the process's threads, which a machine busy with other work does not inflate.
  state.counters["cpuTimeMultiple"] = gameSeconds / cpuSeconds;
  state.counters["frameMicroseconds"] = wallSeconds / (static_cast<double>(state.iterations()) * kRoadFrames) * 1e6;
}
BENCHMARK(RoadIntoTheTown)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
