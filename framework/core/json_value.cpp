#include "framework/core/json_value.h"

#include <fmt/format.h>

namespace Zorvek::Runtime::Core {

std::string JsonPath::Text() const {
  std::vector<const JsonPath*> chain;
  for (const JsonPath* at = this; at && at->parent; at = at->parent) chain.push_back(at);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if ((*it)->isIndex) {
      text += fmt::format("[{}]", (*it)->index);
    } else {
      if (!text.empty()) text += '.';
      text += (*it)->member;
    }
  }
  return text.empty() ? "the text" : text;
}

void ThrowJsonError(const JsonPath& path, std::string_view problem) {
  throw JsonError(fmt::format("{}: {}", path.Text(), problem));
}

void ThrowJsonMismatch(const JsonPath& path, std::string_view expected, const Json& found) {
  ThrowJsonError(path, fmt::format("expected {}, found {}", expected, found.type_name()));
}

}  // namespace Zorvek::Runtime::Core
