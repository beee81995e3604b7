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
  const Sprite::Edges e = s.TextureEdges();
  const float u0 = e.left, u1 = e.right, vBottom = e.bottom, vTop = e.top;
  Piece xs[2], ys[2];
  const int nx = Split(textureOffset.x, xs), ny = Split(textureOffset.y, ys);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const Piece& x = xs[i];
      const Piece& y = ys[j];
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
    context.AddRect(sprite->texture.get(), p.min, p.max, p.uvBottomLeft, p.uvTopRight, tint,
                    sprite->SliceOpaque(p.slice));
  }
}

}  // namespace Engine
