// The frame loop's own cost: many updating components, many routines waiting a frame.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace {

// The update is one addition, so the time measured is mostly the cost of reaching each component.
class Spinner : public Engine::Component {
 public:
  float angle = 0;

 protected:
  void OnUpdate() override { angle += GetWorld().Time().DeltaTime(); }
};

std::unique_ptr<Engine::World> MakeWorld() {
  auto options = Engine::WorldOptions::FixedStep();
  return std::make_unique<Engine::World>(std::move(options));
}

void TenThousandUpdatingComponents(benchmark::State& state) {
  auto world = MakeWorld();
  Engine::Entity& root = world->CreateEntity("Swarm");
  for (int i = 0; i < 10000; ++i) root.CreateChild("Enemy").AddComponent<Spinner>();
  // Run before timing, so whatever the components need on their first frame is not charged to the
  // steady state.
  world->Frame();
  for (auto _ : state) world->Frame();
}
BENCHMARK(TenThousandUpdatingComponents)->Unit(benchmark::kMillisecond);

// Adds nothing of its own; it is there to own a routine.
class Waiter : public Engine::Component {};

// Counts after the wait, so merely starting the routine adds nothing. It writes through the
// pointer on every resume, so the counter must outlive the last frame run.
Engine::Routine WaitForever(int* resumes) {
  for (;;) {
    co_await Engine::WaitNextFrame();
    ++*resumes;
  }
}

void TenThousandRoutinesWaitingAFrame(benchmark::State& state) {
  auto world = MakeWorld();
  int resumes = 0;
  Engine::Entity& root = world->CreateEntity("Crowd");
  for (int i = 0; i < 10000; ++i) {
    auto& waiter = root.CreateChild("Waiter").AddComponent<Waiter>();
    waiter.StartRoutine(WaitForever(&resumes));
  }
  world->Frame();
  // Drops what the warm-up frame counted, so the check below can expect exactly one resume per
  // routine per timed frame: 300 frames must give 3,000,000.
  resumes = 0;
  for (auto _ : state) world->Frame();
  if (resumes != 10000 * static_cast<int>(state.iterations())) state.SkipWithError("not every routine resumed");
}
BENCHMARK(TenThousandRoutinesWaitingAFrame)->Unit(benchmark::kMillisecond);

void EmptyFrame(benchmark::State& state) {
  auto world = MakeWorld();
  for (auto _ : state) world->Frame();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
