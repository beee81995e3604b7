/*
 * Parses marked-up text into characters that each carry their own colour and size, then breaks
 * those into lines and places their glyphs. Parsing removes the tags, so layout and its indices
 * deal with visible characters and line breaks alone. Escaping is the counterpart of parsing:
 * escaped text parses back to the same characters. Stripping runs the same parser and encodes its
 * characters as UTF-8 again, so both agree on what counts as markup.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/graphics/font.h"

namespace Engine {
namespace {

// The lead byte carries the top bits and each following byte six more: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Strips one matching pair of quotes. The length check keeps a lone quote from counting as both
// ends. The result points into the argument, which must outlive it.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

}  // namespace

// Matching is case-sensitive, and `color` is left untouched when the name is not found.
bool NamedColor(std::string_view name, Color& color) {
  static constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
      {"red", 0xff0000},  {"white", 0xffffff},   {"black", 0x000000},  {"yellow", 0xffff00}, {"green", 0x008000},
      {"blue", 0x0000ff}, {"orange", 0xffa500},  {"purple", 0x800080}, {"grey", 0x808080},   {"gray", 0x808080},
      {"cyan", 0x00ffff}, {"magenta", 0xff00ff}, {"brown", 0xa52a2a}};
  for (auto [n, rgb] : kNames) {
    if (n == name) {
      color = Color::Hex(rgb);
      return true;
    }
  }
  return false;
}

std::vector<RichChar> ParseRichText(std::string_view text, Color color, int size, bool rich) {
  const std::u32string codes = DecodeUtf8(text);
  std::vector<RichChar> out;
  out.reserve(codes.size());
  // Open tags are kept as two separate stacks, so colour and size tags need not nest within each
  // other. The bottom entry is the caller's default and is not popped, so back() is always valid.
  std::vector<Color> colors{color};
  std::vector<int> sizes{size};
  auto ascii = [&](std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t k = from; k < to; ++k) {
      // A string that matches no tag, so a tag with non-ASCII characters ends up as plain text.
      if (codes[k] >= 0x80) return std::string("\x01");
      s.push_back(static_cast<char>(codes[k]));
    }
    return s;
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    if (rich && c == U'<') {
      // A tag is short: looking no further keeps a text of many '<' linear.
      const std::size_t window = std::min(codes.size(), i + 40);
      const auto found = std::find(codes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                   codes.begin() + static_cast<std::ptrdiff_t>(window), U'>');
      const std::size_t close = static_cast<std::size_t>(found - codes.begin());
      // When no '>' is found, `close` equals `window`, and the '<' falls through to be added as an
      // ordinary character.
      if (close < window) {
        const std::string tag = ascii(i + 1, close);
        bool known = true;
        if (tag == "/color") {
          if (colors.size() > 1) colors.pop_back();
        } else if (tag == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          const std::string_view value = Unquote(std::string_view(tag).substr(6));
          Color named;
          if (auto hex = Color::FromHex(value)) {
            colors.push_back(*hex);
          } else if (NamedColor(value, named)) {
            colors.push_back(named);
          } else {
            known = false;
          }
        } else if (tag.rfind("size=", 0) == 0) {
          const std::string_view value = Unquote(std::string_view(tag).substr(5));
          int n = 0;
          auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
          // The whole value must be a number from 1 to 512; "12px" or "0" leaves the tag as text.
          if (error == std::errc() && end == value.data() + value.size() && n > 0 && n <= 512) {
            sizes.push_back(n);
          } else {
            known = false;
          }
        } else {
          known = false;
        }
        if (known) {
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
      }
    }
    if (rich && c == U'&') {
      if (codes.compare(i, 4, U"&lt;") == 0) {
        // Added straight to the output, so the decoded '<' cannot open a tag: "&lt;size=9>" shows
        // as "<size=9>".
        out.push_back({U'<', colors.back(), sizes.back()});
        i += 3;
        continue;
      }
      if (codes.compare(i, 5, U"&amp;") == 0) {
        out.push_back({U'&', colors.back(), sizes.back()});
        i += 4;
        continue;
      }
    }
    out.push_back({c, colors.back(), sizes.back()});
  }
  return out;
}

// Working byte by byte is enough, as no byte of a multi-byte UTF-8 character equals '<' or '&'. A
// '>' needs no escape because it means nothing without a '<' before it.
std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichChar& c : ParseRichText(text, Color::White(), 1)) AppendUtf8(out, c.code);
  return out;
}

// Works in three passes: measure each character, choose line ranges as [begin, end) indices, then
// place glyphs once the widest line is known, which alignment needs.
RichLayout LayOutRichText(Font& font, const std::vector<RichChar>& chars, float maxWidth, float lineSpacing,
                          TextAlignment alignment) {
  struct Line {
    std::size_t begin, end;
  };
  std::vector<Line> lines;
  std::vector<float> advances(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    advances[i] = chars[i].code == U'\n' ? 0 : font.GetGlyph(chars[i].code, std::max(chars[i].size, 1)).advance;
  }
  // Trailing spaces do not count, so centred and right-aligned lines are set by their visible
  // part.
  auto widthOf = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(chars[end - 1].code)) --end;
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += advances[i];
    return w;
  };
  std::size_t begin = 0;
  std::size_t lastBreak = std::string::npos;
  float width = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].code == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lastBreak = std::string::npos;
      width = 0;
      continue;
    }
    if (i > begin && CanBreakBetween(chars[i - 1].code, chars[i].code)) lastBreak = i;
    width += advances[i];
    // A space may hang past the edge without forcing a break. Requiring i > begin leaves at least
    // one character on each wrapped line, so a box narrower than a glyph still makes progress. The
    // small tolerance absorbs rounding in the summed advances.
    if (maxWidth > 0 && width > maxWidth + 0.01f && !IsSpace(chars[i].code) && i > begin) {
      // Without a break opportunity on this line, the word is split before the character that
      // overflowed.
      const std::size_t cut = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, cut});
      begin = cut;
      while (begin < chars.size() && IsSpace(chars[begin].code) && begin <= i) ++begin;
      lastBreak = std::string::npos;
      width = 0;
      // Characters after the cut were already passed, so their width and break points are measured
      // again for the new line. With advances of 10, a box of 50 and "abc defg", 'e' reaches 60;
      // the cut falls before 'd' if a break is allowed there, and the new line starts with width
      // 20.
      for (std::size_t k = begin; k <= i; ++k) {
        if (k > begin && CanBreakBetween(chars[k - 1].code, chars[k].code)) lastBreak = k;
        width += advances[k];
      }
    }
  }
  // Added even when empty, so `lines` has at least one entry and the maximum below exists. A text
  // ending in a line break thus gets an empty last line.
  lines.push_back({begin, chars.size()});

  RichLayout layout;
  std::vector<float> widths;
  for (const Line& line : lines) widths.push_back(widthOf(line.begin, line.end));
  const float widest = *std::max_element(widths.begin(), widths.end());
  // With no maxWidth, lines align against the widest one; taking the larger value also keeps the
  // offsets from going negative.
  const float box = std::max(maxWidth, widest);
  // A line is as tall as its largest character; an empty line takes the size of the character that ends it.
  float top = 0;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    int largest = 0;
    for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) largest = std::max(largest, chars[i].size);
    if (largest == 0) {
      // After a final line break `end` is past the last character, so the index is held to the
      // line break itself.
      const std::size_t at = std::min(lines[l].end, chars.size() - (chars.empty() ? 0 : 1));
      largest = chars.empty() ? 36 : chars[at].size;
    }
    largest = std::max(largest, 1);
    const float height = font.LineHeight(largest) * lineSpacing;
    const float baseline = top + font.Ascender(largest);
    float x = 0;
    if (alignment == TextAlignment::Center) x = (box - widths[l]) / 2;
    if (alignment == TextAlignment::Right) x = box - widths[l];
    for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
      const RichChar& c = chars[i];
      layout.glyphs.push_back({&font.GetGlyph(c.code, std::max(c.size, 1)),
                               c.code,
                               static_cast<int>(i),
                               {x, baseline},
                               static_cast<int>(l),
                               c.color,
                               c.size});
      x += advances[i];
    }
    layout.lineTops.push_back(top);
    layout.lineHeights.push_back(height);
    top += height;
  }
  layout.size = {widest, top};
  return layout;
}

}  // namespace Engine
