// Parsing a 500-entity scene, instantiating it from memory and cloning it. Targets: parsing under 50 ms,
// each instantiation or clone from memory under 5 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/content/asset_catalogue.h"
#include "engine/content/type_catalogue.h"
#include "engine/content/yaml_document.h"
#include "world_assembly.h"

namespace {

// Its fields cover one of each kind the catalogue has to fill: a number, a vector, a string, a
// list of strings and a reference to another entity.
class BenchMover final : public Engine::Component {
 public:
  // The names given here are the keys used in the YAML that BenchFiles writes, so a renamed key
  // has to change in both places.
  static void Describe(Engine::Fields<BenchMover>& fields) {
    fields.Add("speed", &BenchMover::speed);
    fields.Add("direction", &BenchMover::direction);
    fields.Add("label", &BenchMover::label);
    fields.Add("tags", &BenchMover::tags);
    fields.Add("target", &BenchMover::target);
  }
  float speed = 0;
  glm::vec2 direction{0.0f};
  std::string label;
  std::vector<std::string> tags;
  // The YAML gives this as an id: `eye` and `self` inside the enemy template, `group0` to
  // `group19` in the scene.
  Engine::Ref<Engine::Entity> target;
};

class BenchHealth final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<BenchHealth>& fields) {
    fields.Add("maximum", &BenchHealth::maximum);
    fields.Add("regeneration", &BenchHealth::regeneration);
    fields.Add("weights", &BenchHealth::weights);
  }
  int maximum = 0;
  float regeneration = 0;
  // An ordered map keeps insertion order, so `coin` stays ahead of `jade` as the template lists
  // them.
  tsl::ordered_map<std::string, float> weights;
};

/// A folder with an enemy template (3 entities) and a scene of 100 enemies and 20 groups of 10 props.
struct BenchFiles {
  // The process id in the name keeps two benchmark processes running at once from sharing, or
  // deleting, each other's files.
  std::filesystem::path root = std::filesystem::temp_directory_path() / fmt::format("moxia-bench-{}", ::getpid());
  std::size_t sceneBytes = 0;
  std::string sceneText;

  // Registers the component types as well as writing the files, so a benchmark has to reach
  // Files() before it asks a catalogue for the scene.
  BenchFiles() {
    auto& types = Engine::TypeCatalogue::Get();
    types.Register<Engine::Component>("Engine::Component");
    types.Register<BenchMover, Engine::Component>("Bench::BenchMover");
    types.Register<BenchHealth, Engine::Component>("Bench::BenchHealth");
    std::filesystem::create_directories(root / "Assets" / "Bench");
    // The stream is a temporary: it is closed, and its text flushed, at the end of this statement,
    // so the file is complete before anything reads it.
    std::ofstream(root / "Assets" / "Bench" / "Enemy.prefab.yaml")
        << "name: Enemy\nid: self\ncomponents:\n"
           "  BenchMover: {speed: 3.5, direction: [1, 0], label: enemy, tags: [melee, small], target: eye}\n"
           "  BenchHealth: {maximum: 120, regeneration: 0.5, weights: {coin: 0.5, jade: 0.05}}\n"
           "children:\n  - name: Eye\n    id: eye\n    position: [0, 1]\n"
           "    components:\n      BenchMover: {speed: 1, target: self}\n"
           "  - name: Shadow\n    position: [0, -0.2]\n";
    std::string scene = "name: Bench\nchildren:\n";
    // Each enemy stands on a 10 by 10 grid and overrides only the template's maximum health: enemy
    // 37 is at [7, 3] with 137 instead of 120. With three entities per template this makes 300 of
    // the 500.
    for (int i = 0; i < 100; ++i) {
      scene += fmt::format(
          "  - from: Assets/Bench/Enemy\n    name: Enemy{}\n    position: [{}, {}]\n"
          "    components:\n      BenchHealth: {{maximum: {}}}\n",
          i, i % 10, i / 10, 100 + i);
    }
    // A group and its nine props make 10 entities, so 20 groups add the other 200. Every prop
    // points back at its own group by id, which gives the reference resolving 180 targets outside
    // the templates.
    for (int g = 0; g < 20; ++g) {
      scene += fmt::format("  - name: Group{}\n    id: group{}\n    children:\n", g, g);
      for (int p = 0; p < 9; ++p) {
        scene += fmt::format(
            "      - name: Prop{}\n        position: [{}, {}]\n        components:\n"
            "          BenchMover: {{speed: {}, label: prop, target: group{}}}\n",
            p, p, g, p * 0.25, g);
      }
    }
    std::ofstream(root / "Assets" / "Bench" / "Field.scene.yaml") << scene;
    // Only the scene's text is counted, so the bytes per second reported by the parsing benchmarks
    // leave out the small enemy template.
    sceneBytes = scene.size();
    sceneText = scene;
  }
  ~BenchFiles() { std::filesystem::remove_all(root); }
};

BenchFiles& Files() {
  // Built on the first call and shared by the benchmarks after it; the destructor removes the
  // folder when the process exits normally.
  static BenchFiles files;
  return files;
}

Engine::WorldOptions Options() {
  auto options = Engine::WorldOptions::FixedStep();
  return options;
}

void BM_ParseScene(benchmark::State& state) {
  Engine::World world(Options());
  for (auto _ : state) {
    // A fresh catalogue each time: the file is read, parsed and checked, with its template.
    Engine::AssetCatalogue catalogue(world, Files().root);
    auto made = catalogue.GetTemplate("Assets/Bench/Field.scene");
    benchmark::DoNotOptimize(made);
    // Overwritten on each pass with the same count, so the report shows the size of one scene and
    // not a sum.
    state.counters["entities"] = static_cast<double>(made->EntityCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Files().sceneBytes));
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMillisecond);

// yaml-cpp alone, into the tree kept in memory: the share of the parse that checking does not add.
void BM_ParseYamlOnly(benchmark::State& state) {
  for (auto _ : state) {
    // New for each pass, so errors never pile up from one parse to the next.
    Engine::ContentErrors errors;
    // Parses the text already held in memory, so unlike BM_ParseScene no file reading is in the
    // figure.
    auto document = Engine::ParseYaml(Files().sceneText, "Field.scene.yaml", errors);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Files().sceneBytes));
}
BENCHMARK(BM_ParseYamlOnly)->Unit(benchmark::kMillisecond);

void BM_InstantiateSceneFromMemory(benchmark::State& state) {
  Engine::World world(Options());
  WorldSystems systems;
  // Calling Files() here also registers the bench components, before the world is assembled and
  // the template is asked for.
  systems.assetsRoot = Files().root;
  AssembleWorld(world, std::move(systems));
  auto& catalogue = *world.GetSystem<Engine::AssetCatalogue>();
  // Fetched once, ahead of the loop, so reading and parsing stay out of the timing and only
  // Instantiate is measured.
  auto made = catalogue.GetTemplate("Assets/Bench/Field.scene");
  for (auto _ : state) {
    Engine::Entity& root = made->Instantiate(world);
    benchmark::DoNotOptimize(root);
    // Destroying the scene and running a frame happen with the timer stopped, so each pass times
    // creation alone and the scenes do not gather in the world.
    state.PauseTiming();
    root.Destroy();
    world.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateSceneFromMemory)->Unit(benchmark::kMillisecond);

void BM_CloneScene(benchmark::State& state) {
  Engine::World world(Options());
  WorldSystems systems;
  systems.assetsRoot = Files().root;
  AssembleWorld(world, std::move(systems));
  auto& catalogue = *world.GetSystem<Engine::AssetCatalogue>();
  // The original lives through the whole run and is the source of every clone; only the copies are
  // destroyed between passes.
  Engine::Entity& original = catalogue.GetTemplate("Assets/Bench/Field.scene")->Instantiate(world);
  for (auto _ : state) {
    Engine::Entity& copy = original.Clone();
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    copy.Destroy();
    world.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneScene)->Unit(benchmark::kMillisecond);

}  // namespace
