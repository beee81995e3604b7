/*
 * Paints a sprite, or a flat white one tinted to the element's colour, as one quad or as up to
 * nine slices. Paint settles the tint and skips what would be invisible, then either hands over to
 * PaintSliced or trims the quad itself for a partial fill.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/graphics/graphics_fields.h"
#include "engine/graphics/nine_slice.h"
#include "engine/graphics/renderer.h"

namespace Engine {

void UiImage::Describe(Fields<UiImage>& fields) {
  fields.Add("sprite", &UiImage::sprite);
  fields.Add("type", &UiImage::type);
  fields.Add("fillAmount", &UiImage::fillAmount);
}

glm::vec2 UiImage::PreferredSize() {
  if (!sprite) return {GetRect().width, GetRect().height};
  return {static_cast<float>(sprite->rect.width), static_cast<float>(sprite->rect.height)};
}

void UiImage::Paint(UiPaint& paint) {
  const Rect r = GetRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Color32 tint = paint.Tint(PaintColor());
  if (tint.a == 0) return;
  const Sprite& s = sprite && sprite->texture ? *sprite : *paint.renderer.WhiteSprite();
  // Sliced without a sprite has no borders to keep, so it falls through to the plain quad.
  if (type == ImageType::Sliced && sprite) {
    PaintSliced(paint, r, tint);
    return;
  }
  const Sprite::Edges e = s.TextureEdges();
  float u0 = e.left, u1 = e.right;
  const float vBottom = e.bottom, vTop = e.top;
  float right = r.x + r.width;
  if (type == ImageType::Filled) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    right = r.x + r.width * fill;
    // The texture is cut by the same fraction as the quad, so a bar is uncovered and not squeezed:
    // at width 200 and fill 0.25, a 50-wide quad shows the sprite's left quarter.
    u1 = u0 + (u1 - u0) * fill;
  }
  paint.AddRect(s.texture.get(), {r.x, r.y}, {right, r.y + r.height}, {u0, vBottom}, {u1, vTop}, tint, s.Opaque());
}

void UiImage::PaintSliced(UiPaint& paint, const Rect& r, Color32 tint) const {
  // Borders in sprite pixels are borders in canvas units.
  std::array<SlicePiece, 9> pieces;
  const int count = SliceSprite(*sprite, {r.x, r.y}, {r.width, r.height}, 1.0f, pieces);
  for (int i = 0; i < count; ++i) {
    const SlicePiece& p = pieces[i];
    paint.AddRect(sprite->texture.get(), p.min, p.max, p.uvBottomLeft, p.uvTopRight, tint,
                  sprite->SliceOpaque(p.slice));
  }
}

}  // namespace Engine
