/*
 * Breaks UTF-8 text into lines and gives each glyph a position. LayOutText decodes the text,
 * records the advances, cuts lines as ranges of code points and then places them by alignment;
 * MeasureText does the same work and keeps only the size. While wrapping, CanBreakBetween decides
 * for each neighbouring pair whether a line may end there. Baselines grow downwards from the top
 * of the text.
 */
#include "engine/graphics/text_layout.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "engine/graphics/font.h"

namespace Engine {
namespace {

// The ranges also take in kana, Hangul syllables and full-width forms, so Korean text may wrap
// between syllables as well as at spaces.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line may not start with, and ones it may not end with.
bool ClosesPhrase(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。！？、；：）」』】》〉…—,.!?;:)]}%·～";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool OpensPhrase(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【《〈([{“‘";
  return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The punctuation test comes first and overrides the others: no break falls before ")" even after
// a space. Two Latin letters never allow one.
bool CanBreakBetween(char32_t a, char32_t b) {
  if (ClosesPhrase(b) || OpensPhrase(a)) return false;
  if (IsSpace(a)) return true;
  return IsCjk(a) || IsCjk(b);
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t code = 0;
    const std::size_t length = DecodeUtf8Char(text, i, code);
    if (length == 0) {
      // A bad byte becomes the replacement character and is stepped over alone, so decoding moves
      // on and can pick up at the next valid character.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(code);
    i += length;
  }
  return out;
}

TextLayout LayOutText(Font& font, std::string_view text, const TextStyle& style) {
  const std::u32string codes = DecodeUtf8(text);
  const int size = std::max(style.fontSize, 1);
  const float lineHeight = font.LineHeight(size) * style.lineSpacing;
  const float ascender = font.Ascender(size);

  // Lines as ranges of code points, wrapped greedily at the last break allowed.
  struct Line {
    std::size_t begin, end;
  };
  std::vector<Line> lines;
  std::vector<float> advances(codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    advances[i] = codes[i] == U'\n' ? 0 : font.GetGlyph(codes[i], size).advance;
  }
  auto widthOf = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(codes[end - 1])) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advances[i];
    return w;
  };

  std::size_t begin = 0;
  std::size_t lastBreak = std::string::npos;  // a line may end just before this index
  float width = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lastBreak = std::string::npos;
      width = 0;
      continue;
    }
    if (i > begin && CanBreakBetween(codes[i - 1], codes[i])) lastBreak = i;
    width += advances[i];
    // A space never triggers a wrap; it hangs past the edge and widthOf leaves it out. Requiring i
    // > begin keeps at least one character on a line, however narrow the limit.
    if (style.maxWidth > 0 && width > style.maxWidth + 0.01f && !IsSpace(codes[i]) && i > begin) {
      // Without an allowed break the word itself is cut before this character.
      std::size_t cut = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, cut});
      begin = cut;
      while (begin < codes.size() && IsSpace(codes[begin]) && begin <= i) ++begin;
      lastBreak = std::string::npos;
      width = 0;
      // Characters after the cut move to the new line and are measured again. With advances of 10
      // and a limit of 50, "aa bbb" overflows at the last b, cuts at index 3 and restarts with
      // width 30.
      for (std::size_t k = begin; k <= i; ++k) {
        if (k > begin && CanBreakBetween(codes[k - 1], codes[k])) lastBreak = k;
        width += advances[k];
      }
    }
  }
  // Added even for empty text, so lineWidths has an element for max_element to find.
  lines.push_back({begin, codes.size()});

  TextLayout layout;
  for (const Line& line : lines) layout.lineWidths.push_back(widthOf(line.begin, line.end));
  const float boxWidth =
      std::max(style.maxWidth, *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end()));
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float x = 0;
    if (style.alignment == TextAlignment::Center) x = (boxWidth - layout.lineWidths[l]) / 2;
    if (style.alignment == TextAlignment::Right) x = boxWidth - layout.lineWidths[l];
    const float baseline = ascender + static_cast<float>(l) * lineHeight;
    for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
      // The layout points at the font's glyphs, so it must not be used after the font is gone.
      layout.glyphs.push_back({codes[i], &font.GetGlyph(codes[i], size), {x, baseline}, static_cast<int>(l)});
      x += advances[i];
    }
  }
  const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  layout.size = {style.maxWidth > 0 ? std::min(widest, style.maxWidth) : widest,
                 lineHeight * static_cast<float>(lines.size())};
  if (style.maxWidth > 0 && widest > style.maxWidth) layout.size.x = widest;
  return layout;
}

glm::vec2 MeasureText(Font& font, std::string_view text, const TextStyle& style) {
  return LayOutText(font, text, style).size;
}

}  // namespace Engine
