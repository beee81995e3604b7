#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

class Variables;

/// An expression of a script, parsed and type-checked against the declared variables when the script
/// loads, and evaluated against their live values when its statement runs.
///
///   expr = or ;  or = and {"or" and} ;  and = not {"and" not} ;  not = "not" not | cmp
///   cmp  = sum [("==" | "!=" | "<" | "<=" | ">" | ">=") sum]
///   sum  = unary {("+" | "-") unary} ;  unary = "-" unary | primary
///   primary = NUMBER | STRING | "true" | "false" | $name | "(" expr ")"
class Expression final {
 public:
  /// The parsed expression, or nothing with the reason in `error` (a syntax error, an unknown variable, a
  /// type error).
  static std::optional<Expression> Parse(std::string_view text, const Variables& declared, std::string& error);

  ValueType Type() const { return _nodes[_root].type; }
  /// Reads variables live; one never set logs an error naming `where` and reads as its default.
  Value Evaluate(const Variables& variables, const SourcePlace& where) const;

  enum class Op {
    Literal,
    Variable,
    Not,
    Negate,
    And,
    Or,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Add,
    Subtract
  };
  struct Node {
    Op op = Op::Literal;
    ValueType type = ValueType::Bool;
    Value literal;
    std::string name;
    int left = -1;
    int right = -1;
  };

 private:
  friend class ExpressionParser;
  Value EvaluateNode(int index, const Variables& variables, const SourcePlace& where) const;

  std::vector<Node> _nodes;
  int _root = 0;
};

}  // namespace Engine::Dialogue
