#pragma once

#include <algorithm>

namespace Engine {

template <typename T>
class Fields;

/// A rectangle of whole pixels; in a texture or an image, (x, y) is its top-left corner.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

/// The part two pixel rectangles share (empty: zero width or height).
constexpr RectInt Intersect(const RectInt& a, const RectInt& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

/// Whether `outer` holds every pixel of `inner`.
constexpr bool Contains(const RectInt& outer, const RectInt& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

/// A rectangle of real numbers; as a camera's viewport, fractions of the screen from its bottom-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
  static void Describe(Fields<Rect>& fields);
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
