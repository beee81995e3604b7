// A busy frame: 2,000 sprites and 200 text labels at 540 × 960, drawn offscreen by Mesa.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_renderer.h"
#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

namespace {

// The world owns everything here; `renderer` is a plain pointer to one of its systems and is good
// only while `world` lives.
struct BusyScene {
  std::unique_ptr<Engine::World> world;
  Engine::Renderer* renderer = nullptr;

  /// `scale` shrinks the sprites: at 1 each is its full 48 to 160 pixels and the frame is painted ~45 times
  /// over; at 0.3 it is painted ~4 times, nearer what a busy fight shows (bullets, coins, sparks).
  BusyScene(int sprites, int labels, float scale = 1) {
    Engine::Log::SetConsoleShowsInfo(false);
    auto options = Engine::WorldOptions::FixedStep();
    world = std::make_unique<Engine::World>(std::move(options));
    AssembleWorld(*world, WorldSystems::Offscreen(MOXIA_BAKED_DIR));
    renderer = world->GetSystem<Engine::Renderer>();
    const char* names[] = {"Coin", "Hero", "Lantern", "Pine"};
    auto& camera = world->CreateEntity("Camera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().orthographicSize = 4.8f;
    for (int i = 0; i < sprites; ++i) {
      auto& e = world->CreateEntity("Sprite");
      // Lays the sprites out in rows of 50, with 40 rows for 2,000. The row comes from the integer
      // division i / 50, done before the cast: sprite 1234 is column 34, row 24, which puts it at
      // x = 0.9, y = 0.9.
      e.SetPosition(
          {-2.5f + 5.0f * static_cast<float>(i % 50) / 50, -4.5f + 9.0f * static_cast<float>(i / 50) / 40, 0});
      e.SetLocalScale({scale, scale, 1});
      auto& s = e.AddComponent<Engine::SpriteRenderer>();
      // Neighbours cycle through four pictures while the order below cycles through seven values.
      // As 4 and 7 share no factor, all 28 pairings occur, so the draw list has real sorting to
      // do.
      s.sprite = renderer->GetSprite(std::string("Assets/Arts/Demo/") + names[i % 4]);
      s.sortingLayer = Engine::SortingLayer::Named("Objects");
      s.orderInLayer = i % 7;
      s.flipX = i % 3 == 0;
    }
    const char* texts[] = {"侠客", "铜钱不足", "翡翠 ×12", "请先阅读", "江湖之旅", "伤害 1280"};
    for (int i = 0; i < labels; ++i) {
      auto& e = world->CreateEntity("Label");
      // Ten labels to a row and 20 rows for 200: label 57 is column 7, row 5, at x = 0.96, y =
      // -2.2.
      e.SetPosition(
          {-2.4f + 4.8f * static_cast<float>(i % 10) / 10, -4.4f + 8.8f * static_cast<float>(i / 10) / 20, 0});
      auto& t = e.AddComponent<Engine::TextRenderer>();
      t.text = texts[i % 6];
      t.fontSize = 24;
      t.sortingLayer = Engine::SortingLayer::Named("Foreground");
    }
    world->Frame();  // glyphs rasterised, atlases uploaded
  }
};

void BuildDrawList(benchmark::State& state) {
  BusyScene scene(2000, 200);
  // No frame runs inside the loop, so this times the building of the list without the rest of the
  // frame. The address is taken to hand the result over without copying it.
  for (auto _ : state) benchmark::DoNotOptimize(&scene.renderer->BuildDrawList(*scene.world));
  // Read after the loop, so the counters describe one list and not the total of all passes.
  state.counters["batches"] = scene.renderer->Stats().batches;
  state.counters["vertices"] = scene.renderer->Stats().vertices;
}
BENCHMARK(BuildDrawList)->Unit(benchmark::kMillisecond);

// The whole frame, waited for until the device has drawn it, in the time of all the process's threads.
void WholeFrameDrawn(benchmark::State& state) {
  // Benchmark arguments are whole numbers, so the scale travels as a percentage: 30 becomes 0.3.
  BusyScene scene(2000, 200, static_cast<float>(state.range(0)) / 100);
  for (auto _ : state) {
    scene.world->Frame();
    scene.renderer->WaitForDrawing();
  }
}
BENCHMARK(WholeFrameDrawn)
    ->Arg(30)
    ->Arg(100)
    ->ArgName("spriteScalePercent")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void WholeFrameWithFullReadback(benchmark::State& state) {
  // The same scale as the 30 percent case of WholeFrameDrawn, so the two can be set side by side
  // to see what reading the pixels adds.
  BusyScene scene(2000, 200, 0.3f);
  for (auto _ : state) {
    scene.world->Frame();
    benchmark::DoNotOptimize(scene.renderer->ReadPixels());
  }
}
BENCHMARK(WholeFrameWithFullReadback)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// A fan of 362 vertices rebuilt and listed every frame.
void MeshFanRebuilt(benchmark::State& state) {
  // No sprites and no labels, which leaves the fan as the only thing added to be listed.
  BusyScene scene(0, 0);
  auto& fan = scene.world->CreateEntity("Fan").AddComponent<Engine::MeshRenderer>();
  for (auto _ : state) {
    Engine::Mesh& mesh = fan.mesh;
    mesh.Clear();
    // The centre must go in first: every triangle below names it as index 0, and rim point i
    // therefore has index i + 1.
    mesh.vertices.push_back({0, 0, 0});
    // Runs to 360 inclusive, so the last rim point falls on the first and closes the circle: 1 +
    // 361 vertices and 360 triangles.
    for (int i = 0; i <= 360; ++i) {
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180;
      mesh.vertices.push_back({std::cos(a), std::sin(a), 0});
      // Joins the centre, the previous rim point and the one just added. Step 0 has no previous
      // point and is skipped; step 1 gives {0, 1, 2} and step 360 gives {0, 360, 361}, the last
      // vertex.
      if (i > 0) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
    }
    benchmark::DoNotOptimize(&scene.renderer->BuildDrawList(*scene.world));
  }
}
BENCHMARK(MeshFanRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace
