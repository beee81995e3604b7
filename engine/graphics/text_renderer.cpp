/*
 * Draws a string as textured glyph quads in the world. Settings pass through Style into a layout
 * made at the authored font size, which Layout keeps until the text or style differs. Draw takes
 * pen positions from that layout but glyph images at a size fitted to the screen, then scales the
 * images back by the ratio. A new layout voids the cached glyph pointers, because both lists are
 * read by one index.
 */
#include "engine/graphics/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/font.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Engine {

// A `maxWidth` of 0 stays 0 and still means no wrapping; 3 units at 100 pixels per unit wrap at
// 300 pixels.
TextStyle TextRenderer::Style() const {
  return {std::max(fontSize, 1), maxWidth * pixelsPerUnit, lineSpacing, alignment};
}

Font& TextRenderer::GetFont() const {
  auto* renderer = GetWorld().GetSystem<Renderer>();
  if (!renderer) throw std::logic_error("text needs a renderer for its font");
  return renderer->GetFont();
}

const TextLayout& TextRenderer::Layout() {
  const TextStyle style = Style();
  const bool same = _laid && _laidText == text && _laidStyle.fontSize == style.fontSize &&
                    _laidStyle.maxWidth == style.maxWidth && _laidStyle.lineSpacing == style.lineSpacing &&
                    _laidStyle.alignment == style.alignment;
  if (!same) {
    _layout = LayOutText(GetFont(), text, style);
    _laidText = text;
    _laidStyle = style;
    _laid = true;
    // Draw clamps its size to at least 1, so 0 never matches and the glyphs are fetched again.
    _renderSize = 0;
  }
  return _layout;
}

glm::vec2 TextRenderer::PreferredSize() { return Layout().size / pixelsPerUnit; }

void TextRenderer::Draw(DrawContext& context) {
  if (text.empty() || color.a <= 0) return;
  const TextLayout& layout = Layout();
  Font& font = context.renderer.GetFont();
  // Rasterise at the size on screen; place by the layout made at the authored size.
  const glm::vec2 scaleX(context.toPixels.a, context.toPixels.b);
  // At 50 screen pixels per unit and a `pixelsPerUnit` of 100 this is 0.5: size 36 is rasterised
  // at 18, and `k` below is 2.
  const float onScreen = std::sqrt(scaleX.x * scaleX.x + scaleX.y * scaleX.y) / pixelsPerUnit;
  const int renderSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * onScreen)), 1, 512);
  if (renderSize != _renderSize) {
    _renderGlyphs.clear();
    for (const PlacedGlyph& placed : layout.glyphs) _renderGlyphs.push_back(&font.GetGlyph(placed.code, renderSize));
    _renderSize = renderSize;
  }
  const float k = static_cast<float>(fontSize) / static_cast<float>(renderSize);
  // A wrap width wider than the text widens the box, so the pivot counts from the full width.
  const glm::vec2 box = glm::max(layout.size, glm::vec2(maxWidth * pixelsPerUnit, 0.0f));
  const glm::vec2 origin(-pivot.x * box.x, (1 - pivot.y) * box.y);  // the box's top-left, in pixels, y up
  const Color32 tint = Color32::From(color);
  const float toWorld = 1 / pixelsPerUnit;
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    const Glyph& g = *_renderGlyphs[i];
    if (g.page < 0) continue;
    const GlyphPage& page = *font.Pages()[static_cast<std::size_t>(g.page)];
    const Texture& texture = context.renderer.GlyphTexture(page);
    const glm::vec2 pen = layout.glyphs[i].pen;
    const float left = origin.x + pen.x + g.offset.x * k;
    // Layout y runs down and world y up, hence the subtraction.
    const float top = origin.y - (pen.y + g.offset.y * k);
    const float width = static_cast<float>(g.rect.width) * k, height = static_cast<float>(g.rect.height) * k;
    const float size = static_cast<float>(Font::kPageSize);
    context.AddRect(&texture, glm::vec2(left, top - height) * toWorld, glm::vec2(left + width, top) * toWorld,
                    {static_cast<float>(g.rect.x) / size, static_cast<float>(g.rect.y + g.rect.height) / size},
                    {static_cast<float>(g.rect.x + g.rect.width) / size, static_cast<float>(g.rect.y) / size}, tint);
  }
}

}  // namespace Engine
