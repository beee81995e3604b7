#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/script.h"

namespace Engine::Dialogue {

class Commands;
class Variables;

/// A problem found in a script, at its line.
struct ScriptProblem {
  int line = 0;
  std::string message;
  bool warning = false;
};

/// What one file parses into: its nodes, the jumps to check once every file is read, and its problems.
struct ParsedScript {
  std::vector<ScriptNode> nodes;
  struct Jump {
    std::string target;
    int line = 0;
  };
  std::vector<Jump> jumps;
  std::vector<ScriptProblem> problems;
};

/// Reads one script file into nodes, checking everything that one file can show: syntax and indentation,
/// commands and their arguments, variables and expression types. Keeps going after a problem, so that a
/// file's problems are all reported at once.
ParsedScript ParseScript(std::string_view file, std::string_view text, const Commands& commands,
                         const Variables& variables);

}  // namespace Engine::Dialogue
