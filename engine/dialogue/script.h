#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dialogue/commands.h"
#include "engine/dialogue/expression.h"
#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

class Variables;

/// A text of a script with its `{EXPR}` parts: a speaker, a line or an option.
struct ScriptText {
  struct Part {
    std::string literal;
    std::optional<Expression> expression;
  };
  std::vector<Part> parts;

  /// The text with each expression's value inserted, escaped for the rich-text renderer, so that a value
  /// (a nickname) is shown as written and never read as markup.
  std::string Render(const Variables& variables, const SourcePlace& where) const;
};

/// An argument of a command statement: a literal converted when the script loaded, or an expression
/// converted when the statement runs.
struct ScriptArgument {
  std::optional<Argument> literal;
  std::optional<Expression> expression;
};

struct Statement;
using Body = std::vector<Statement>;

/// One statement of a node, with its place in its file.
struct Statement {
  enum class Kind { Line, Options, If, Jump, Stop, Command };
  struct Option {
    ScriptText text;
    SourcePlace where;
    Body body;
  };
  struct Branch {
    std::optional<Expression> condition;  // none for @else
    SourcePlace where;
    Body body;
  };

  Kind kind = Kind::Line;
  SourcePlace where;
  // A line: its speaker (empty parts for narration) and its whole text.
  bool hasSpeaker = false;
  ScriptText speaker;
  ScriptText text;
  std::vector<Option> options;
  std::vector<Branch> branches;
  std::string target;  // @jump
  const Command* command = nullptr;
  std::vector<ScriptArgument> arguments;
};

/// A named node: what `@node NAME` starts, up to the next one.
struct ScriptNode {
  std::string name;
  SourcePlace where;
  Body body;
};

}  // namespace Engine::Dialogue
