#pragma once

#include <string>
#include <string_view>

namespace Tools {

/// Text helpers: command names, visible lengths of marked-up text, title case and blanks. Letters outside
/// ASCII have no case here and are kept as they are.
class StringHelper final {
 public:
  StringHelper() = delete;

  /// The first character upper-cased, the rest unchanged; empty for empty.
  static std::string UppercaseFirst(std::string_view text);
  /// The characters a player sees: a "<br>" counts as one, and everything from a "<" to the next ">" as
  /// none.
  static int RichTextLength(std::string_view text);
  /// Lower case, then each word's first letter upper case.
  static std::string ToTitleCase(std::string_view text);
  /// Every run of white space as one blank.
  static std::string RemoveExtraSpaces(std::string_view text);
};

}  // namespace Tools
