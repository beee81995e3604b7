#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/graphics/graphics_fields.h"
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
  if (type == ImageType::Sliced && sprite) {
    PaintSliced(paint, r, tint);
    return;
  }
  const float texW = static_cast<float>(s.texture->Width()), texH = static_cast<float>(s.texture->Height());
  float u0 = static_cast<float>(s.rect.x) / texW, u1 = static_cast<float>(s.rect.x + s.rect.width) / texW;
  const float vBottom = static_cast<float>(s.rect.y + s.rect.height) / texH, vTop = static_cast<float>(s.rect.y) / texH;
  float right = r.x + r.width;
  if (type == ImageType::Filled) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    right = r.x + r.width * fill;
    u1 = u0 + (u1 - u0) * fill;
  }
  paint.AddRect(s.texture.get(), {r.x, r.y}, {right, r.y + r.height}, {u0, vBottom}, {u1, vTop}, tint);
}

void UiImage::PaintSliced(UiPaint& paint, const Rect& r, Color32 tint) const {
  const Sprite& s = *sprite;
  const float texW = static_cast<float>(s.texture->Width()), texH = static_cast<float>(s.texture->Height());
  // Borders in sprite pixels are borders in canvas units; a rectangle too small for both shrinks them.
  float left = s.border.x, bottom = s.border.y, rightB = s.border.z, top = s.border.w;
  if (left + rightB > r.width && left + rightB > 0) {
    const float k = r.width / (left + rightB);
    left *= k;
    rightB *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - rightB, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const float rx = static_cast<float>(s.rect.x), ry = static_cast<float>(s.rect.y);
  const float rw = static_cast<float>(s.rect.width), rh = static_cast<float>(s.rect.height);
  const float us[4] = {rx / texW, (rx + s.border.x) / texW, (rx + rw - s.border.z) / texW, (rx + rw) / texW};
  // Image rows go down: the sprite's bottom edge is its rectangle's last row.
  const float vs[4] = {(ry + rh) / texH, (ry + rh - s.border.y) / texH, (ry + s.border.w) / texH, ry / texH};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      paint.AddRect(s.texture.get(), {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                    tint);
    }
  }
}

}  // namespace Engine
