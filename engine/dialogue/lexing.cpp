/*
 * Decodes one quoted string byte by byte, appending to `out` without clearing it; a backslash at
 * the very end counts as BadEscape, not Unclosed.
 */
#include "engine/dialogue/lexing.h"

namespace Engine::Dialogue {

QuotedRead ReadQuoted(std::string_view s, std::size_t& at, std::string& out) {
  for (++at; at < s.size(); ++at) {
    if (s[at] == '"') {
      ++at;
      return QuotedRead::Ok;
    }
    if (s[at] == '\\') {
      if (at + 1 >= s.size() || (s[at + 1] != '"' && s[at + 1] != '\\')) return QuotedRead::BadEscape;
      ++at;
    }
    out.push_back(s[at]);
  }
  return QuotedRead::Unclosed;
}

}  // namespace Engine::Dialogue
