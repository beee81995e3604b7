/*
 * Gives dialogue values their type names, defaults and display text; ScriptText::Render inserts
 * that text into lines.
 */
#include "engine/dialogue/value.h"

#include <cmath>

#include <fmt/format.h>

namespace Engine::Dialogue {

// The index is cast directly, so the variant's alternatives and ValueType's constants must keep
// the same order.
ValueType TypeOf(const Value& value) { return static_cast<ValueType>(value.index()); }

std::string_view TypeName(ValueType type) {
  switch (type) {
    case ValueType::Bool:
      return "bool";
    case ValueType::Number:
      return "number";
    case ValueType::String:
      return "string";
  }
  return "?";
}

Value DefaultValue(ValueType type) {
  switch (type) {
    case ValueType::Bool:
      return false;
    case ValueType::Number:
      return 0.0;
    case ValueType::String:
      return std::string();
  }
  return false;
}

std::string FormatValue(const Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  const double number = std::get<double>(value);
  if (number == 0) return "0";  // also -0
  // Integral values below 2^53 are exact; past that, the shortest form is the honest one.
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
    // Prints no fraction or exponent: 3.0 gives "3" and 1e6 gives "1000000", while 2.5 falls
    // through and gives "2.5".
    return fmt::format("{:.0f}", number);
  }
  return fmt::format("{}", number);
}

std::string SourcePlace::Describe() const { return fmt::format("{}:{}", file, line); }

}  // namespace Engine::Dialogue
