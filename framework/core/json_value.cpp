#include "framework/core/json_value.h"

#include <fmt/format.h>

#include <string>

#include "framework/core/json_fields.h"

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

std::string WriteJsonDate(const DateTime& date) {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", date.year, date.month, date.day, date.hour, date.minute,
                     date.second, date.isLocal ? "" : "Z");
}

void ReadJsonDate(const Json& json, DateTime& date, const JsonPath& path) {
  if (!json.is_string()) ThrowJsonMismatch(path, "a date-time text", json);
  const std::string& text = json.get_ref<const std::string&>();
  // Strictly "yyyy-MM-ddTHH:mm:ss" with an optional "Z": a save's text is checked, not guessed at.
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  bool shaped = text.size() == kShape.size() || (text.size() == kShape.size() + 1 && text.back() == 'Z');
  for (std::size_t i = 0; shaped && i < kShape.size(); ++i) {
    shaped = kShape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == kShape[i];
  }
  auto number = [&text](std::size_t at, std::size_t digits) { return std::stoi(text.substr(at, digits)); };
  DateTime read;
  if (shaped) {
    read = {number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), text.size() == 19};
  }
  const bool inRange = read.year >= 1 && read.month >= 1 && read.month <= 12 && read.day >= 1 && read.day <= 31 &&
                       read.hour < 24 && read.minute < 60 && read.second < 60;
  if (!shaped || !inRange) ThrowJsonError(path, "\"" + text + "\" is no date-time (yyyy-MM-ddTHH:mm:ss)");
  date = read;
}
}  // namespace Zorvek::Runtime::Core
