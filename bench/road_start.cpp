// Cold start of the game as the program makes it (bench/support/program.h): a fresh world, the boot scene
// loaded, and frames run until the start view is drawn; and on until the town is drawn after the start
// button (agreement ticked in an earlier run). Each ends when the device has finished the last frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/program.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"
#include "game/views/start_view.h"

namespace {

void ColdStartToTheStartView(benchmark::State& state) {
  for (auto _ : state) {
    const auto data = Bench::DataFolder();
    auto world = Bench::StartProgram({.data = data, .input = {}, .draw = true});
    // The view is pushed in one frame and drawn in the next.
    while (!Bench::StartView()) world->Frame();
    world->Frame();
    world->GetSystem<Engine::Renderer>()->WaitForDrawing();
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStartToTheStartView)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void ColdStartToTheTown(benchmark::State& state) {
  for (auto _ : state) {
    const auto data = Bench::DataFolder();
    Bench::SaveAgreement(data);
    auto world = Bench::StartProgram({.data = data, .input = {}, .draw = true});
    if (!Bench::EnterTown(*world)) state.SkipWithError("the town did not come");
    world->GetSystem<Engine::Renderer>()->WaitForDrawing();
    state.PauseTiming();
    world.reset();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStartToTheTown)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
