/*
 * Turns a label's string into glyph quads in stages: Chars parses the markup, Layout places the
 * parsed characters in canvas units, and Paint scales them to the screen. Parsing and layout are
 * each cached beside the inputs they were made from, so the public fields may be assigned directly
 * and the next call notices. A new parse raises _version, which is how Layout learns that its own
 * cache is stale.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/graphics/font.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// TextAnchor runs row by row, three to a row, so the remainder is the column: MiddleRight is 5,
// and 5 % 3 = 2 gives Right. Paint relies on the same order.
TextAlignment Horizontal(TextAnchor a) {
  const int column = static_cast<int>(a) % 3;
  return column == 0 ? TextAlignment::Left : column == 1 ? TextAlignment::Center : TextAlignment::Right;
}

}  // namespace

Font& Text::GetFont() const {
  auto* renderer = GetWorld().GetSystem<Renderer>();
  if (!renderer) throw std::logic_error("text needs a renderer for its font");
  return renderer->GetFont();
}

const std::vector<RichChar>& Text::Chars() {
  // The colour's alpha is applied when painting, so a fade does not parse the text again.
  const Color opaque{color.r, color.g, color.b, 1};
  if (!_parsed || _parsedText != text || _parsedSize != fontSize || _parsedRich != richText ||
      !(_parsedColor == opaque)) {
    _chars = ParseRichText(text, opaque, std::max(fontSize, 1), richText);
    // The keys hold the inputs as given. Storing the clamped size instead would make a fontSize of
    // 0 parse again on every call.
    _parsedText = text;
    _parsedSize = fontSize;
    _parsedRich = richText;
    _parsedColor = opaque;
    _parsed = true;
    ++_version;
  }
  return _chars;
}

int Text::VisibleCharacterCount() { return static_cast<int>(Chars().size()); }

const RichLayout& Text::Layout() {
  // Chars has to run before the versions are compared, because it may raise _version.
  const std::vector<RichChar>& chars = Chars();
  const float width = wrap ? std::max(GetRect().width, 0.0f) : 0;
  if (_laidVersion != _version || _laidWidth != width || _laidSpacing != lineSpacing ||
      _laidAlignment != static_cast<int>(alignment)) {
    _layout = LayOutRichText(GetFont(), chars, width, lineSpacing, Horizontal(alignment));
    _laidVersion = _version;
    _laidWidth = width;
    _laidSpacing = lineSpacing;
    _laidAlignment = static_cast<int>(alignment);
  }
  return _layout;
}

glm::vec2 Text::PreferredSize() {
  const float height = Layout().size.y;
  // A width of 0 lays the text out unwrapped. The result bypasses the cache, so _layout still
  // belongs to the current rectangle.
  const float unwrapped = LayOutRichText(GetFont(), Chars(), 0, lineSpacing, TextAlignment::Left).size.x;
  return {unwrapped, height};
}

void Text::Paint(UiPaint& paint) {
  if (text.empty()) return;
  const Color tintColor = PaintColor();
  const float alpha = tintColor.a * paint.alpha;
  if (alpha <= 0) return;
  const RichLayout& layout = Layout();
  const Rect r = GetRect();
  Font& font = paint.renderer.GetFont();
  // Rasterise at the size on screen; place by the layout made in canvas units.
  const float scale = std::sqrt(paint.toPixels.a * paint.toPixels.a + paint.toPixels.b * paint.toPixels.b);
  if (scale <= 0) return;
  const int row = static_cast<int>(alignment) / 3;
  // Negative when the text is taller than its rectangle; a middle row then sticks out equally
  // above and below.
  const float spare = r.height - layout.size.y;
  const float top = r.y + r.height - (row == 0 ? 0 : row == 1 ? spare / 2 : spare);  // y up
  const float boxLeft = wrap ? r.x : r.x + (r.width - layout.size.x) * (static_cast<int>(alignment) % 3) / 2.0f;
  const float pageSize = static_cast<float>(Font::kPageSize);
  for (const RichGlyph& placed : layout.glyphs) {
    // The layout holds the whole text while it is typed out, so characters already shown stay in
    // place.
    if (maxVisibleCharacters >= 0 && placed.index >= maxVisibleCharacters) continue;
    if (overflow == TextOverflow::Truncate && placed.line > 0) {
      const float bottom = layout.lineTops[static_cast<std::size_t>(placed.line)] +
                           layout.lineHeights[static_cast<std::size_t>(placed.line)];
      if (bottom > r.height + 0.5f) continue;
    }
    const int renderSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(placed.size) * scale)), 1, 512);
    const Glyph& g = font.GetGlyph(placed.code, renderSize);
    if (g.page < 0) continue;
    // Brings raster pixels back to canvas units: size 36 at scale 2 is rasterised at 72, so k is
    // 0.5. It also keeps the quad's size right when renderSize is clamped.
    const float k = static_cast<float>(placed.size) / static_cast<float>(renderSize);
    const Texture& texture = paint.renderer.GlyphTexture(*font.Pages()[static_cast<std::size_t>(g.page)]);
    const float left = boxLeft + placed.pen.x + g.offset.x * k;
    const float glyphTop = top - (placed.pen.y + g.offset.y * k);
    const float w = static_cast<float>(g.rect.width) * k, h = static_cast<float>(g.rect.height) * k;
    // The label's colour already went into the parse, so only the state tint's RGB is multiplied
    // in.
    Color tint = placed.color * Color{stateTint.r, stateTint.g, stateTint.b, 1};
    tint.a *= alpha;
    paint.AddRect(&texture, {left, glyphTop - h}, {left + w, glyphTop},
                  {static_cast<float>(g.rect.x) / pageSize, static_cast<float>(g.rect.y + g.rect.height) / pageSize},
                  {static_cast<float>(g.rect.x + g.rect.width) / pageSize, static_cast<float>(g.rect.y) / pageSize},
                  Color32::From(tint));
  }
}

}  // namespace Engine
