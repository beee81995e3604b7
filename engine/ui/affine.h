#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/rect.h"

namespace Engine {

/// `outer` after `inner`.
inline Affine2D Compose(const Affine2D& outer, const Affine2D& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.tx + outer.c * inner.ty + outer.tx,
          outer.b * inner.tx + outer.d * inner.ty + outer.ty};
}

/// The inverse map; empty when the map flattens the plane (an element scaled to 0), which nothing hits.
inline std::optional<Affine2D> Inverse(const Affine2D& m) {
  const float det = m.a * m.d - m.b * m.c;
  if (std::abs(det) < 1e-12f) return std::nullopt;
  const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
  return Affine2D{ia, ib, ic, id, -(ia * m.tx + ic * m.ty), -(ib * m.tx + id * m.ty)};
}

/// The direction part of the map applied to a vector.
inline glm::vec2 MapVector(const Affine2D& m, glm::vec2 v) { return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y}; }

/// The window-pixel rectangle (top-left origin) that holds a local rectangle under the map, rounded outwards.
inline RectInt PixelBounds(const Affine2D& m, const Rect& r) {
  const glm::vec2 p[4] = {m({r.x, r.y}), m({r.x + r.width, r.y}), m({r.x, r.y + r.height}),
                          m({r.x + r.width, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const glm::vec2& q : p) {
    x0 = std::fmin(x0, q.x);
    x1 = std::fmax(x1, q.x);
    y0 = std::fmin(y0, q.y);
    y1 = std::fmax(y1, q.y);
  }
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
  return {left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top};
}

inline bool Contains(const RectInt& r, glm::vec2 p) {
  return p.x >= static_cast<float>(r.x) && p.x < static_cast<float>(r.x + r.width) && p.y >= static_cast<float>(r.y) &&
         p.y < static_cast<float>(r.y + r.height);
}

}  // namespace Engine
