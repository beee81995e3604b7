#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Dialogue {

/// `A-Z a-z 0-9 _`: the characters of variable and command names.
inline bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

enum class QuotedRead { Ok, BadEscape, Unclosed };

/// Reads the quoted string that opens at `s[at]` (a '"'), whose only escapes are \" and \\, into `out`,
/// and moves `at` past its closing quote.
QuotedRead ReadQuoted(std::string_view s, std::size_t& at, std::string& out);

}  // namespace Engine::Dialogue
