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

/// Gathers every hit, one per collider (the nearest of a chain's segments).
struct RayGatherer final : b2RayCastCallback {
  RayGatherer(std::vector<RayScratch>& hits, LayerMask mask, float length) : hits(hits), mask(mask), length(length) {}

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    const ColliderState* c = ColliderOf(fixture);
    if (!Seen(c, mask)) return -1;
    const float distance = fraction * length;
    for (RayScratch& seen : hits) {
      if (seen.hit.collider != c->component) continue;
      if (distance < seen.hit.distance)
        seen.hit = {c->component, seen.hit.entity, {point.x, point.y}, {normal.x, normal.y}, distance};
      return 1;
    }
    hits.push_back(
        {{c->component, &c->component->GetEntity(), {point.x, point.y}, {normal.x, normal.y}, distance}, c->id});
    return 1;
  }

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
  RayGatherer gatherer(s.rayHits, mask, distance);
  s.world->RayCast(&gatherer, {origin.x, origin.y}, {end.x, end.y});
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
