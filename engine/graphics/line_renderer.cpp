/*
 * Draws the line as one quad of two triangles, widened to both sides of the line and then mapped
 * to pixels.
 */
#include "engine/graphics/line_renderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/graphics/renderer.h"

namespace Engine {

void LineRenderer::Draw(DrawContext& context) {
  const Affine2D& map = useWorldSpace ? context.worldToPixels : context.toPixels;
  const glm::vec2 a(startPosition), b(endPosition);
  const glm::vec2 along = b - a;
  const float length = glm::length(along);
  // Points that coincide have no direction, and side would divide by zero.
  if (length <= 0) return;
  // The band is made in the points' own space, so that its width is in world units.
  const glm::vec2 side = glm::vec2(-along.y, along.x) / length;
  // From (0, 0) to (10, 0) with both widths 0.2, side is (0, 1) and the corners are (0, -0.1),
  // (10, -0.1), (10, 0.1) and (0, 0.1).
  const glm::vec2 corners[4] = {map(a - side * (startWidth / 2)), map(b - side * (endWidth / 2)),
                                map(b + side * (endWidth / 2)), map(a + side * (startWidth / 2))};
  const Color32 from = Color32::From(startColor), to = Color32::From(endColor);
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  const Texture* white = context.renderer.WhiteSprite()->texture.get();
  Vertex* v = context.list.AddTriangles(white, 4, kQuad);
  const Color32 colors[4] = {from, to, to, from};
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], colors[i], {0.5f, 0.5f}};
}

}  // namespace Engine
