/*
 * Answers path and position queries from the meshes of the most recently added live surface, one
 * mesh per agent. The queries go through Mesh, which bakes the surface when first needed and keeps
 * the result in its entry. Bake takes a mesh from the cache folder when its hash is found there
 * and otherwise builds and stores it. A failed bake is logged once and then reads as no mesh,
 * which each query turns into its own empty answer.
 */
#include "engine/navigation/navigation.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/navigation/navigation_bake_settings.h"
#include "engine/navigation/navigation_cache.h"
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Engine {

// Gives nullptr for an unknown id, which Bake also uses to detect repeated agents. The bake still
// owns the mesh.
const NavigationMesh* NavigationBake::Find(int agent) const {
  for (const AgentMesh& entry : meshes) {
    if (entry.id == agent) return entry.mesh.get();
  }
  return nullptr;
}

Navigation::Navigation(World& world, NavigationOptions options) : _world(world), _options(std::move(options)) {}
Navigation::~Navigation() = default;

Navigation& Navigation::Of(const World& world) {
  auto* navigation = world.GetSystem<Navigation>();
  if (!navigation) throw std::logic_error("the world has no navigation");
  return *navigation;
}

NavigationBake Navigation::Bake(const NavigationSurface& surface, std::span<Entity* const> level,
                                const std::filesystem::path& cacheFolder) {
  NavigationInput input;
  input.min = surface.Min();
  input.max = surface.Max();
  input.AddObstacles(level, NavigationBakeSettings::kSegmentThickness);
  NavigationBake bake;
  for (const NavigationAgent& agent : surface.agents) {
    if (bake.Find(agent.id)) throw std::runtime_error(fmt::format("agent {} is given twice", agent.id));
    NavigationBake::AgentMesh entry;
    entry.id = agent.id;
    // Taken once the obstacles are in, from the input and the radius but not the id: two agents of
    // one radius share a hash.
    entry.hash = input.Hash(agent.radius);
    if (!cacheFolder.empty()) entry.mesh = NavigationCache::Read(cacheFolder, entry.hash);
    // Noted before baking fills `entry.mesh`, as a loaded and a baked mesh look alike afterwards.
    entry.cached = entry.mesh != nullptr;
    if (!entry.mesh) {
      try {
        auto baked = NavigationMesh::Bake(input, agent.radius);
        if (!cacheFolder.empty()) NavigationCache::Write(cacheFolder, entry.hash, *baked);
        entry.mesh = std::move(baked);
      } catch (const std::runtime_error& e) {
        // Names the agent and stays a runtime_error, the type Mesh catches.
        throw std::runtime_error(fmt::format("agent {} (radius {}): {}", agent.id, agent.radius, e.what()));
      }
    }
    bake.meshes.push_back(std::move(entry));
  }
  return bake;
}

void Navigation::Add(NavigationSurface& surface) {
  // Keeps one entry per surface. Adding a surface again moves it to the back, where it is the
  // active one, and drops its old bake and failure mark.
  Remove(surface);
  _surfaces.push_back({Ref<NavigationSurface>(surface), std::nullopt, false});
}

void Navigation::Remove(NavigationSurface& surface) {
  std::erase_if(_surfaces, [&](const Entry& entry) { return !entry.surface || entry.surface.Raw() == &surface; });
}

NavigationSurface* Navigation::ActiveSurface() const {
  // Searched from the back: when the newest surface is destroyed, the one added before it takes
  // over.
  for (auto it = _surfaces.rbegin(); it != _surfaces.rend(); ++it) {
    if (it->surface && !it->surface->IsDestroyed()) return it->surface.Raw();
  }
  return nullptr;
}

const NavigationMesh* Navigation::Mesh(int agent) {
  Entry* entry = nullptr;
  for (auto it = _surfaces.rbegin(); it != _surfaces.rend() && !entry; ++it) {
    if (it->surface && !it->surface->IsDestroyed()) entry = &*it;
  }
  // A failed surface is not baked again until it is added anew, and no earlier surface stands in
  // for it.
  if (!entry || entry->failed) return nullptr;
  NavigationSurface& surface = *entry->surface;
  if (!entry->bake) {
    try {
      const std::vector<Entity*> level = surface.GetEntity().GetScene().Roots();
      entry->bake = Bake(surface, level, _options.cacheFolder);
    } catch (const std::runtime_error& e) {
      entry->failed = true;
      Log::Error("navigation: {} did not bake: {}", surface.LogName(), e.what());
      return nullptr;
    }
    // Counted once per bake: three agents, one of them found in the cache, add 1 hit and 2 bakes.
    for (const auto& mesh : entry->bake->meshes) ++(mesh.cached ? _cacheHits : _bakes);
  }
  const NavigationMesh* mesh = entry->bake->Find(agent);
  // An unknown agent throws to the caller, while no surface or a failed bake gives nullptr.
  if (!mesh) throw std::invalid_argument(fmt::format("{} has no navigation agent {}", surface.LogName(), agent));
  return mesh;
}

std::optional<glm::vec2> Navigation::SamplePosition(glm::vec2 at, float maxDistance, int agent) {
  const NavigationMesh* mesh = Mesh(agent);
  return mesh ? mesh->SamplePosition(at, maxDistance) : std::nullopt;
}

PathStatus Navigation::CalculatePath(glm::vec2 from, glm::vec2 to, NavigationPath& path, int agent) {
  const NavigationMesh* mesh = Mesh(agent);
  if (mesh) return mesh->CalculatePath(from, to, path);
  // The caller may reuse `path`, so the corners of an earlier query must go.
  path.corners.clear();
  path.status = PathStatus::None;
  return path.status;
}

NavigationPath Navigation::CalculatePath(glm::vec2 from, glm::vec2 to, int agent) {
  NavigationPath path;
  CalculatePath(from, to, path, agent);
  return path;
}

bool Navigation::IsReachable(glm::vec2 from, glm::vec2 to, int agent) {
  const NavigationMesh* mesh = Mesh(agent);
  return mesh && mesh->IsReachable(from, to);
}

std::optional<glm::vec2> Navigation::RandomReachablePoint(glm::vec2 around, float radius, int agent) {
  const NavigationMesh* mesh = Mesh(agent);
  // Without a mesh the world's random generator is not touched.
  return mesh ? mesh->RandomPoint(around, radius, _world.GetRandom()) : std::nullopt;
}

}  // namespace Engine
