#pragma once

#include <array>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/effects_system.h"
#include "engine/graphics/sprite.h"

namespace Engine {

/// A ribbon through the recent world positions of its entity (an arrow's streak, a blade's sweep): a
/// point is added each time the entity has moved `minVertexDistance`, and lives `time` seconds; width and
/// colour go from the head to the tail over a point's age. Its storage is made once.
class TrailRenderer final : public Drawable, public SteppedEffect {
 public:
  static constexpr int kMaximumPoints = 64;
  static void Describe(Fields<TrailRenderer>& fields);

  /// Seconds a point lives.
  float time = 0.3f;
  float minVertexDistance = 0.05f;
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::Clear();
  /// Off: no new points, the old ones fade out.
  bool emitting = true;
  bool unscaledTime = false;
  std::shared_ptr<const Sprite> sprite;

  /// Forgets every point (after a teleport, so that no ribbon crosses the map).
  void Clear();
  int PointCount() const { return _count; }

  void Step(World& world) override;
  const Component& EffectComponent() const override { return *this; }
  void Draw(DrawContext& context) override;
  bool MayShow(const DrawContext& context) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Point {
    glm::vec2 position{0.0f};
    float age = 0;
  };
  /// Oldest first: the i-th live point.
  Point& At(int i) { return _points[(_first + i) % kMaximumPoints]; }
  void Push(glm::vec2 position);

  // The ring's bounds first: they sit with the settings a step reads, not after the points.
  int _first = 0;
  int _count = 0;
  std::array<Point, kMaximumPoints> _points;
  std::array<glm::vec2, kMaximumPoints + 1> _scratch;
};

}  // namespace Engine
