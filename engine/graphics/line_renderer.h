#pragma once

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/graphics/drawable.h"

namespace Engine {

/// A straight band between two points, its width and colour blended from start to end (an aiming line, a
/// laser, a tether).
class LineRenderer final : public Drawable {
 public:
  static void Describe(Fields<LineRenderer>& fields);

  glm::vec3 startPosition{0.0f};
  glm::vec3 endPosition{1.0f, 0.0f, 0.0f};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  /// The points are world positions; otherwise they are in the entity's space.
  bool useWorldSpace = true;

  void SetPositions(glm::vec3 start, glm::vec3 end) {
    startPosition = start;
    endPosition = end;
  }
  void Draw(DrawContext& context) override;
};

}  // namespace Engine
