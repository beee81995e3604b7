#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/graphics/text_layout.h"

namespace Engine {

class Font;
struct Glyph;

/// One character of a text with its tags applied.
struct RichChar {
  char32_t code = 0;
  Color color;
  int size = 36;
};

/// Reads the markup the game writes: `<color=#RRGGBB>`, `<color=#RRGGBBAA>`, `<color=red>` (named colours)
/// and `<size=N>`, each closed by `</color>` or `</size>`, and the entities `&lt;` and `&amp;`. Anything
/// else, an unknown or unclosed tag included, is text as written. Without `rich`, all of it is text.
std::vector<RichChar> ParseRichText(std::string_view text, Color color, int size, bool rich = true);

/// Makes any text (a nickname, a typed line) read as itself inside rich text: never as markup.
std::string EscapeRichText(std::string_view text);

/// The text without its markup.
std::string StripRichText(std::string_view text);

/// A colour the markup may name: "red", "white", "black", "yellow", "green", "blue", "orange", "purple",
/// "grey"/"gray", "cyan", "magenta" and "brown".
bool NamedColor(std::string_view name, Color& color);

/// One character placed: its pen on the baseline in pixels from the box's top-left corner (y down).
struct RichGlyph {
  const Glyph* glyph = nullptr;
  char32_t code = 0;
  /// Its place among the text's characters, markup left out: what typing counts.
  int index = 0;
  glm::vec2 pen{0.0f};
  int line = 0;
  Color color;
  int size = 36;
};

struct RichLayout {
  std::vector<RichGlyph> glyphs;
  /// Top and height of each line, in pixels.
  std::vector<float> lineTops;
  std::vector<float> lineHeights;
  glm::vec2 size{0.0f};
};

/// Sets characters of mixed sizes in lines inside `maxWidth` (0: only at line breaks), with the same breaks
/// as plain text; a line is as tall as its largest character.
RichLayout LayOutRichText(Font& font, const std::vector<RichChar>& chars, float maxWidth, float lineSpacing,
                          TextAlignment alignment);

}  // namespace Engine
