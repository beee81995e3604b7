#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/graphics/rect.h"
#include "engine/graphics/texture.h"

namespace Engine {

/// A named picture: a rectangle of a texture with its pivot, its scale in pixels per world unit and the
/// borders that nine-slicing keeps unstretched. Sprites are shared, read-only, by whoever draws them.
struct Sprite {
  std::string name;
  /// The atlas folder and the name ("Assets/Arts/Demo/Hero"), as content names it.
  std::string address;
  std::shared_ptr<Texture> texture;
  RectInt rect;
  /// The point the sprite is placed by, as a fraction of its rectangle from the bottom-left corner.
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  /// Nine-slice borders in pixels: left, bottom, right, top.
  glm::vec4 border{0.0f};
  /// Which of the nine slices (numbered from the bottom row up, left to right: 4 is the middle, all of a
  /// sprite without borders) show only opaque pixels, texture filtering included, as bits. Opaque parts draw
  /// without blending.
  std::uint16_t opaqueSlices = 0;

  /// The part of `rect` that shows anything: every texel outside it is wholly transparent, as is the one
  /// texel inside each of its edges that filtering reads (unless that edge is the rectangle's own). A sprite
  /// drawn whole and upright draws only this part, which changes no pixel. Empty: all of `rect`.
  RectInt shown{};

  /// The middle slice (all of a sprite without borders) is this one opaque colour throughout, texture
  /// filtering included: it draws as a plain colour, the same pixels without reading the texture.
  std::optional<Color32> flatMiddle;

  bool SliceOpaque(int slice) const { return (opaqueSlices >> slice & 1) != 0; }
  /// Every pixel of the whole rectangle is opaque.
  bool Opaque() const { return (opaqueSlices & 0x1FF) == 0x1FF; }

  /// The texture coordinates of the rectangle's edges (v grows downwards in the image, so the sprite's
  /// bottom is its rectangle's last row).
  struct Edges {
    float left, right, bottom, top;
  };
  Edges TextureEdges() const {
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {static_cast<float>(rect.x) / w, static_cast<float>(rect.x + rect.width) / w,
            static_cast<float>(rect.y + rect.height) / h, static_cast<float>(rect.y) / h};
  }

  /// Width and height in world units.
  glm::vec2 Size() const {
    return {static_cast<float>(rect.width) / pixelsPerUnit, static_cast<float>(rect.height) / pixelsPerUnit};
  }
};

}  // namespace Engine
