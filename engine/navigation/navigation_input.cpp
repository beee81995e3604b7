/*
 * Turns a level's static colliders into convex polygons in world units and hashes them with the
 * bake's settings. AddObstacles walks the entity trees, drops what does not block, and converts
 * each remaining outline by its kind, with one ShapeOutline reused as a buffer throughout. Hash
 * then runs over the result in order, so the same shapes met in another order give another hash.
 * The rectangle in min and max is left for the caller to set.
 */
#include "engine/navigation/navigation_input.h"

#include <bit>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/navigation/navigation_bake_settings.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/entity.h"

namespace Engine {
namespace {

/// Whether a collider on this entity moves with a body: the nearest enabled RigidBody at or above it.
bool Moves(const Entity& entity) {
  for (const Entity* at = &entity; at; at = at->Parent()) {
    // The nearest enabled body decides alone: a static body shields its colliders from a moving
    // one further up.
    if (const auto* body = at->GetComponent<RigidBody>(); body && body->Enabled()) {
      return body->bodyType != BodyType::Static;
    }
  }
  return false;
}

// The 1 in the fourth place lets the matrix's translation apply; the depth is dropped.
glm::vec2 Place(const glm::mat4& toWorld, glm::vec2 point) { return glm::vec2(toWorld * glm::vec4(point, 0.0f, 1.0f)); }

void AddCircle(std::vector<std::vector<glm::vec2>>& out, glm::vec2 center, float radius) {
  constexpr int kSides = 16;
  // The polygon's edges touch the circle, so that it covers the circle whole.
  const float outer = radius / std::cos(std::numbers::pi_v<float> / kSides);
  auto& polygon = out.emplace_back();
  for (int i = 0; i < kSides; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    polygon.push_back(center + outer * glm::vec2(std::cos(angle), std::sin(angle)));
  }
}

void AddSegment(std::vector<std::vector<glm::vec2>>& out, glm::vec2 a, glm::vec2 b, float thickness) {
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  // Written as a negation so that NaN is refused along with points that coincide, which have no
  // direction to divide by.
  if (!(length > 1e-6f)) return;
  // Lengthened by half its width at each end, so that the segments of a chain close at their joints.
  const glm::vec2 d = along / length * (thickness * 0.5f);
  const glm::vec2 n{-d.y, d.x};
  // From (0, 0) to (1, 0) at thickness 0.125 this gives a quad from (-0.0625, -0.0625) to (1.0625,
  // 0.0625).
  out.push_back({a - d - n, b + d - n, b + d + n, a - d + n});
}

void AddCollider(NavigationInput& input, const Collider& collider, float thickness, ShapeOutline& outline) {
  const Entity& entity = collider.GetEntity();
  const glm::mat4& toWorld = entity.LocalToWorld();
  collider.Outline(outline);
  switch (outline.kind) {
    case ShapeOutline::Kind::Polygon: {
      // Fewer than 3 corners enclose nothing, and obstacles promises 3 or more.
      if (outline.points.size() < 3) return;
      auto& polygon = input.obstacles.emplace_back();
      for (glm::vec2 p : outline.points) polygon.push_back(Place(toWorld, p));
      return;
    }
    case ShapeOutline::Kind::Circle: {
      const glm::vec3 scale = entity.LossyScale();
      // The larger axis counts, without its sign: radius 0.5 under scale (2, -3) blocks 1.5.
      const float radius = outline.radius * std::max(std::abs(scale.x), std::abs(scale.y));
      if (radius > 1e-6f) AddCircle(input.obstacles, Place(toWorld, outline.center), radius);
      return;
    }
    case ShapeOutline::Kind::Segments: {
      const auto& points = outline.points;
      // The ends are placed in the world first, so the thickness is not scaled with the entity.
      // Comparing i + 1 keeps an empty outline from wrapping below zero.
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        AddSegment(input.obstacles, Place(toWorld, points[i]), Place(toWorld, points[i + 1]), thickness);
      }
      // With two points the closing segment would only repeat the first.
      if (outline.loop && points.size() > 2) {
        AddSegment(input.obstacles, Place(toWorld, points.back()), Place(toWorld, points.front()), thickness);
      }
      return;
    }
  }
}

void Walk(NavigationInput& input, const Entity& entity, LayerMask blocking, float thickness, ShapeOutline& outline) {
  // An entity switched off takes its whole subtree with it, whereas one on another layer only
  // loses its own colliders and its children are still visited.
  if (!entity.ActiveSelf() || entity.IsDestroyed()) return;
  if (blocking & PhysicsLayers::Bit(entity.Layer())) {
    for (const Collider* collider : entity.GetComponents<Collider>()) {
      if (collider->Enabled() && !collider->isTrigger && !Moves(entity)) {
        AddCollider(input, *collider, thickness, outline);
      }
    }
  }
  for (std::size_t i = 0; i < entity.ChildCount(); ++i) Walk(input, entity.Child(i), blocking, thickness, outline);
}

struct Hasher {
  std::uint64_t value = 1469598103934665603ull;
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      value *= 1099511628211ull;
    }
  }
  void Float(float f) {
    // One zero, so that -0 and 0 hash alike.
    const std::uint32_t bits = f == 0.0f ? 0u : std::bit_cast<std::uint32_t>(f);
    Bytes(&bits, sizeof bits);
  }
  void Integer(std::uint64_t i) { Bytes(&i, sizeof i); }
};

}  // namespace

LayerMask NavigationInput::BlockingLayers() {
  return PhysicsLayers::MaskOf("Obstacles") | PhysicsLayers::MaskOf("Water");
}

void NavigationInput::AddObstacles(std::span<Entity* const> roots, float thickness) {
  ShapeOutline outline;
  const LayerMask blocking = BlockingLayers();
  for (const Entity* root : roots) Walk(*this, *root, blocking, thickness, outline);
}

std::uint64_t NavigationInput::Hash(float agentRadius) const {
  Hasher hash;
  // The version stands for all that is not hashed here, such as the region sizes and
  // simplification error set in NavigationMesh::Bake; changing those without raising it would
  // leave old meshes in use.
  hash.Integer(NavigationBakeSettings::kVersion);
  hash.Float(NavigationBakeSettings::kCellSize);
  // The exact radius is hashed, so 0.28 and 0.3 get separate meshes though both round to 6 cells.
  hash.Float(agentRadius);
  hash.Float(min.x);
  hash.Float(min.y);
  hash.Float(max.x);
  hash.Float(max.y);
  // The counts mark where each polygon ends: without them two triangles and one hexagon with the
  // same corners would hash alike.
  hash.Integer(obstacles.size());
  for (const auto& polygon : obstacles) {
    hash.Integer(polygon.size());
    for (glm::vec2 p : polygon) {
      hash.Float(p.x);
      hash.Float(p.y);
    }
  }
  return hash.value;
}

}  // namespace Engine
