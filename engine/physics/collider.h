#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace Engine {

class RigidBody;

namespace PhysicsDetail {
struct ColliderState;
}

/// The corners of a convex polygon, 3 to 8, in order round it.
struct PolygonPoints : std::vector<glm::vec2> {
  using std::vector<glm::vec2>::vector;
};
/// The points of a chain of segments, 2 or more.
struct ChainPoints : std::vector<glm::vec2> {
  using std::vector<glm::vec2>::vector;
};

/// A collider's shape in its entity's own space, before the entity's transform: a convex polygon, a
/// circle, or a line of segments (open or closed).
struct ShapeOutline {
  enum class Kind { Polygon, Circle, Segments };
  Kind kind = Kind::Polygon;
  std::vector<glm::vec2> points;
  glm::vec2 center{0.0f};
  float radius = 0;
  bool loop = false;
};

/// A shape that touches other shapes and is found by queries. It is a shape of the nearest RigidBody on
/// its entity or above it, placed by the entity's transform relative to that body's, scale, rotation and
/// mirroring included; without a body it is a static shape where its entity stands. A trigger overlaps
/// instead of pushing. A shape that its scale makes degenerate (scale 0) takes no part until it has a size
/// again. Switching the component off takes it out of the world.
class Collider : public Component {
 public:
  static void Describe(Fields<Collider>& fields);

  bool isTrigger = false;
  glm::vec2 offset{0.0f};

  /// The body it is a shape of, or nullptr when it stands alone (or is off).
  RigidBody* AttachedBody() const;
  /// Builds the shape again after code changed its fields.
  void Refresh();

  virtual void Outline(ShapeOutline& outline) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  PhysicsDetail::ColliderState* _state = nullptr;
};

/// A rectangle of `size` centred on `offset`.
class BoxCollider final : public Collider {
 public:
  static void Describe(Fields<BoxCollider>& fields);
  glm::vec2 size{1.0f, 1.0f};
  void Outline(ShapeOutline& outline) const override;
};

class CircleCollider final : public Collider {
 public:
  static void Describe(Fields<CircleCollider>& fields);
  /// Scaled by the larger of the entity's two scales.
  float radius = 0.5f;
  void Outline(ShapeOutline& outline) const override;
};

/// A convex polygon of 3 to 8 corners.
class PolygonCollider final : public Collider {
 public:
  static void Describe(Fields<PolygonCollider>& fields);
  PolygonPoints points;
  void Outline(ShapeOutline& outline) const override;
};

/// One segment, solid from both sides: a thin wall.
class EdgeCollider final : public Collider {
 public:
  static void Describe(Fields<EdgeCollider>& fields);
  glm::vec2 start{-0.5f, 0.0f};
  glm::vec2 end{0.5f, 0.0f};
  void Outline(ShapeOutline& outline) const override;
};

/// A line of segments through its points, solid from both sides; `loop` closes it: walls round a room.
class ChainCollider final : public Collider {
 public:
  static void Describe(Fields<ChainCollider>& fields);
  ChainPoints points;
  bool loop = false;
  void Outline(ShapeOutline& outline) const override;
};

}  // namespace Engine
