/*
 * Keeps a map from variable name to declared type and optional value. Declare comes first: Set,
 * Get and IsSet throw std::invalid_argument for an unknown name, while the TypeOf query returns
 * nothing. A declared type stays fixed, and Set accepts only values of that type.
 */
#include "engine/dialogue/variables.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/dialogue/lexing.h"

namespace Engine::Dialogue {

bool Variables::IsValidName(std::string_view name) {
  // The sign needs at least one character after it, so "$" alone fails and "$a" passes.
  if (name.size() < 2 || name[0] != '$') return false;
  for (char c : name.substr(1)) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

void Variables::Declare(std::string name, ValueType type) {
  if (!IsValidName(name)) throw std::invalid_argument(fmt::format("\"{}\" is not a dialogue variable name", name));
  if (_entries.contains(name)) throw std::invalid_argument(fmt::format("dialogue variable {} is declared twice", name));
  _entries.emplace(std::move(name), Entry{type, std::nullopt});
}

std::optional<ValueType> Variables::TypeOf(std::string_view name) const {
  auto found = _entries.find(name);
  if (found == _entries.end()) return std::nullopt;
  return found->second.type;
}

const Variables::Entry& Variables::Require(std::string_view name) const {
  auto found = _entries.find(name);
  if (found == _entries.end()) throw std::invalid_argument(fmt::format("dialogue variable {} is not declared", name));
  return found->second;
}

void Variables::Set(std::string_view name, Value value) {
  auto found = _entries.find(name);
  if (found == _entries.end()) throw std::invalid_argument(fmt::format("dialogue variable {} is not declared", name));
  Entry& entry = found->second;
  // The qualifier picks the free function, which the member TypeOf would otherwise hide. Integers
  // were already converted to double by the header's template, so they match Number.
  if (Dialogue::TypeOf(value) != entry.type) {
    throw std::invalid_argument(fmt::format("dialogue variable {} holds a {}, not a {}", name, TypeName(entry.type),
                                            TypeName(Dialogue::TypeOf(value))));
  }
  entry.value = std::move(value);
}

bool Variables::IsSet(std::string_view name) const { return Require(name).value.has_value(); }

// The default is returned but not stored, so IsSet stays false and each further read logs again.
Value Variables::Get(std::string_view name, std::string_view reader) const {
  const Entry& entry = Require(name);
  if (entry.value) return *entry.value;
  Log::Error("{}: {} was read before it was set; it reads as {}", reader, name,
             entry.type == ValueType::String ? "\"\"" : FormatValue(DefaultValue(entry.type)));
  return DefaultValue(entry.type);
}

}  // namespace Engine::Dialogue
