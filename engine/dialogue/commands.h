#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/routines/routine.h"

namespace Engine::Dialogue {

/// The types a command's arguments take.
enum class ArgumentType { Int, Float, String };
using Argument = std::variant<int, float, std::string>;

/// "an int", "a float", "a string", for messages.
std::string_view ArgumentTypeName(ArgumentType type);

/// One command the game offers its scripts: its name, its arguments' types, and its body, which either
/// returns before the next statement (immediate) or is a routine the script waits for (waiting).
struct Command {
  std::string name;
  std::vector<ArgumentType> parameters;
  bool waiting = false;
  std::function<void(const std::vector<Argument>&)> immediate;
  std::function<Routine(const std::vector<Argument>&)> routine;
  /// Declared for the checks, its body not given.
  bool HasBody() const { return waiting ? static_cast<bool>(routine) : static_cast<bool>(immediate); }
};

namespace Detail {
template <typename T>
constexpr ArgumentType ArgumentTypeOf() {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, int>) {
    return ArgumentType::Int;
  } else if constexpr (std::is_same_v<D, float>) {
    return ArgumentType::Float;
  } else {
    static_assert(std::is_same_v<D, std::string>, "a command's arguments are int, float or std::string");
    return ArgumentType::String;
  }
}
template <typename T>
std::remove_cvref_t<T> ArgumentAs(const Argument& a) {
  return std::get<std::remove_cvref_t<T>>(a);
}
template <typename Signature>
struct CommandTraits;
template <typename R, typename... Args>
struct CommandTraits<std::function<R(Args...)>> {
  static constexpr bool waiting = std::is_same_v<R, Routine>;
  static_assert(waiting || std::is_void_v<R>, "a command returns nothing (immediate) or an Engine::Routine (waiting)");
  static std::vector<ArgumentType> Parameters() { return {ArgumentTypeOf<Args>()...}; }
  template <typename F>
  static R Call(const F& f, const std::vector<Argument>& a) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> R {
      return f(ArgumentAs<Args>(a[I])...);
    }(std::index_sequence_for<Args...>{});
  }
};
}  // namespace Detail

/// The commands the game registers for its scripts, by name. A script's command statement is checked
/// against them when it loads (name, number of arguments, literals converted to the types) and calls the
/// body when it runs.
class Commands final {
 public:
  /// Adds a command from a function: its parameters (int, float, std::string) are the arguments' types;
  /// one returning an Engine::Routine is waited for, one returning nothing is immediate. A waiting
  /// command's routine takes its parameters by value, like every coroutine.
  template <typename F>
  void Add(std::string name, F function) {
    using Fn = decltype(std::function{function});
    using Traits = Detail::CommandTraits<Fn>;
    Command c;
    c.name = std::move(name);
    c.parameters = Traits::Parameters();
    c.waiting = Traits::waiting;
    if constexpr (Traits::waiting) {
      c.routine = [f = std::move(function)](const std::vector<Argument>& a) { return Traits::Call(f, a); };
    } else {
      c.immediate = [f = std::move(function)](const std::vector<Argument>& a) { Traits::Call(f, a); };
    }
    Insert(std::move(c));
  }
  /// Adds a command with its types spelled out and a body that takes the converted arguments as a list.
  void AddImmediate(std::string name, std::vector<ArgumentType> parameters,
                    std::function<void(const std::vector<Argument>&)> body);
  void AddWaiting(std::string name, std::vector<ArgumentType> parameters,
                  std::function<Routine(const std::vector<Argument>&)> body);
  /// Declares a command's name, types and kind without a body, so that scripts can be checked against the
  /// game's commands where the game's services do not run (the content checker). Running it logs an error.
  void Declare(std::string name, std::vector<ArgumentType> parameters, bool waiting);

  const Command* Find(std::string_view name) const;
  std::size_t Count() const { return _commands.size(); }

  /// `A-Z a-z 0-9 _`, and not a word of the language (node, if, elif, else, jump, stop).
  static bool IsValidName(std::string_view name);

 private:
  void Insert(Command command);
  std::map<std::string, Command, std::less<>> _commands;
};

}  // namespace Engine::Dialogue
