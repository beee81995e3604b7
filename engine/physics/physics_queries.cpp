// Rays and overlaps, answered into the caller's buffer.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/physics_state.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Box2D asserts on a ray without length, and paused bullets cast rays of length 0.
constexpr float kShortestRay = 1e-6f;
constexpr float kSmallestShape = 1e-6f;

bool Seen(const ColliderState* c, LayerMask mask) {
  return c && (mask & PhysicsLayers::Bit(c->layer)) && !c->component->IsDestroyed();
}

/// Gathers every hit, one per collider (the nearest of a chain's segments). It walks Box2D's tree itself so
/// that a collider the mask leaves out costs no test against its shape.
struct RayGatherer final {
  RayGatherer(const b2BroadPhase& tree, std::vector<RayScratch>& hits, LayerMask mask, float length)
      : tree(tree), hits(hits), mask(mask), length(length) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(tree.GetUserData(proxyId));
    const b2Fixture* fixture = proxy->fixture;
    const ColliderState* c = ColliderOf(fixture);
    if (!Seen(c, mask)) return input.maxFraction;
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
    const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
    const float distance = output.fraction * length;
    for (RayScratch& seen : hits) {
      if (seen.hit.collider != c->component) continue;
      if (distance < seen.hit.distance)
        seen.hit = {c->component, seen.hit.entity, {point.x, point.y}, {output.normal.x, output.normal.y}, distance};
      return input.maxFraction;
    }
    hits.push_back({{c->component, &c->component->GetEntity(), {point.x, point.y},
                     {output.normal.x, output.normal.y}, distance},
                    c->id});
    return input.maxFraction;
  }

  const b2BroadPhase& tree;
  std::vector<RayScratch>& hits;
  LayerMask mask;
  float length;
};

/// Collects the colliders whose shapes overlap a query shape, each once, until the buffer is full.
struct OverlapGatherer final : b2QueryCallback {
  bool ReportFixture(b2Fixture* fixture) override {
    const ColliderState* c = ColliderOf(fixture);
    if (!Seen(c, mask)) return true;
    for (int i = 0; i < count; ++i) {
      if (found[i] == c->component) return true;
    }
    const b2Shape& shape = *fixture->GetShape();
    const b2Transform& at = fixture->GetBody()->GetTransform();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      if (b2TestOverlap(&query, 0, &shape, child, queryAt, at)) {
        found[count++] = c->component;
        break;
      }
    }
    return count < static_cast<int>(found.size());
  }

  const b2Shape& query;
  b2Transform queryAt;
  LayerMask mask;
  std::span<Collider*> found;
  int count = 0;

  OverlapGatherer(const b2Shape& query, LayerMask mask, std::span<Collider*> found)
      : query(query), mask(mask), found(found) {
    queryAt.SetIdentity();
  }
};

int Overlap(b2World* world, const b2Shape& shape, LayerMask mask, std::span<Collider*> found) {
  if (!world || found.empty()) return 0;
  OverlapGatherer gatherer(shape, mask, found);
  b2AABB bounds;
  shape.ComputeAABB(&bounds, gatherer.queryAt, 0);
  world->QueryAABB(&gatherer, bounds);
  return gatherer.count;
}

}  // namespace

int Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                     std::span<RaycastHit> hits) {
  State& s = *_state;
  const float length = glm::length(direction);
  if (!s.world || hits.empty() || !(distance >= kShortestRay) || !(length >= kShortestRay) ||
      !std::isfinite(distance) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
    return 0;
  }
  const glm::vec2 end = origin + direction / length * distance;
  s.rayHits.clear();
  const b2BroadPhase& tree = s.world->GetContactManager().m_broadPhase;
  RayGatherer gatherer(tree, s.rayHits, mask, distance);
  b2RayCastInput input;
  input.p1 = {origin.x, origin.y};
  input.p2 = {end.x, end.y};
  input.maxFraction = 1.0f;
  tree.RayCast(&gatherer, input);
  std::sort(s.rayHits.begin(), s.rayHits.end(), [](const RayScratch& a, const RayScratch& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
  });
  const int count = static_cast<int>(std::min(s.rayHits.size(), hits.size()));
  for (int i = 0; i < count; ++i) hits[i] = s.rayHits[i].hit;
  return count;
}

int Physics::OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::span<Collider*> found) {
  if (!(radius >= kSmallestShape) || !std::isfinite(radius)) return 0;
  b2CircleShape circle;
  circle.m_p = {center.x, center.y};
  circle.m_radius = radius;
  return Overlap(_state->world, circle, mask, found);
}

int Physics::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask, std::span<Collider*> found) {
  if (!(std::abs(size.x) >= kSmallestShape) || !(std::abs(size.y) >= kSmallestShape) || !std::isfinite(size.x) ||
      !std::isfinite(size.y)) {
    return 0;
  }
  b2PolygonShape box;
  box.SetAsBox(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, {center.x, center.y}, glm::radians(angle));
  return Overlap(_state->world, box, mask, found);
}

}  // namespace Engine
