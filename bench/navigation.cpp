// Path queries across the town through our navigation layer and through Detour called directly, side by
// side in one program on the same mesh and the same 1,000 pairs of points, and the bake of the town's
// walkable area. Run pinned to one core (scripts/bench does).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/content/asset_catalogue.h"
#include "engine/core/random.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

namespace {

constexpr const char* kTown = "Assets/Scenes/Parts/Part1/Main.scene";
constexpr int kPairs = 1000;

/// The town loaded with its navigation, its mesh baked, and 1,000 pairs of points on the mesh.
struct Town {
  std::unique_ptr<Engine::World> world;
  Engine::Navigation* navigation = nullptr;
  const Engine::NavigationMesh* mesh = nullptr;
  std::vector<std::pair<glm::vec2, glm::vec2>> pairs;

  Town() {
    world = std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep());
    WorldSystems systems;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.physics = true;
    systems.navigation.emplace();
    AssembleWorld(*world, std::move(systems));
    world->GetSystem<Engine::AssetCatalogue>()->LoadSceneNow(kTown);
    navigation = &Engine::Navigation::Of(*world);
    mesh = navigation->Mesh(0);
    const Engine::NavigationSurface& surface = *navigation->ActiveSurface();
    Engine::Random random(11);
    std::vector<glm::vec2> points;
    while (points.size() < 2 * kPairs) {
      const glm::vec2 p{random.Range(surface.Min().x, surface.Max().x), random.Range(surface.Min().y, surface.Max().y)};
      if (mesh->SamplePosition(p, 0.01f)) points.push_back(p);
    }
    for (int i = 0; i < kPairs; ++i) pairs.emplace_back(points[2 * i], points[2 * i + 1]);
  }
  static Town& Get() {
    static Town town;
    return town;
  }
};

/// Detour driven directly over a copy of the same mesh: the nearest polygons, the path, its corners.
struct DirectDetour {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtQueryFilter filter;
  dtPolyRef polys[512];
  float corners[256 * 3];

  explicit DirectDetour(std::span<const std::uint8_t> data) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(copy, data.data(), data.size());
    mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA);
    query->init(mesh, 4096);
  }
  ~DirectDetour() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  int Path(glm::vec2 from, glm::vec2 to) {
    const float a[3] = {from.x, 0, from.y}, b[3] = {to.x, 0, to.y}, extents[3] = {1, 1, 1};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query->findNearestPoly(a, extents, &filter, &startRef, start);
    query->findNearestPoly(b, extents, &filter, &endRef, end);
    int count = 0, cornerCount = 0;
    query->findPath(startRef, endRef, start, end, &filter, polys, &count, 512);
    query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, 256);
    return cornerCount;
  }
};

double OursOnce(Town& town, Engine::NavigationPath& path) {
  const auto begin = std::chrono::steady_clock::now();
  std::size_t corners = 0;
  for (const auto& [from, to] : town.pairs) {
    town.navigation->CalculatePath(from, to, path);
    corners += path.corners.size();
  }
  benchmark::DoNotOptimize(corners);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

double DetourOnce(Town& town, DirectDetour& detour) {
  const auto begin = std::chrono::steady_clock::now();
  int corners = 0;
  for (const auto& [from, to] : town.pairs) corners += detour.Path(from, to);
  benchmark::DoNotOptimize(corners);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

/// 1,000 paths through our layer and 1,000 through Detour, taken in turns; the figure is ours, the
/// counters give both and the ratio.
void TownPathsOursBesideDetour(benchmark::State& state) {
  Town& town = Town::Get();
  DirectDetour detour(town.mesh->Data());
  Engine::NavigationPath path;
  OursOnce(town, path);
  DetourOnce(town, detour);
  double ours = 0, direct = 0;
  for (auto _ : state) {
    const double o = OursOnce(town, path);
    state.PauseTiming();
    direct += DetourOnce(town, detour);
    state.ResumeTiming();
    ours += o;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n * 1e3;
  state.counters["detour_ms"] = direct / n * 1e3;
  state.counters["ratio"] = ours / direct;
  state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(TownPathsOursBesideDetour)->Unit(benchmark::kMillisecond);

/// The town's walkable area baked from its colliders, as a load without a cached mesh waits for it.
void TownBake(benchmark::State& state) {
  Town& town = Town::Get();
  const Engine::NavigationSurface& surface = *town.navigation->ActiveSurface();
  const std::vector<Engine::Entity*> level = surface.GetEntity().GetScene().Roots();
  int polygons = 0;
  for (auto _ : state) {
    const Engine::NavigationBake bake = Engine::Navigation::Bake(surface, level);
    polygons = bake.Find(0)->PolygonCount();
  }
  state.counters["polygons"] = polygons;
}
BENCHMARK(TownBake)->Unit(benchmark::kMillisecond);

/// The same mesh read back from the cache, as every later load of the unchanged town does.
void TownMeshFromCache(benchmark::State& state) {
  Town& town = Town::Get();
  const Engine::NavigationSurface& surface = *town.navigation->ActiveSurface();
  const std::vector<Engine::Entity*> level = surface.GetEntity().GetScene().Roots();
  const auto folder = std::filesystem::temp_directory_path() / "moxia-bench-navigation";
  Engine::Navigation::Bake(surface, level, folder);
  for (auto _ : state) benchmark::DoNotOptimize(Engine::Navigation::Bake(surface, level, folder));
  std::filesystem::remove_all(folder);
}
BENCHMARK(TownMeshFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
