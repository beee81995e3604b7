/*
 * Cuts a sprite along its borders into up to nine rectangles, each with its place and its texture
 * coordinates, and returns how many were written.
 */
#include "engine/graphics/nine_slice.h"

namespace Engine {

int SliceSprite(const Sprite& s, glm::vec2 min, glm::vec2 size, float unitsPerPixel,
                std::array<SlicePiece, 9>& pieces) {
  const float texW = static_cast<float>(s.texture->Width()), texH = static_cast<float>(s.texture->Height());
  float left = s.border.x * unitsPerPixel, bottom = s.border.y * unitsPerPixel;
  float right = s.border.z * unitsPerPixel, top = s.border.w * unitsPerPixel;
  // Borders too wide for the target shrink in proportion: 8 and 12 in a width of 10 become 4 and
  // 6, leaving no middle.
  if (left + right > size.x && left + right > 0) {
    const float k = size.x / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > size.y && bottom + top > 0) {
    const float k = size.y / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {min.x, min.x + left, min.x + size.x - right, min.x + size.x};
  const float ys[4] = {min.y, min.y + bottom, min.y + size.y - top, min.y + size.y};
  const float rx = static_cast<float>(s.rect.x), ry = static_cast<float>(s.rect.y);
  const float rw = static_cast<float>(s.rect.width), rh = static_cast<float>(s.rect.height);
  // Uses the unscaled borders, so a shrunken corner still shows its whole picture.
  const float us[4] = {rx / texW, (rx + s.border.x) / texW, (rx + rw - s.border.z) / texW, (rx + rw) / texW};
  // Image rows go down: the sprite's bottom edge is its rectangle's last row.
  const float vs[4] = {(ry + rh) / texH, (ry + rh - s.border.y) / texH, (ry + s.border.w) / texH, ry / texH};
  int count = 0;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Empty pieces are skipped, so the last member, j * 3 + i, tells which cell a piece is: 0
      // bottom left, 4 centre, 8 top right.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      pieces[count++] = {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, j * 3 + i};
    }
  }
  return count;
}

}  // namespace Engine
