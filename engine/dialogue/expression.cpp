/*
 * Turns the text of an expression into a flat table of typed nodes, and later computes a value
 * from that table. Expression::Parse splits the text into tokens, then a recursive descent parser
 * appends the nodes, children before their parents, and checks types against the declared
 * variables on the way. A failure at any depth is thrown as a ParseFailure and caught in Parse, so
 * the caller gets an error text instead. Evaluate walks the table from the root and relies on the
 * types settled during parsing.
 */
#include "engine/dialogue/expression.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/dialogue/lexing.h"
#include "engine/dialogue/variables.h"

namespace Engine::Dialogue {

namespace {

// Deeper expressions are no script's business, and evaluation recurses on the tree; parsing recurses
// about six calls for each pair of parentheses.
constexpr int kMaximumDepth = 64;
// Parentheses add no node, so this limit is what bounds them. Each pair adds 7 to the depth passed
// down: Unary gets 5 outside parentheses and 5 + 7 * 35 = 250 inside 35 pairs, while a 36th pair
// gives 257 and is refused.
constexpr int kMaximumRecursion = 256;

// Carries the message for the script's writer out of the tokenizer or parser; Expression::Parse
// turns it into its `error`.
struct ParseFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TokenKind {
  End,
  Number,
  String,
  True,
  False,
  Variable,
  And,
  Or,
  Not,
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Plus,
  Minus,
  Open,
  Close
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // as written, for messages; the decoded text of a string; the name of a variable
  double number = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    Token t;
    const std::size_t start = i;
    if (IsDigit(c)) {
      while (i < s.size() && IsDigit(s[i])) ++i;
      // A point belongs to the number only when a digit follows: "1.5" is one token, but in "1."
      // the number ends at "1" and the point is then refused as an unexpected character.
      if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i;
      }
      // Takes in the whole run before failing, so that "3abc" is named in full and not read as 3
      // followed by a word.
      if (i < s.size() && IsNameChar(s[i])) {
        while (i < s.size() && IsNameChar(s[i])) ++i;
        throw ParseFailure(fmt::format("\"{}\" is not a number", s.substr(start, i - start)));
      }
      t.kind = TokenKind::Number;
      t.text = std::string(s.substr(start, i - start));
      std::from_chars(t.text.data(), t.text.data() + t.text.size(), t.number);
    } else if (c == '"') {
      // ReadQuoted itself moves `i` past the closing quote and leaves the decoded text in the
      // token.
      switch (ReadQuoted(s, i, t.text)) {
        case QuotedRead::Ok:
          break;
        case QuotedRead::BadEscape:
          throw ParseFailure("a string may escape only \\\" and \\\\");
        case QuotedRead::Unclosed:
          throw ParseFailure("a string without its closing \"");
      }
      t.kind = TokenKind::String;
    } else if (c == '$') {
      ++i;
      while (i < s.size() && IsNameChar(s[i])) ++i;
      // The "$" stays in the text: a variable is looked up and stored as "$gold", not "gold".
      t.text = std::string(s.substr(start, i - start));
      if (t.text.size() == 1) throw ParseFailure("\"$\" without a variable name");
      t.kind = TokenKind::Variable;
    } else if (IsNameChar(c)) {
      while (i < s.size() && IsNameChar(s[i])) ++i;
      t.text = std::string(s.substr(start, i - start));
      // The whole run of name characters is compared, so "order" is an unknown word and not "or"
      // with a rest. Case counts: "True" is unknown too.
      if (t.text == "true")
        t.kind = TokenKind::True;
      else if (t.text == "false")
        t.kind = TokenKind::False;
      else if (t.text == "and")
        t.kind = TokenKind::And;
      else if (t.text == "or")
        t.kind = TokenKind::Or;
      else if (t.text == "not")
        t.kind = TokenKind::Not;
      else
        throw ParseFailure(
            fmt::format("unknown word \"{}\" (a variable is written $name, a text \"in quotes\")", t.text));
    } else {
      // Two characters are tried before one, or "<=" would become "<" and a stray "=". At the end
      // of the text substr gives the one character left, which matches none of these.
      const std::string_view two = s.substr(i, 2);
      if (two == "==")
        t.kind = TokenKind::Equal;
      else if (two == "!=")
        t.kind = TokenKind::NotEqual;
      else if (two == "<=")
        t.kind = TokenKind::LessEqual;
      else if (two == ">=")
        t.kind = TokenKind::GreaterEqual;
      // A kind still at End means that no two-character operator matched. A lone "=" or "!" also
      // goes on to the switch, where it is refused.
      if (t.kind != TokenKind::End) {
        i += 2;
      } else {
        switch (c) {
          case '<':
            t.kind = TokenKind::Less;
            break;
          case '>':
            t.kind = TokenKind::Greater;
            break;
          case '+':
            t.kind = TokenKind::Plus;
            break;
          case '-':
            t.kind = TokenKind::Minus;
            break;
          case '(':
            t.kind = TokenKind::Open;
            break;
          case ')':
            t.kind = TokenKind::Close;
            break;
          default: {
            // Name the whole character, also when it is more than one byte of UTF-8.
            std::size_t end = i + 1;
            while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
            throw ParseFailure(fmt::format("unexpected \"{}\"", s.substr(i, end - i)));
          }
        }
        ++i;
      }
      t.text = std::string(s.substr(start, i - start));
    }
    tokens.push_back(std::move(t));
  }
  // The closing End token lets Peek read the current token without a bounds check.
  tokens.push_back(Token{TokenKind::End, "", 0});
  return tokens;
}

}  // namespace

/// Recursive descent over the tokens, building the node table and checking types as it goes.
class ExpressionParser {
 public:
  ExpressionParser(std::vector<Token> tokens, const Variables& declared, Expression& out)
      : _tokens(std::move(tokens)), _declared(declared), _out(out) {}

  int Parse() {
    const int root = Or(0);
    // Tokens left over are an error: in "1 < 2 < 3" Comparison takes one operator, so the second
    // "<" is still waiting here and is reported.
    if (Peek().kind != TokenKind::End) throw ParseFailure(fmt::format("unexpected \"{}\"", Peek().text));
    return root;
  }

 private:
  using Op = Expression::Op;

  const Token& Peek() const { return _tokens[_at]; }
  // Nothing may Peek or Take after End has been taken. Primary is the one place that can take it,
  // and it throws at once.
  const Token& Take() { return _tokens[_at++]; }
  bool Accept(TokenKind kind) {
    if (Peek().kind != kind) return false;
    ++_at;
    return true;
  }

  // Nodes are known by index because the vector may move them as it grows. `_depths` grows in step
  // with it: entry k is the height of the tree under node k, 1 for a leaf.
  int Add(Expression::Node node, int depth) {
    // Measures the height of the tree, not the parser's recursion: a sum of 64 literals has height
    // 64 and passes, one of 65 is refused.
    if (depth > kMaximumDepth) throw ParseFailure("the expression is nested too deeply");
    _out._nodes.push_back(std::move(node));
    _depths.push_back(depth);
    return static_cast<int>(_out._nodes.size()) - 1;
  }
  ValueType TypeAt(int index) const { return _out._nodes[index].type; }
  // A chain (a + b + c ...) grows the tree leftwards; its depth is what evaluation recurses on.
  int DepthOf(int left, int right) const { return 1 + std::max(_depths[left], right >= 0 ? _depths[right] : 0); }

  // The message has two wordings, so `type` must be Bool or Number.
  void RequireType(int index, ValueType type, std::string_view what) const {
    if (TypeAt(index) != type) {
      throw ParseFailure(fmt::format("\"{}\" takes {}, found {}", what, type == ValueType::Bool ? "bools" : "numbers",
                                     TypeName(TypeAt(index))));
    }
  }
  // Also builds the nodes with one operand, which pass -1 as `right`; DepthOf counts that side as
  // height 0.
  int Binary(Op op, ValueType type, int left, int right) {
    Expression::Node node;
    node.op = op;
    node.type = type;
    node.left = left;
    node.right = right;
    return Add(std::move(node), DepthOf(left, right));
  }

  // Types are checked once the right side is parsed, so a syntax error there is reported before a
  // wrong type on the left. AndExpr and Sum work in the same order.
  int Or(int depth) {
    int left = AndExpr(depth + 1);
    while (Accept(TokenKind::Or)) {
      const int right = AndExpr(depth + 1);
      RequireType(left, ValueType::Bool, "or");
      RequireType(right, ValueType::Bool, "or");
      left = Binary(Op::Or, ValueType::Bool, left, right);
    }
    return left;
  }
  int AndExpr(int depth) {
    int left = NotExpr(depth + 1);
    while (Accept(TokenKind::And)) {
      const int right = NotExpr(depth + 1);
      RequireType(left, ValueType::Bool, "and");
      RequireType(right, ValueType::Bool, "and");
      left = Binary(Op::And, ValueType::Bool, left, right);
    }
    return left;
  }
  // Stands above Comparison, so "not $a == $b" negates the whole comparison. The recursion limit
  // is tested here and in Unary because these two call themselves, and every nested parenthesis
  // passes through both.
  int NotExpr(int depth) {
    if (depth > kMaximumRecursion) throw ParseFailure("the expression is nested too deeply");
    if (Accept(TokenKind::Not)) {
      const int operand = NotExpr(depth + 1);
      RequireType(operand, ValueType::Bool, "not");
      return Binary(Op::Not, ValueType::Bool, operand, -1);
    }
    return Comparison(depth + 1);
  }
  int Comparison(int depth) {
    const int left = Sum(depth + 1);
    Op op;
    std::string_view what;
    switch (Peek().kind) {
      case TokenKind::Equal:
        op = Op::Equal;
        what = "==";
        break;
      case TokenKind::NotEqual:
        op = Op::NotEqual;
        what = "!=";
        break;
      case TokenKind::Less:
        op = Op::Less;
        what = "<";
        break;
      case TokenKind::LessEqual:
        op = Op::LessEqual;
        what = "<=";
        break;
      case TokenKind::Greater:
        op = Op::Greater;
        what = ">";
        break;
      case TokenKind::GreaterEqual:
        op = Op::GreaterEqual;
        what = ">=";
        break;
      default:
        // Without an operator the sum passes through with its own type, which is how a lone
        // "$name" can be a string or a bool.
        return left;
    }
    Take();
    const int right = Sum(depth + 1);
    // Equality accepts two strings or two bools as well as two numbers, provided the types match;
    // the ordering operators take numbers alone.
    if (op == Op::Equal || op == Op::NotEqual) {
      if (TypeAt(left) != TypeAt(right)) {
        throw ParseFailure(fmt::format("\"{}\" compares two values of one type, found {} and {}", what,
                                       TypeName(TypeAt(left)), TypeName(TypeAt(right))));
      }
    } else {
      RequireType(left, ValueType::Number, what);
      RequireType(right, ValueType::Number, what);
    }
    return Binary(op, ValueType::Bool, left, right);
  }
  int Sum(int depth) {
    int left = Unary(depth + 1);
    while (Peek().kind == TokenKind::Plus || Peek().kind == TokenKind::Minus) {
      const bool plus = Take().kind == TokenKind::Plus;
      const int right = Unary(depth + 1);
      RequireType(left, ValueType::Number, plus ? "+" : "-");
      RequireType(right, ValueType::Number, plus ? "+" : "-");
      // The result becomes the next left side, so "5 - 2 - 1" is (5 - 2) - 1 = 2 and not 5 - (2 -
      // 1) = 4.
      left = Binary(plus ? Op::Add : Op::Subtract, ValueType::Number, left, right);
    }
    return left;
  }
  // The tokenizer never puts a sign into a number, so "-3" becomes Negate over the literal 3, and
  // "--3" is valid and gives 3.
  int Unary(int depth) {
    if (depth > kMaximumRecursion) throw ParseFailure("the expression is nested too deeply");
    if (Accept(TokenKind::Minus)) {
      const int operand = Unary(depth + 1);
      RequireType(operand, ValueType::Number, "-");
      return Binary(Op::Negate, ValueType::Number, operand, -1);
    }
    return Primary(depth + 1);
  }
  int Primary(int depth) {
    const Token& t = Take();
    // A new Node starts as Op::Literal, so the literal cases need to set just the type and the
    // value.
    Expression::Node node;
    switch (t.kind) {
      case TokenKind::Number:
        node.type = ValueType::Number;
        node.literal = t.number;
        break;
      case TokenKind::String:
        node.type = ValueType::String;
        node.literal = t.text;
        break;
      case TokenKind::True:
        node.type = ValueType::Bool;
        node.literal = true;
        break;
      case TokenKind::False:
        node.type = ValueType::Bool;
        node.literal = false;
        break;
      case TokenKind::Variable: {
        // The type is fixed in the node now, while the value is read at each evaluation.
        const auto type = _declared.TypeOf(t.text);
        if (!type) throw ParseFailure(fmt::format("unknown variable \"{}\"", t.text));
        node.op = Op::Variable;
        node.type = *type;
        node.name = t.text;
        break;
      }
      case TokenKind::Open: {
        const int inner = Or(depth + 1);
        if (!Accept(TokenKind::Close)) {
          throw ParseFailure(Peek().kind == TokenKind::End ? std::string("a \"(\" without its \")\"")
                                                           : fmt::format("expected \")\", found \"{}\"", Peek().text));
        }
        // Hands back the inner index as it is; the grouping lives on in the shape of the tree.
        return inner;
      }
      case TokenKind::End:
        // `_at` is 1 when End was the very first token taken. For "1 +" it is 3 by now, and the
        // second message applies.
        throw ParseFailure(_at == 1 ? std::string("an empty expression") : std::string("the expression ends too soon"));
      default:
        throw ParseFailure(fmt::format("unexpected \"{}\"", t.text));
    }
    return Add(std::move(node), 1);
  }

  std::vector<Token> _tokens;
  std::size_t _at = 0;
  // Both references must outlive the parser, which holds as long as it is a local of
  // Expression::Parse.
  const Variables& _declared;
  Expression& _out;
  std::vector<int> _depths;
};

std::optional<Expression> Expression::Parse(std::string_view text, const Variables& declared, std::string& error) {
  Expression made;
  try {
    // The parser writes straight into `made`; after a failure the half-filled table is dropped
    // with it.
    ExpressionParser parser(Tokenize(text), declared, made);
    made._root = parser.Parse();
  } catch (const ParseFailure& failure) {
    error = failure.what();
    return std::nullopt;
  }
  return made;
}

Value Expression::Evaluate(const Variables& variables, const SourcePlace& where) const {
  return EvaluateNode(_root, variables, where);
}

// Recurses once for each level of the tree, whose height Add has limited.
Value Expression::EvaluateNode(int index, const Variables& variables, const SourcePlace& where) const {
  const Node& n = _nodes[index];
  // std::get throws on another type. The parser's checks make both helpers fit their operands,
  // given that a variable holds a value of its declared type.
  auto number = [&](int at) { return std::get<double>(EvaluateNode(at, variables, where)); };
  auto boolean = [&](int at) { return std::get<bool>(EvaluateNode(at, variables, where)); };
  switch (n.op) {
    case Op::Literal:
      return n.literal;
    // The place is written out only for the log line of a variable never set.
    case Op::Variable:
      return variables.IsSet(n.name) ? variables.Get(n.name) : variables.Get(n.name, where.Describe());
    case Op::Not:
      return !boolean(n.left);
    case Op::Negate:
      return -number(n.left);
    case Op::And:
      // When the left side is false the right one is not evaluated, so an unset variable there
      // logs nothing. Or does the same when its left side is true.
      return boolean(n.left) && boolean(n.right);
    case Op::Or:
      return boolean(n.left) || boolean(n.right);
    case Op::Equal:
      // Both sides have one type by now. Numbers are compared exactly, without a tolerance: 0.1 +
      // 0.2 == 0.3 is false.
      return EvaluateNode(n.left, variables, where) == EvaluateNode(n.right, variables, where);
    case Op::NotEqual:
      return EvaluateNode(n.left, variables, where) != EvaluateNode(n.right, variables, where);
    case Op::Less:
      return number(n.left) < number(n.right);
    case Op::LessEqual:
      return number(n.left) <= number(n.right);
    case Op::Greater:
      return number(n.left) > number(n.right);
    case Op::GreaterEqual:
      return number(n.left) >= number(n.right);
    case Op::Add:
      return number(n.left) + number(n.right);
    case Op::Subtract:
      return number(n.left) - number(n.right);
  }
  return false;
}

}  // namespace Engine::Dialogue
