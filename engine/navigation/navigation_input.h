#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/physics_layers.h"

namespace Engine {

class Entity;

/// What a walkable area is baked from: a rectangle of ground in the level's plane, less the convex shapes
/// that block walking (walls and water), in world units.
struct NavigationInput {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  /// Convex polygons, each of 3 or more corners in order round it.
  std::vector<std::vector<glm::vec2>> obstacles;

  /// The layers whose static colliders block walking.
  static LayerMask BlockingLayers();

  /// Adds the static, solid colliders on the blocking layers in the trees of `roots`: entities switched off
  /// (by their own flag, so that a level built under an inactive holder counts) and switched-off
  /// colliders, triggers and the shapes of moving bodies do not block. Circles become 16-sided polygons,
  /// segments thin quads `thickness` wide.
  void AddObstacles(std::span<Entity* const> roots, float thickness);

  /// A hash of everything that changes the bake, with the agent's radius and the bake's settings.
  std::uint64_t Hash(float agentRadius) const;
};

}  // namespace Engine
