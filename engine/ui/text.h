#pragma once

#include <string>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace Engine {

/// Where a text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
/// What becomes of lines that do not fit the rectangle's height.
enum class TextOverflow { Overflow, Truncate };

template <>
struct EnumNames<TextAnchor> {
  static constexpr EnumMember<TextAnchor> members[] = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumNames<TextOverflow> {
  static constexpr EnumMember<TextOverflow> members[] = {{"Overflow", TextOverflow::Overflow},
                                                         {"Truncate", TextOverflow::Truncate}};
};

/// A label: UTF-8 in the game's font with the game's rich-text markup, aligned in its rectangle, wrapped
/// inside its width. Text from a player goes in through SetPlainText (or EscapeRichText), never as markup.
/// Typing shows the first `maxVisibleCharacters` characters, counted without markup, so no half tag shows.
class Text final : public Graphic {
 public:
  static void Describe(Fields<Text>& fields) {
    fields.Add("text", &Text::text);
    fields.Add("fontSize", &Text::fontSize);
    fields.Add("alignment", &Text::alignment);
    fields.Add("wrap", &Text::wrap);
    fields.Add("overflow", &Text::overflow);
    fields.Add("richText", &Text::richText);
    fields.Add("lineSpacing", &Text::lineSpacing);
  }

  std::string text;
  /// In canvas units (reference pixels on an overlay).
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Overflow;
  bool richText = true;
  float lineSpacing = 1;
  /// Characters shown, markup left out; negative shows all.
  int maxVisibleCharacters = -1;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  /// Shows the text as written, whatever markup it seems to hold.
  void SetPlainText(std::string_view value) { text = EscapeRichText(value); }
  /// Characters the text shows when typed out completely.
  int VisibleCharacterCount();
  /// Unwrapped width, and height when wrapped inside the current width.
  glm::vec2 PreferredSize() override;
  /// The layout inside the current rectangle.
  const RichLayout& Layout();
  void Paint(UiPaint& paint) override;

 private:
  Font& GetFont() const;
  const std::vector<RichChar>& Chars();

  std::vector<RichChar> _chars;
  std::string _parsedText;
  Color _parsedColor;
  int _parsedSize = 0;
  bool _parsedRich = true;
  bool _parsed = false;
  RichLayout _layout;
  float _laidWidth = -1;
  float _laidSpacing = 0;
  int _laidAlignment = -1;
  std::uint64_t _laidVersion = 0;
  std::uint64_t _version = 0;
};

}  // namespace Engine
