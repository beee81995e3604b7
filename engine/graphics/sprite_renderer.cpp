#include "engine/graphics/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/nine_slice.h"

namespace Engine {
namespace {

// Where a wrapped offset splits one axis: pieces of the quad (t0..t1) and what they sample (s0..s1).
struct Piece {
  float t0, t1, s0, s1;
};
int Split(float offset, Piece (&pieces)[2]) {
  const float o = offset - std::floor(offset);
  if (o <= 0) {
    pieces[0] = {0, 1, 0, 1};
    return 1;
  }
  pieces[0] = {0, 1 - o, o, 1};
  pieces[1] = {1 - o, 1, 0, o};
  return 2;
}

}  // namespace

glm::vec2 SpriteRenderer::DrawnSize() const {
  if (drawMode == DrawMode::Sliced) return size;
  return sprite ? sprite->Size() : glm::vec2(0.0f);
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  const Affine2D unflipped = context.toPixels;
  if (flipX) {
    context.toPixels.a = -context.toPixels.a;
    context.toPixels.b = -context.toPixels.b;
  }
  if (flipY) {
    context.toPixels.c = -context.toPixels.c;
    context.toPixels.d = -context.toPixels.d;
  }
  const Color32 tint = Color32::From(color);
  if (drawMode == DrawMode::Sliced) {
    DrawSliced(context, tint);
  } else {
    DrawSimple(context, tint);
  }
  context.toPixels = unflipped;
}

void SpriteRenderer::DrawSimple(DrawContext& context, Color32 tint) const {
  const Sprite& s = *sprite;
  const glm::vec2 world = s.Size();
  const glm::vec2 min = -s.pivot * world;
  // Every piece drawn lies within the sprite's rectangle: one wholly off the view (with a pixel's margin for
  // rounding) would add nothing.
  const glm::vec2 max = min + world;
  const glm::vec2 whole[4] = {context.toPixels(min), context.toPixels({max.x, min.y}), context.toPixels(max),
                              context.toPixels({min.x, max.y})};
  if (context.list.Outside(whole, 1.0f)) return;
  const Sprite::Edges e = s.TextureEdges();
  const float u0 = e.left, u1 = e.right, vBottom = e.bottom, vTop = e.top;
  Piece xs[2], ys[2];
  const int nx = Split(textureOffset.x, xs), ny = Split(textureOffset.y, ys);
  // Unscrolled and unturned, only the part that shows is drawn: the pixels around it would stay as they are.
  // (Turned, the device's rounding of other corners changes a pixel here and there.)
  const RectInt& r = s.rect;
  const RectInt& shown = s.shown;
  const bool upright = context.toPixels.b == 0 && context.toPixels.c == 0;
  if (nx == 1 && ny == 1 && upright && shown.width > 0 && shown.height > 0 && !(shown == r)) {
    const float w = static_cast<float>(r.width), h = static_cast<float>(r.height);
    const float x0 = static_cast<float>(shown.x - r.x) / w, x1 = static_cast<float>(shown.x + shown.width - r.x) / w;
    // Fractions from the bottom; image rows go down.
    const float y0 = static_cast<float>(r.y + r.height - shown.y - shown.height) / h,
                y1 = static_cast<float>(r.y + r.height - shown.y) / h;
    xs[0] = {x0, x1, x0, x1};
    ys[0] = {y0, y1, y0, y1};
  }
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const Piece& x = xs[i];
      const Piece& y = ys[j];
      if (s.flatMiddle && s.border == glm::vec4(0.0f) && tint == Color32{}) {
        context.AddRect(nullptr, {min.x + x.t0 * world.x, min.y + y.t0 * world.y},
                        {min.x + x.t1 * world.x, min.y + y.t1 * world.y}, {}, {}, *s.flatMiddle, true);
        continue;
      }
      context.AddRect(s.texture.get(), {min.x + x.t0 * world.x, min.y + y.t0 * world.y},
                      {min.x + x.t1 * world.x, min.y + y.t1 * world.y},
                      {u0 + x.s0 * (u1 - u0), vBottom + y.s0 * (vTop - vBottom)},
                      {u0 + x.s1 * (u1 - u0), vBottom + y.s1 * (vTop - vBottom)}, tint, s.Opaque());
    }
  }
}

void SpriteRenderer::DrawSliced(DrawContext& context, Color32 tint) const {
  std::array<SlicePiece, 9> pieces;
  const int count = SliceSprite(*sprite, -sprite->pivot * size, size, 1.0f / sprite->pixelsPerUnit, pieces);
  for (int i = 0; i < count; ++i) {
    const SlicePiece& p = pieces[i];
    if (p.slice == 4 && sprite->flatMiddle && tint == Color32{}) {
      // One colour stretched: the same pixels without reading the texture.
      context.AddRect(nullptr, p.min, p.max, p.uvBottomLeft, p.uvTopRight, *sprite->flatMiddle, true);
      continue;
    }
    context.AddRect(sprite->texture.get(), p.min, p.max, p.uvBottomLeft, p.uvTopRight, tint,
                    sprite->SliceOpaque(p.slice));
  }
}

}  // namespace Engine
