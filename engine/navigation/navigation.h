#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/navigation_path.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/scene/system.h"

namespace Engine {

class Entity;
class World;

struct NavigationOptions {
  /// Where baked meshes are kept between runs, each named by a hash of what it was baked from, so that an
  /// unchanged level never bakes twice and a changed one bakes at its next load. Empty: no cache.
  std::filesystem::path cacheFolder;
};

/// A surface's meshes, one for each of its agents.
struct NavigationBake {
  struct AgentMesh {
    int id = 0;
    std::shared_ptr<const NavigationMesh> mesh;
    std::uint64_t hash = 0;
    /// Read from the cache rather than baked.
    bool cached = false;
  };
  std::vector<AgentMesh> meshes;

  const NavigationMesh* Find(int agent) const;
};

/// The world's navigation: the walkable area of the level whose NavigationSurface was switched on last,
/// baked on the first query (or read from the cache), and Detour's queries on it by agent id. Without a
/// surface every query finds nothing; none ever answers the origin in place of nothing.
class Navigation final : public System {
 public:
  explicit Navigation(World& world, NavigationOptions options = {});
  ~Navigation() override;

  /// The world's navigation; throws std::logic_error when the world has none.
  static Navigation& Of(const World& world);

  /// Bakes the surface's agents over the static colliders in the trees of `level`, reading and filling the
  /// cache when a folder is given. Throws std::runtime_error naming the agent when a bake fails.
  static NavigationBake Bake(const NavigationSurface& surface, std::span<Entity* const> level,
                             const std::filesystem::path& cacheFolder = {});

  /// The nearest point of the mesh within `maxDistance` of `at`, or nothing.
  std::optional<glm::vec2> SamplePosition(glm::vec2 at, float maxDistance, int agent = 0);
  /// A path and its status (NavigationMesh::CalculatePath); none without a mesh.
  PathStatus CalculatePath(glm::vec2 from, glm::vec2 to, NavigationPath& path, int agent = 0);
  NavigationPath CalculatePath(glm::vec2 from, glm::vec2 to, int agent = 0);
  /// Whether a complete path leads from `from` to within 0.1 of `to`.
  bool IsReachable(glm::vec2 from, glm::vec2 to, int agent = 0);
  /// A point of the mesh within `radius` of `around` that a path from there reaches, drawn from the world's
  /// seeded random source; nothing when there is none.
  std::optional<glm::vec2> RandomReachablePoint(glm::vec2 around, float radius, int agent = 0);

  /// The surface the queries use, or nullptr.
  NavigationSurface* ActiveSurface() const;
  /// The active surface's mesh for the agent, baked when it is not yet; nullptr without a surface or when
  /// its bake failed (which is logged once). Throws std::invalid_argument for an agent the surface lacks.
  const NavigationMesh* Mesh(int agent = 0);

  /// Meshes baked, and meshes read from the cache, since the world began.
  int BakeCount() const { return _bakes; }
  int CacheHitCount() const { return _cacheHits; }

 private:
  friend class NavigationSurface;
  void Add(NavigationSurface& surface);
  void Remove(NavigationSurface& surface);

  struct Entry {
    Ref<NavigationSurface> surface;
    std::optional<NavigationBake> bake;
    bool failed = false;
  };

  World& _world;
  NavigationOptions _options;
  std::vector<Entry> _surfaces;
  int _bakes = 0;
  int _cacheHits = 0;
};

}  // namespace Engine
