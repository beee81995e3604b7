#pragma once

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
