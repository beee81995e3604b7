#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/navigation/navigation_input.h"
#include "engine/navigation/navigation_path.h"

namespace Engine {

class Random;

namespace NavigationDetail {
struct MeshState;
}

/// One level's walkable area for one agent radius, baked by Recast and queried through Detour. The level's
/// x-y plane is Detour's x-z. A query that finds nothing says so; none answers the origin instead.
class NavigationMesh final {
 public:
  /// How far CalculatePath and RandomPoint look for the mesh around a start or a target off it.
  static constexpr float kReach = 1.0f;
  /// A target this close to the mesh counts as on it.
  static constexpr float kOnMesh = 0.01f;
  /// IsReachable: how close the end of a complete path must come to the target.
  static constexpr float kReachedDistance = 0.1f;

  /// Bakes the walkable area of the input for an agent of this radius. Throws std::runtime_error, saying
  /// why, when the input leaves nothing to walk on or the bake fails.
  static std::unique_ptr<NavigationMesh> Bake(const NavigationInput& input, float agentRadius);
  /// A mesh from the bytes of an earlier bake (Data); nullptr when their header or size says they are not
  /// one. Detour trusts what lies inside, so the bytes must be those a bake wrote: the cache checks its
  /// files' checksums before they come here.
  static std::unique_ptr<NavigationMesh> FromData(std::span<const std::uint8_t> data);

  ~NavigationMesh();
  NavigationMesh(const NavigationMesh&) = delete;

  /// The baked mesh as bytes, for the cache and for tools that hand them to Detour themselves.
  std::span<const std::uint8_t> Data() const;

  /// The point of the mesh nearest `at` within `maxDistance`, or nothing.
  std::optional<glm::vec2> SamplePosition(glm::vec2 at, float maxDistance) const;
  /// A path from `from` to `to` into `path`, whose status it also returns. Start and target off the mesh
  /// are moved to its nearest point within kReach; a target so moved makes the path partial. A target
  /// that the start's part of the mesh does not reach (a closed room) has no path.
  PathStatus CalculatePath(glm::vec2 from, glm::vec2 to, NavigationPath& path) const;
  /// Whether a complete path leads from `from` to within kReachedDistance of `to`.
  bool IsReachable(glm::vec2 from, glm::vec2 to) const;
  /// A point of the mesh within `radius` of `around` that a path from there reaches, drawn from `random`;
  /// nothing when `around` is off the mesh or no such point is found.
  std::optional<glm::vec2> RandomPoint(glm::vec2 around, float radius, Random& random) const;

  /// The mesh's polygons as triangles in the level's plane, three corners each: for debug drawing.
  std::vector<glm::vec2> Triangles() const;
  int PolygonCount() const;

 private:
  explicit NavigationMesh(std::unique_ptr<NavigationDetail::MeshState> state);
  std::unique_ptr<NavigationDetail::MeshState> _state;
  /// CalculatePath's buffer for IsReachable.
  mutable NavigationPath _scratch;
};

}  // namespace Engine
