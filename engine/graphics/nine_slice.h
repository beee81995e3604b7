#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/graphics/sprite.h"

namespace Engine {

/// One piece of a nine-sliced sprite: the rectangle it fills and the part of the texture it shows.
struct SlicePiece {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 uvBottomLeft;
  glm::vec2 uvTopRight;
  /// Which of the nine it is, as Sprite::opaqueSlices numbers them.
  int slice = 4;
};

/// Cuts a sprite with a texture into the pieces that fill the rectangle from `min` of `size`: corners keep
/// their size (the sprite's borders, `unitsPerPixel` each), edges stretch one way and the middle both; the
/// borders shrink alike when the rectangle is smaller than two of them. Returns how many pieces it wrote
/// (empty ones are left out).
int SliceSprite(const Sprite& sprite, glm::vec2 min, glm::vec2 size, float unitsPerPixel,
                std::array<SlicePiece, 9>& pieces);

}  // namespace Engine
