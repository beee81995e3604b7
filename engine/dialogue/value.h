#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace Engine::Dialogue {

/// The three types a script's values have. A number is a double, which holds every 32-bit value exactly.
enum class ValueType { Bool, Number, String };
using Value = std::variant<bool, double, std::string>;

ValueType TypeOf(const Value& value);
/// "bool", "number" or "string", for messages.
std::string_view TypeName(ValueType type);
/// false, 0 or "".
Value DefaultValue(ValueType type);
/// The value as interpolation shows it: an integral number without decimals ("40"), another in its
/// shortest form ("0.1"), a bool as "true" or "false", a string as itself.
std::string FormatValue(const Value& value);

/// Where a statement stands: "Assets/Dialogue/town.dlg" and its line, from 1.
struct SourcePlace {
  std::string file;
  int line = 0;
  /// "Assets/Dialogue/town.dlg:12".
  std::string Describe() const;
};

}  // namespace Engine::Dialogue
