#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class Font;
struct Glyph;

enum class TextAlignment { Left, Center, Right };

/// How a text is set: the size in pixels, the width it wraps inside (0: only at line breaks) and how its
/// lines align.
struct TextStyle {
  int fontSize = 36;
  float maxWidth = 0;
  float lineSpacing = 1;
  TextAlignment alignment = TextAlignment::Left;
};

/// One character placed by a layout: its pen position on the baseline, in pixels from the text box's
/// top-left corner (y down).
struct PlacedGlyph {
  char32_t code = 0;
  const Glyph* glyph = nullptr;
  glm::vec2 pen{0.0f};
  int line = 0;
};

/// A text set in lines: the placed glyphs and the box they fill.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;
  /// Width of the widest line and height of all lines, in pixels.
  glm::vec2 size{0.0f};
};

/// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

/// A space that a line may break after and whose width a line's end drops.
bool IsSpace(char32_t c);
/// May a line break between `a` and `b`: after a space or beside a CJK character, never before closing or
/// after opening punctuation.
bool CanBreakBetween(char32_t a, char32_t b);

/// Sets `text` in lines. A line breaks at '\n', after a space and between CJK characters; no line starts
/// with closing punctuation ("，。！？、" and the like) or ends with opening punctuation. A word wider than
/// the whole width breaks between its characters. Spaces at the end of a line take no width.
TextLayout LayOutText(Font& font, std::string_view text, const TextStyle& style);

/// The size the text wants: unwrapped when `style.maxWidth` is 0, else wrapped inside it.
glm::vec2 MeasureText(Font& font, std::string_view text, const TextStyle& style);

}  // namespace Engine
