/*
 * Keeps the table of dialogue commands, each with a name, parameter types and at most one body.
 * AddImmediate, AddWaiting and Declare differ only in the waiting flag and the body they fill in;
 * all go through Insert, which throws on an unusable or repeated name. Find then looks a command
 * up by name.
 */
#include "engine/dialogue/commands.h"

#include <fmt/format.h>

#include "engine/dialogue/lexing.h"

namespace Engine::Dialogue {

std::string_view ArgumentTypeName(ArgumentType type) {
  switch (type) {
    case ArgumentType::Int:
      return "an int";
    case ArgumentType::Float:
      return "a float";
    case ArgumentType::String:
      return "a string";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

bool Commands::IsValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!IsNameChar(c)) return false;
  }
  // The whole name is compared, so a longer name that merely starts with one of these words is not
  // refused here.
  for (std::string_view word : {"node", "if", "elif", "else", "jump", "stop"}) {
    if (name == word) return false;
  }
  return true;
}

void Commands::Insert(Command command) {
  if (!IsValidName(command.name)) {
    throw std::invalid_argument(fmt::format("\"{}\" cannot name a dialogue command", command.name));
  }
  if (_commands.contains(command.name)) {
    throw std::invalid_argument(fmt::format("dialogue command \"{}\" is registered twice", command.name));
  }
  // The key is copied out first, so it does not depend on when command is moved from.
  std::string key = command.name;
  _commands.emplace(std::move(key), std::move(command));
}

void Commands::AddImmediate(std::string name, std::vector<ArgumentType> parameters,
                            std::function<void(const std::vector<Argument>&)> body) {
  Insert(Command{std::move(name), std::move(parameters), false, std::move(body), nullptr});
}

void Commands::AddWaiting(std::string name, std::vector<ArgumentType> parameters,
                          std::function<Routine(const std::vector<Argument>&)> body) {
  Insert(Command{std::move(name), std::move(parameters), true, nullptr, std::move(body)});
}

// Both bodies stay null, so the entry gives a name and signature but nothing to run.
void Commands::Declare(std::string name, std::vector<ArgumentType> parameters, bool waiting) {
  Insert(Command{std::move(name), std::move(parameters), waiting, nullptr, nullptr});
}

// The pointer leads to the table's own entry, so it must not outlive this object; an unknown name
// gives nullptr.
const Command* Commands::Find(std::string_view name) const {
  auto found = _commands.find(name);
  return found == _commands.end() ? nullptr : &found->second;
}

}  // namespace Engine::Dialogue
