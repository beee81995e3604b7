#pragma once

#include <cstddef>
#include <string_view>

namespace Engine {

/// The length in bytes of the well-formed UTF-8 character that starts at `at` (1 to 4) and its code point;
/// 0 when the bytes there are no such character: a stray continuation byte, a cut-off sequence, an
/// overlong form, a surrogate or a code point above U+10FFFF.
std::size_t DecodeUtf8Char(std::string_view text, std::size_t at, char32_t& code);

/// The offset of the first byte that is not part of a well-formed UTF-8 character, or npos.
std::size_t FindInvalidUtf8(std::string_view text);

/// The line (from 1) that holds the byte at `offset`.
int LineOfOffset(std::string_view text, std::size_t offset);

}  // namespace Engine
