/*
 * Formats seconds as clock text and parses clock text back into seconds, keeping no state. The
 * formatter accepts six combinations of parts and returns nothing for the others. The parser is
 * strict about total length and field count but lenient about what a field holds.
 */
#include "game/foundation/tools/time_helper.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace Tools {

std::optional<std::string> TimeHelper::FloatToTimeString(float t, bool h, bool m, bool s, bool ms) {
  const long long whole = static_cast<long long>(t);
  const long long hours = whole / 3600;
  // With hours shown, 3725 seconds leave 2 minutes; without them all 62 are shown.
  const long long minutes = h ? (whole / 60) % 60 : whole / 60;
  const long long seconds = whole % 60;
  // Cut down, not rounded: 125.25 gives 250.
  const long long millis = static_cast<long long>(std::floor(std::fmod(t * 1000.0f, 1000.0f)));
  if (h && m && s && ms) return fmt::format("{:02}:{:02}:{:02}.{:03}", hours, minutes, seconds, millis);
  if (!h && m && s && ms) return fmt::format("{:02}:{:02}.{:03}", minutes, seconds, millis);
  if (!h && !m && s && ms) return fmt::format("{:02}.{:03}", seconds, millis);
  if (!h && !m && s && !ms) return fmt::format("{:02}", seconds);
  if (h && m && s && !ms) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  if (!h && m && s && !ms) return fmt::format("{:02}:{:02}", minutes, seconds);
  return std::nullopt;
}

float TimeHelper::TimeStringToFloat(std::string_view text) {
  static constexpr const char* kShape =
      "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax";
  // Twelve is the length of the full shape: "00:02:05:250" parses to 120 + 5 + 0.25 = 125.25. The
  // width of each single field is not checked.
  if (text.size() != 12) throw std::invalid_argument(kShape);
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Runs one step past the last character so that the final field, which no separator follows, is
  // stored as well.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ':' || text[i] == '.') {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (fields.size() != 4) throw std::invalid_argument(kShape);
  auto number = [](std::string_view field) {
    float value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test turns a partly numeric field such as "1x" into 0 instead of 1.
    return error == std::errc() && end == field.data() + field.size() ? value : 0.0f;
  };
  return number(fields[0]) * 3600 + number(fields[1]) * 60 + number(fields[2]) + number(fields[3]) / 1000;
}

}  // namespace Tools
