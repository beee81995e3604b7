/*
 * Decodes and checks UTF-8 and turns byte offsets into line numbers. FindInvalidUtf8 advances by
 * the lengths DecodeUtf8Char returns and stops at its 0.
 */
#include "engine/core/utf8.h"

#include <algorithm>

namespace Engine {

std::size_t DecodeUtf8Char(std::string_view text, std::size_t at, char32_t& code) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  // The leading one bits give the length; a continuation byte such as 0x80 fits no pattern and
  // gives 0.
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // Strips the length bits: for 0xC3 0xA9 the mask is 0x1F, leaving 3, and the loop makes it 0xE9.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  // The least code point each length may hold, indexed by length: 0xC0 0x80 decodes to 0, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  code = value;
  return length;
}

std::size_t FindInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  char32_t code = 0;
  while (at < text.size()) {
    const std::size_t length = DecodeUtf8Char(text, at, code);
    if (length == 0) return at;
    at += length;
  }
  return std::string_view::npos;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  // Only newlines before the offset count, so a newline belongs to the line it ends.
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace Engine
