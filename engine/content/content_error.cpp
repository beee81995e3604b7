/*
 * Formats and gathers load errors as lines of text, which ContentError finally joins into one
 * exception message. The text is the only record kept, so SortByLine has to read the line number
 * back out of it.
 */
#include "engine/content/content_error.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/content/data_node.h"

namespace Engine {

void ContentErrors::At(const DataNode& node, std::string_view field, std::string_view expected) {
  At(node, field, expected, node.Describe());
}

void ContentErrors::At(const DataNode& node, std::string_view field, std::string_view expected,
                       std::string_view found) {
  _messages.push_back(fmt::format("{}: {}: expected {}, found {}", node.Where(), field, expected, found));
}

void ContentErrors::Append(const ContentErrors& other) {
  _messages.insert(_messages.end(), other._messages.begin(), other._messages.end());
}

// Messages before `first` keep their places, so a caller can note Size() before a file and sort
// only what that file added.
void ContentErrors::SortByLine(std::size_t first) {
  auto line = [](const std::string& message) {
    const auto colon = message.find(':');
    if (colon == std::string::npos) return 0;
    return std::atoi(message.c_str() + colon + 1);
  };
  if (first >= _messages.size()) return;
  std::stable_sort(_messages.begin() + static_cast<std::ptrdiff_t>(first), _messages.end(),
                   [&](const std::string& a, const std::string& b) { return line(a) < line(b); });
}

namespace {

std::string JoinMessages(std::string_view address, const std::vector<std::string>& messages) {
  std::string text = fmt::format("{} did not load", address);
  for (const auto& message : messages) text += "\n  " + message;
  return text;
}

}  // namespace

// The base class is initialised before the member, so the messages are joined before they are
// moved from.
ContentError::ContentError(std::string_view address, std::vector<std::string> messages)
    : std::runtime_error(JoinMessages(address, messages)), _messages(std::move(messages)) {}

}  // namespace Engine
