// Resident memory of a headless run standing in the town: after 600 frames and after 3,600 (a minute at 60
// frames a second). Every frame is drawn, as `moxia --headless` draws them; a device queue that is never
// flushed shows as growth between the two. Alone in its program, so that no other benchmark's memory counts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/program.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace {

void TownResidentMemory(benchmark::State& state) {
  constexpr double kMegabyte = 1024.0 * 1024.0;
  for (auto _ : state) {
    const auto data = Bench::DataFolder();
    Bench::SaveAgreement(data);
    auto world = Bench::StartProgram({.data = data, .input = {}, .draw = true});
    if (!Bench::EnterTown(*world)) state.SkipWithError("the town did not come");
    for (int frame = 0; frame < 600; ++frame) world->Frame();
    const double after600 = Bench::ResidentBytes();
    for (int frame = 600; frame < 3600; ++frame) world->Frame();
    const double after3600 = Bench::ResidentBytes();
    state.counters["residentMB600"] = after600 / kMegabyte;
    state.counters["residentMB3600"] = after3600 / kMegabyte;
    state.counters["growthMB"] = (after3600 - after600) / kMegabyte;
    world.reset();
    std::filesystem::remove_all(data);
  }
}
BENCHMARK(TownResidentMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
