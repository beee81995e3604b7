// A form of the game's size: an overlay with a scroll list of 40 cells (an image and a label each) under a
// mask, laid out, painted and hit each frame; and a thousand tweens stepping.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/clock.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "world_assembly.h"

namespace {

// The fixture of the benchmarks below. Each one builds its own, outside the timed loop, so the
// cost of assembling the world and the form is not measured.
struct Form {
  std::unique_ptr<Engine::World> world;
  // Both pointers are borrowed from `world` and are valid only while it lives.
  Engine::Renderer* renderer = nullptr;
  Engine::UiSystem* ui = nullptr;

  Form() {
    Engine::Log::SetConsoleShowsInfo(false);
    auto options = Engine::WorldOptions::FixedStep();
    world = std::make_unique<Engine::World>(std::move(options));
    WorldSystems systems;
    systems.renderer.emplace();
    // A headless window, so the benchmarks need no display.
    systems.renderer->window.headless = true;
    systems.renderer->bakedDir = MOXIA_BAKED_DIR;
    systems.ui = true;
    AssembleWorld(*world, std::move(systems));
    renderer = world->GetSystem<Engine::Renderer>();
    ui = world->GetSystem<Engine::UiSystem>();
    auto& root = world->CreateEntity("Form");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>();
    auto& view = root.CreateChild("View");
    auto& viewRect = view.AddComponent<Engine::RectTransform>();
    viewRect.sizeDelta = {800, 1200};
    view.AddComponent<Engine::UiImage>();
    view.AddComponent<Engine::RectMask>();
    auto& content = view.CreateChild("Content");
    auto& contentRect = content.AddComponent<Engine::RectTransform>();
    // Anchored to the view's top edge across its full width, with the pivot at the top, so the
    // list grows downwards as the fitter sets its height. At the rows' set height of 100, forty
    // rows and 39 gaps of 12 make 4,468 against a view 1,200 high, so the list overflows the mask.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    auto& column = content.AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = 12;
    column.childControlWidth = column.childForceExpandWidth = true;
    content.AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::FitMode::PreferredSize;
    // Looked up once and shared by the forty cells.
    auto cell = renderer->GetSprite("Assets/Arts/DemoUI/Cell");
    for (int i = 0; i < 40; ++i) {
      auto& row = content.CreateChild("Cell");
      row.AddComponent<Engine::RectTransform>().sizeDelta = {700, 100};
      auto& image = row.AddComponent<Engine::UiImage>();
      image.sprite = cell;
      image.type = Engine::ImageType::Sliced;
      auto& label = row.CreateChild("Label");
      auto& labelRect = label.AddComponent<Engine::RectTransform>();
      labelRect.Stretch();
      auto& text = label.AddComponent<Engine::Text>();
      // The numbers make each string different, and the colour tag brings rich text into the
      // measured work.
      text.text = "第 " + std::to_string(i + 1) + " 格 · <color=#c8372d>侠客</color>";
      text.fontSize = 44;
      text.alignment = Engine::TextAnchor::MiddleLeft;
    }
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.content = &contentRect;
    // One frame runs before any timing, so first-frame work stays out of the figures.
    world->Frame();
  }
};

// Calls the UI system's late-update hook by itself, on a form nothing changes between iterations,
// so the rest of the frame is not counted.
void BM_FormLayout(benchmark::State& state) {
  Form form;
  for (auto _ : state) form.ui->OnAfterLateUpdate(*form.world);
}
BENCHMARK(BM_FormLayout)->Unit(benchmark::kMicrosecond);

// Builds the draw list on the CPU without running a frame; taking the vertex count through
// DoNotOptimize keeps the result in use.
void BM_FormPaint(benchmark::State& state) {
  Form form;
  for (auto _ : state) benchmark::DoNotOptimize(form.renderer->BuildDrawList(*form.world).Vertices().size());
  state.counters["vertices"] = static_cast<double>(form.renderer->Stats().vertices);
}
BENCHMARK(BM_FormPaint)->Unit(benchmark::kMicrosecond);

// Asks for the same point each time, against the layout left by the constructor's frame.
void BM_FormRaycast(benchmark::State& state) {
  Form form;
  for (auto _ : state) benchmark::DoNotOptimize(form.ui->Raycast({270, 480}));
}
BENCHMARK(BM_FormRaycast)->Unit(benchmark::kMicrosecond);

// The whole frame, drawn and waited for: a software device draws after the frame has handed it the list.
void BM_FormWholeFrame(benchmark::State& state) {
  Form form;
  for (auto _ : state) {
    form.world->Frame();
    form.renderer->WaitForDrawing();
  }
}
// Wall time includes the wait for the device, and process CPU time includes threads other than the
// one running the loop.
BENCHMARK(BM_FormWholeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ThousandTweens(benchmark::State& state) {
  Form form;
  auto& tweens = Engine::Tweens(*form.world);
  std::vector<Engine::Entity*> boxes;
  for (int i = 0; i < 1000; ++i) {
    auto& box = form.world->CreateEntity("Box");
    // Loops of -1 repeat without end, so the tweens are still running however many iterations are
    // timed.
    Engine::MoveLocal(box, {1, 2, 0}, 1e6f).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  // Steps the tween system alone; the form's layout and painting are not run.
  for (auto _ : state) tweens.OnAfterUpdate(*form.world);
}
BENCHMARK(BM_ThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
