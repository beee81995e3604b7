// Collider shapes in their body's space, and the Box2D fixtures made from them.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/physics_state.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/entity.h"

namespace Engine::PhysicsDetail {
namespace {

// Box2D welds polygon corners closer than half its slop and refuses a polygon without area; a segment
// shorter than the slop has no direction worth keeping.
constexpr float kMinimumCornerGap = 0.5f * b2_linearSlop;
constexpr float kMinimumArea = 1e-5f;
constexpr float kMinimumSegment = b2_linearSlop;
// BodyShape refuses a circle at or below this radius, such as one on an entity scaled to zero.
constexpr float kMinimumRadius = 1e-4f;

// Checks every pair of corners, not just neighbours, because two distant corners that coincide
// weld as well. The shoelace sum is signed by winding, and a mirroring scale flips the winding, so
// its absolute value is tested: the unit square sums to 2 either way, halved to an area of 1.
bool PolygonHasArea(const std::vector<glm::vec2>& points) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const glm::vec2 d = points[i] - points[j];
      if (d.x * d.x + d.y * d.y < kMinimumCornerGap * kMinimumCornerGap) return false;
    }
  }
  float area = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    area += a.x * b.y - a.y * b.x;
  }
  return std::abs(area) * 0.5f > kMinimumArea;
}

// Four points make 4 segments as a loop and 3 when open. Two points make one segment even as a
// loop, since the closing one would retrace it.
int SegmentCount(const ShapeOutline& shape) {
  const int n = static_cast<int>(shape.points.size());
  if (n < 2) return 0;
  return shape.loop && n > 2 ? n : n - 1;
}

// Writes both ends even when it returns false for a segment too short to use. The modulo matters
// only to a loop's closing segment: with 4 points, i = 3 joins point 3 to point 0.
bool SegmentAt(const ShapeOutline& shape, int i, b2Vec2& a, b2Vec2& b) {
  const std::size_t n = shape.points.size();
  const glm::vec2 from = shape.points[i];
  const glm::vec2 to = shape.points[(i + 1) % n];
  a = ToB2(from);
  b = ToB2(to);
  const glm::vec2 d = to - from;
  return d.x * d.x + d.y * d.y >= kMinimumSegment * kMinimumSegment;
}

bool SameShape(const ShapeOutline& a, const ShapeOutline& b) {
  if (a.kind != b.kind || a.loop != b.loop || a.points.size() != b.points.size()) return false;
  constexpr float kSame = 1e-6f;
  if (std::abs(a.radius - b.radius) > kSame ||
      glm::any(glm::greaterThan(glm::abs(a.center - b.center), glm::vec2(kSame))))
    return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    if (glm::any(glm::greaterThan(glm::abs(a.points[i] - b.points[i]), glm::vec2(kSame)))) return false;
  }
  return true;
}

/// How many fixtures the shape makes.
int FixtureCount(const ShapeOutline& shape) {
  if (shape.kind != ShapeOutline::Kind::Segments) return 1;
  int count = 0;
  b2Vec2 a;
  b2Vec2 b;
  // Each usable segment adds one; BuildFixtures relies on this count to bound its calls to
  // SetShape.
  for (int i = 0; i < SegmentCount(shape); ++i) count += SegmentAt(shape, i, a, b);
  return count;
}

// `segment` is a cursor the caller starts at 0 and passes to each call for the same shape. If
// segment 1 of 0, 1, 2 is too short, the first call takes 0 and the second skips to 2. The
// skipping loop has no bound of its own, so call it at most FixtureCount times. `target` must be
// of the class that matches the kind, as the casts are unchecked.
void SetShape(b2Shape& target, const ShapeOutline& shape, int& segment) {
  switch (shape.kind) {
    case ShapeOutline::Kind::Polygon: {
      b2Vec2 corners[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < shape.points.size(); ++i) corners[i] = ToB2(shape.points[i]);
      static_cast<b2PolygonShape&>(target).Set(corners, static_cast<int32>(shape.points.size()));
      return;
    }
    case ShapeOutline::Kind::Circle: {
      auto& circle = static_cast<b2CircleShape&>(target);
      circle.m_p = ToB2(shape.center);
      circle.m_radius = shape.radius;
      return;
    }
    case ShapeOutline::Kind::Segments: {
      b2Vec2 a;
      b2Vec2 b;
      while (!SegmentAt(shape, segment, a, b)) ++segment;
      static_cast<b2EdgeShape&>(target).SetTwoSided(a, b);
      ++segment;
      return;
    }
  }
}

}  // namespace

void ApplyMass(BodyState& body) {
  if (!body.component || body.component->bodyType != BodyType::Dynamic) return;
  b2MassData mass;
  body.body->GetMassData(&mass);
  const float wanted = std::max(body.component->mass, 1e-4f);
  // Mass and rotational inertia scale together while the centre stays: shapes weighing 4 for an
  // authored mass of 2 have their inertia halved. Without shape mass, as with edges alone, inertia
  // is zero and contacts cannot turn the body.
  if (mass.mass > 0) {
    mass.I *= wanted / mass.mass;
  } else {
    mass.center.SetZero();
    mass.I = 0;
  }
  mass.mass = wanted;
  body.body->SetMassData(&mass);
}

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Pose2D PoseOf(const Entity& entity) {
  const glm::vec3 position = entity.Position();
  return {{position.x, position.y}, glm::radians(entity.EulerAngles().z)};
}

ColliderState* ColliderOf(const b2Fixture* fixture) {
  // Reads back the address BuildFixtures stored, so a ColliderState must stay at one address while
  // it has fixtures. The const_cast is there because Box2D's GetUserData is not const.
  return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool BodyShape(const ColliderState& collider, ShapeOutline& outline, ShapeOutline& shape) {
  collider.component->Outline(outline);
  const Pose2D pose = PoseOf(*collider.body->entity);
  // Body space from the collider's entity space: the body's pose undone after the entity's whole transform.
  const glm::mat4 bodyToWorld =
      glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(pose.position, 0.0f)), pose.angle, glm::vec3(0, 0, 1));
  // Only position and rotation are undone, so scale stays in `m` and is baked into the points, as
  // a Box2D body has none. With the body at (10, 0) and its entity scaled by 2, a collider point
  // (1, 0) goes to world (12, 0) and body space (2, 0).
  const glm::mat4 m = glm::inverse(bodyToWorld) * collider.component->GetEntity().LocalToWorld();
  const glm::vec2 ax(m[0]);
  const glm::vec2 ay(m[1]);
  const glm::vec2 at(m[3]);
  auto place = [&](glm::vec2 p) { return ax * p.x + ay * p.y + at; };

  shape.kind = outline.kind;
  shape.loop = outline.loop;
  shape.points.resize(outline.points.size());
  for (std::size_t i = 0; i < outline.points.size(); ++i) shape.points[i] = place(outline.points[i]);
  shape.center = place(outline.center);
  // A circle cannot become an ellipse, so the larger axis scale wins: radius 1 under scale (2, 3)
  // becomes 3.
  shape.radius = outline.radius * std::max(glm::length(ax), glm::length(ay));
  if (!std::isfinite(shape.radius)) return false;
  for (glm::vec2 p : shape.points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  switch (shape.kind) {
    case ShapeOutline::Kind::Polygon:
      return PolygonHasArea(shape.points);
    case ShapeOutline::Kind::Circle:
      return shape.radius > kMinimumRadius && std::isfinite(shape.center.x) && std::isfinite(shape.center.y);
    case ShapeOutline::Kind::Segments:
      return FixtureCount(shape) > 0;
  }
  return false;
}

void DestroyFixtures(ColliderState& collider) {
  if (!collider.fixtures.empty()) {
    b2Body* body = collider.body->body;
    for (b2Fixture* fixture : collider.fixtures) body->DestroyFixture(fixture);
    collider.fixtures.clear();
    // Box2D recomputes the body's mass from the remaining fixtures at each removal, which
    // overwrites the authored mass.
    ApplyMass(*collider.body);
  }
  collider.hasShape = false;
}

// Expects a shape that BodyShape accepted, so at least one fixture results. Returns false when
// nothing changed.
bool BuildFixtures(ColliderState& collider, const ShapeOutline& shape) {
  b2Body* body = collider.body->body;
  const bool trigger = collider.component->isTrigger;
  const bool inPlace = collider.hasShape && collider.built.kind == shape.kind &&
                       static_cast<int>(collider.fixtures.size()) == FixtureCount(shape) &&
                       collider.fixtures.front()->IsSensor() == trigger;
  // `built` is left alone here, so tiny drifts add up against it until they pass the tolerance and
  // cause an update.
  if (collider.hasShape && inPlace && SameShape(collider.built, shape)) return false;
  if (inPlace) {
    int segment = 0;
    for (b2Fixture* fixture : collider.fixtures) SetShape(*fixture->GetShape(), shape, segment);
    // Box2D moves a fixture's bounds in the broad phase when its body is placed.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // Changing a fixture's shape leaves the body's mass data stale; it is recomputed before
    // ApplyMass scales it.
    body->ResetMassData();
    ApplyMass(*collider.body);
  } else {
    DestroyFixtures(collider);
    b2FixtureDef def;
    // Any equal positive density would do, since ApplyMass rescales the total; larger shapes still
    // take a larger share.
    def.density = 1;
    def.isSensor = trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2EdgeShape edge;
    b2Shape* made = shape.kind == ShapeOutline::Kind::Polygon  ? static_cast<b2Shape*>(&polygon)
                    : shape.kind == ShapeOutline::Kind::Circle ? static_cast<b2Shape*>(&circle)
                                                               : static_cast<b2Shape*>(&edge);
    def.shape = made;
    int segment = 0;
    for (int i = 0, count = FixtureCount(shape); i < count; ++i) {
      SetShape(*made, shape, segment);
      // CreateFixture clones the shape, so one local shape serves every segment.
      collider.fixtures.push_back(body->CreateFixture(&def));
    }
    ApplyMass(*collider.body);
  }
  collider.built = shape;
  collider.hasShape = true;
  return true;
}

}  // namespace Engine::PhysicsDetail
