#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

/// The variables the game declares for its scripts, with their types, and their live values: the game
/// writes them (a command may, during a dialogue) and scripts read them. Names are written as scripts
/// write them, with the `$`: "$nickname".
class Variables final {
 public:
  /// Declares a variable; a name that is not `$` and letters, digits or `_`, or one declared twice, throws
  /// std::invalid_argument.
  void Declare(std::string name, ValueType type);
  /// The declared type, or nothing for an undeclared name.
  std::optional<ValueType> TypeOf(std::string_view name) const;

  /// Sets a declared variable; an undeclared name or a value of another type throws std::invalid_argument.
  void Set(std::string_view name, Value value);
  void Set(std::string_view name, const char* text) { Set(name, Value(std::string(text))); }
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  void Set(std::string_view name, I number) {
    Set(name, Value(static_cast<double>(number)));
  }
  bool IsSet(std::string_view name) const;

  /// The value; one never set logs an error naming `reader` (the script's place) and gives its type's
  /// default. An undeclared name throws std::invalid_argument.
  Value Get(std::string_view name, std::string_view reader = "the game") const;

  static bool IsValidName(std::string_view name);

 private:
  struct Entry {
    ValueType type;
    std::optional<Value> value;
  };
  const Entry& Require(std::string_view name) const;

  std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine::Dialogue
