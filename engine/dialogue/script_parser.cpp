/*
 * Turns the text of one script into nodes of nested statements by recursive descent over its
 * lines. The text is first cut into lines with their indentation, leaving out blanks and comments;
 * a single cursor, `_at`, then moves forward through them while the block, option and condition
 * readers call each other. Indentation decides which body a line belongs to. Problems are
 * collected beside the nodes, and reading goes on after them, usually without the faulty
 * statement. Jump targets are only recorded here, not looked up.
 */
#include "engine/dialogue/script_parser.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/utf8.h"
#include "engine/dialogue/commands.h"
#include "engine/dialogue/lexing.h"
#include "engine/dialogue/variables.h"

namespace Engine::Dialogue {
namespace {

// `text` is a view into the script passed to the parser, so that buffer has to stay alive while
// lines are being read.
struct SourceLine {
  int number = 0;
  int indent = 0;
  std::string_view text;  // after the indentation, without trailing spaces
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Dropping "\r" as well makes a file with CRLF line ends read the same as one with LF.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (IsSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

bool IsNodeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}
bool IsValidNodeName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!IsNodeNameChar(c)) return false;
  }
  return true;
}

/// The first word after "@" and what follows it, trimmed.
struct Directive {
  std::string_view word;
  std::string_view rest;
};
// `text` must start with "@". "@jump  cellar.2" gives the word "jump" and the rest "cellar.2"; "@
// jump" gives an empty word.
Directive SplitDirective(std::string_view text) {
  std::string_view after = text.substr(1);
  std::size_t end = 0;
  while (end < after.size() && !IsSpace(after[end])) ++end;
  return {after.substr(0, end), TrimLeft(after.substr(end))};
}

// Compares the whole word, so "@nodes" is no header. The indentation is not looked at: callers
// that need a header at column 0 test that themselves.
bool IsNodeHeader(const SourceLine& line) {
  return line.text.starts_with('@') && SplitDirective(line.text).word == "node";
}

/// The index of the "}" that closes the expression opened at `open`, skipping quoted strings; npos when
/// there is none.
std::size_t ExpressionEnd(std::string_view s, std::size_t open) {
  bool quoted = false;
  for (std::size_t i = open + 1; i < s.size(); ++i) {
    if (quoted) {
      // Steps over the escaped character, so that \" does not end the string. A "}" inside quotes
      // is passed over too: in {$a == "}"} the last brace closes.
      if (s[i] == '\\')
        ++i;
      else if (s[i] == '"')
        quoted = false;
    } else if (s[i] == '"') {
      quoted = true;
    } else if (s[i] == '}') {
      return i;
    }
  }
  return std::string_view::npos;
}

/// The first ASCII ":" outside `{}`, or npos.
std::size_t SpeakerColon(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Doubled braces are literal text and are stepped over in pairs, as Text does, so that both
    // agree on where an expression begins. In "{{a: b}}" the colon at index 3 is found.
    if ((s[i] == '{' || s[i] == '}') && i + 1 < s.size() && s[i + 1] == s[i]) {
      ++i;
    } else if (s[i] == '{') {
      const std::size_t end = ExpressionEnd(s, i);
      // An unclosed "{" counts as having no speaker; the whole line then goes to Text, which fails
      // on it and reports the problem.
      if (end == std::string_view::npos) return end;
      i = end;
    } else if (s[i] == ':') {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string Plural(std::size_t n, std::string_view one) {
  if (n == 0) return fmt::format("no {}s", one);
  return fmt::format("{} {}{}", n, one, n == 1 ? "" : "s");
}

// Good for one file and one Run, which moves the result out.
class Parser {
 public:
  Parser(std::string_view file, std::string_view text, const Commands& commands, const Variables& variables)
      : _file(file), _commands(commands), _variables(variables) {
    Split(text);
  }

  ParsedScript Run() {
    while (_at < _lines.size()) {
      const SourceLine& line = _lines[_at];
      if (!IsNodeHeader(line)) {
        // One problem covers the whole run of stray lines up to the next header.
        Problem(line.number, "a statement before the first @node");
        while (_at < _lines.size() && !IsNodeHeader(_lines[_at])) ++_at;
        continue;
      }
      if (line.indent != 0) Problem(line.number, "@node must start at column 0");
      ScriptNode node;
      node.where = Place(line.number);
      const std::string_view name = SplitDirective(line.text).rest;
      if (name.empty()) {
        Problem(line.number, "@node needs a name");
      } else if (!IsValidNodeName(name)) {
        Problem(line.number, fmt::format("a node's name is made of A-Z a-z 0-9 _ . -, found \"{}\"", name));
      }
      // A node with a missing or malformed name is still stored and its body still read, so that
      // problems further down are reported in the same pass.
      node.name = std::string(name);
      ++_at;
      // The first line of the body sets the column for the node's statements. With -1 as the
      // parent no line is shallow enough to end the body, so it runs to a header at column 0 or
      // the end of the file.
      if (_at < _lines.size() && !IsNodeHeader(_lines[_at])) node.body = Block(_lines[_at].indent, -1);
      _out.nodes.push_back(std::move(node));
    }
    return std::move(_out);
  }

 private:
  void Split(std::string_view text) {
    // A UTF-8 byte order mark would otherwise hide the "@" of a first-line header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view raw = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // Counted before any line is skipped, so the numbers match those in an editor.
      ++number;
      raw = TrimRight(raw);
      std::size_t indent = 0;
      while (indent < raw.size() && IsSpace(raw[indent])) ++indent;
      const std::string_view statement = raw.substr(indent);
      // Tested before the tab and UTF-8 checks, so blank lines and comments may hold either. A "#"
      // later in a line is ordinary text.
      if (statement.empty() || statement.starts_with('#')) continue;
      // `indent` counts characters, and a tab has no fixed width in columns, so the two cannot be
      // compared.
      if (raw.substr(0, indent).find('\t') != std::string_view::npos) {
        Problem(number, "a tab in the indentation (indent with spaces)");
        continue;
      }
      if (FindInvalidUtf8(statement) != std::string_view::npos) {
        Problem(number, "the line is not valid UTF-8");
        continue;
      }
      _lines.push_back({number, static_cast<int>(indent), statement});
    }
  }

  SourcePlace Place(int line) const { return {std::string(_file), line}; }
  void Problem(int line, std::string message) { _out.problems.push_back({line, std::move(message), false}); }
  void Warning(int line, std::string message) { _out.problems.push_back({line, std::move(message), true}); }

  /// The statements at column `column`, up to a line at or above `parent`'s column or the next node.
  Body Block(int column, int parent) {
    Body body;
    bool stopped = false;
    bool warned = false;
    while (_at < _lines.size()) {
      const SourceLine& line = _lines[_at];
      // Ends every open Block in turn, back to Run. An indented @node does not stop here;
      // StatementAt reports it.
      if (IsNodeHeader(line) && line.indent == 0) break;
      if (line.indent <= parent) break;
      if (line.indent != column) {
        // Skips the whole deeper run, so that it gives one problem instead of one for each line.
        if (line.indent > column) {
          Problem(line.number, "unexpected indentation (only @if, @elif, @else and options have deeper bodies)");
          while (_at < _lines.size() && _lines[_at].indent > column &&
                 !(IsNodeHeader(_lines[_at]) && _lines[_at].indent == 0))
            ++_at;
        } else {
          // The line lies between the two columns: under an @if at column 0 whose body is at 4, a
          // line at 2 ends up here.
          Problem(line.number, "the indentation matches no enclosing statement");
          ++_at;
        }
        continue;
      }
      // The flag belongs to this body alone. An @stop inside an @if branch or an option does not
      // mark the statements after it, because StatementAt returns false for those.
      if (stopped && !warned) {
        Warning(line.number, "a statement after @stop in the same body is never reached");
        warned = true;
      }
      // StatementAt has to come first in the "or": with `stopped` on the left it would be skipped
      // after an @stop, the cursor would stay put and the loop would never end.
      stopped = StatementAt(body) || stopped;
    }
    return body;
  }

  /// The deeper body that follows a header at `header`'s column, possibly empty.
  Body ChildBody(int header) {
    // Any greater depth will do, and the first line fixes it for the rest of the body.
    if (_at < _lines.size() && _lines[_at].indent > header && !(IsNodeHeader(_lines[_at]) && _lines[_at].indent == 0)) {
      return Block(_lines[_at].indent, header);
    }
    return {};
  }

  /// Parses the statement at the current line (and its bodies) into `body`; true for @stop.
  bool StatementAt(Body& body) {
    const SourceLine line = _lines[_at];
    Statement s;
    s.where = Place(line.number);
    // Options and If read their own header lines, so the cursor is still on the current line when
    // they are called.
    if (line.text.starts_with('*')) {
      Options(body, line.indent);
      return false;
    }
    if (line.text.starts_with('@')) {
      const Directive d = SplitDirective(line.text);
      if (d.word == "if") {
        If(body, line.indent);
        return false;
      }
      // Moves on before anything can fail, so that Block makes progress even when the statement is
      // rejected.
      ++_at;
      if (d.word == "elif" || d.word == "else") {
        Problem(line.number, fmt::format("@{} without @if", d.word));
        ChildBody(line.indent);  // read past it, so that its body is not reported as well
        return false;
      }
      if (d.word == "node") {
        Problem(line.number, "@node must start at column 0");
        return false;
      }
      if (d.word == "jump") {
        s.kind = Statement::Kind::Jump;
        if (d.rest.empty()) {
          Problem(line.number, "@jump needs a node name");
        } else if (!IsValidNodeName(d.rest)) {
          Problem(line.number, fmt::format("a node's name is made of A-Z a-z 0-9 _ . -, found \"{}\"", d.rest));
        } else {
          // Only a well-formed name is recorded, so a malformed one is not reported a second time
          // when the jumps are checked.
          _out.jumps.push_back({std::string(d.rest), line.number});
        }
        s.target = std::string(d.rest);
        body.push_back(std::move(s));
        return false;
      }
      if (d.word == "stop") {
        if (!d.rest.empty()) Problem(line.number, "@stop takes no arguments");
        s.kind = Statement::Kind::Stop;
        body.push_back(std::move(s));
        return true;
      }
      if (CommandStatement(line, d, s)) body.push_back(std::move(s));
      return false;
    }
    ++_at;
    std::string_view text = line.text;
    // A leading backslash lets a line start with a character that has a meaning there: "\@home" is
    // shown as "@home", and "\#1" is not taken for a comment. Only this one backslash is removed.
    if (text.starts_with('\\')) {
      text.remove_prefix(1);
      if (text.empty()) {
        Problem(line.number, "a \"\\\" with no line after it");
        return false;
      }
    }
    if (LineStatement(line.number, text, s)) body.push_back(std::move(s));
    return false;
  }

  bool LineStatement(int number, std::string_view text, Statement& s) {
    s.kind = Statement::Kind::Line;
    const std::size_t colon = SpeakerColon(text);
    if (colon != std::string_view::npos) {
      const std::string_view speaker = TrimRight(text.substr(0, colon));
      if (speaker.empty()) {
        Problem(number, "a line with an empty speaker before its \":\"");
        return false;
      }
      s.hasSpeaker = true;
      // Returns before the full text is read, because that text contains the speaker too and would
      // report the same mistake again.
      if (!Text(number, speaker, s.speaker)) return false;
    }
    // The text keeps the speaker and colon: "Anna: Hi" gives the speaker "Anna" and the text
    // "Anna: Hi".
    return Text(number, text, s.text);
  }

  // Gathers neighbouring "*" lines at one column into a single choice. Their bodies are consumed
  // by ChildBody in between, and blank lines are already gone, so only another statement at this
  // column or a shallower line ends the group.
  void Options(Body& body, int column) {
    Statement s;
    s.kind = Statement::Kind::Options;
    s.where = Place(_lines[_at].number);
    bool ok = true;
    while (_at < _lines.size() && _lines[_at].indent == column && _lines[_at].text.starts_with('*')) {
      const SourceLine line = _lines[_at++];
      Statement::Option option;
      option.where = Place(line.number);
      const std::string_view text = TrimLeft(line.text.substr(1));
      if (text.empty()) {
        Problem(line.number, "an empty option: write its text after \"*\"");
        ok = false;
      } else if (!Text(line.number, text, option.text)) {
        ok = false;
      }
      option.body = ChildBody(column);
      s.options.push_back(std::move(option));
    }
    // One bad option drops the whole group, but only after the others have been read and checked.
    if (ok) body.push_back(std::move(s));
  }

  void If(Body& body, int column) {
    Statement s;
    s.kind = Statement::Kind::If;
    s.where = Place(_lines[_at].number);
    bool ok = true;
    bool sawElse = false;
    bool first = true;
    while (_at < _lines.size() && _lines[_at].indent == column && _lines[_at].text.starts_with('@')) {
      const SourceLine line = _lines[_at];
      const Directive d = SplitDirective(line.text);
      // The chain opens with @if and goes on with @elif or @else. A second @if at the same column
      // breaks off here and becomes a statement of its own.
      if (first ? d.word != "if" : (d.word != "elif" && d.word != "else")) break;
      ++_at;
      Statement::Branch branch;
      branch.where = Place(line.number);
      // Branches after @else are still read as part of the chain; otherwise they would be reported
      // as lacking an @if.
      if (sawElse) {
        Problem(line.number, fmt::format("@{} after @else", d.word));
        ok = false;
      }
      if (d.word == "else") {
        sawElse = true;
        if (!d.rest.empty()) {
          Problem(line.number, "@else takes no condition (write @elif)");
          ok = false;
        }
      } else if (d.rest.empty()) {
        Problem(line.number, fmt::format("@{} needs a condition", d.word));
        ok = false;
      } else {
        std::string error;
        branch.condition = Expression::Parse(d.rest, _variables, error);
        if (!branch.condition) {
          Problem(line.number, error);
          // An expression's type is known without running it, so a condition that is not a bool is
          // caught at load.
          ok = false;
        } else if (branch.condition->Type() != ValueType::Bool) {
          Problem(line.number, fmt::format("@{} needs a bool, found {}", d.word, TypeName(branch.condition->Type())));
          ok = false;
        }
      }
      // Read even when the header was bad, or its lines would be reported as unexpected
      // indentation.
      branch.body = ChildBody(column);
      s.branches.push_back(std::move(branch));
      first = false;
    }
    // The chain is kept or dropped as a whole, since losing one branch would change when the later
    // ones are reached.
    if (ok) body.push_back(std::move(s));
  }

  /// A text with `{EXPR}` parts and `{{`, `}}` braces.
  bool Text(int number, std::string_view s, ScriptText& out) {
    std::string literal;
    // Stores the literal gathered so far, if there is one. The clear() matters because a
    // moved-from string has no guaranteed content.
    auto flush = [&] {
      if (!literal.empty()) out.parts.push_back({std::move(literal), std::nullopt});
      literal.clear();
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      // Tested before the single braces. "{{{$n}}}" therefore gives a literal "{", the expression
      // "$n" and a literal "}".
      if ((c == '{' || c == '}') && i + 1 < s.size() && s[i + 1] == c) {
        literal.push_back(c);
        ++i;
      } else if (c == '{') {
        const std::size_t end = ExpressionEnd(s, i);
        if (end == std::string_view::npos) {
          Problem(number, "a \"{\" without its \"}\" (write \"{{\" for a brace)");
          return false;
        }
        std::string error;
        auto expression = Expression::Parse(s.substr(i + 1, end - i - 1), _variables, error);
        if (!expression) {
          Problem(number, error);
          return false;
        }
        // The pending literal goes in before the expression to keep the order: "Hi {$name}!"
        // becomes "Hi ", the expression $name, then "!".
        flush();
        out.parts.push_back({std::string(), std::move(expression)});
        i = end;
      } else if (c == '}') {
        Problem(number, "a \"}\" without its \"{\" (write \"}}\" for a brace)");
        return false;
      } else {
        literal.push_back(c);
      }
    }
    flush();
    return true;
  }

  struct RawArgument {
    enum class Kind { Bare, Quoted, Expression } kind;
    std::string text;     // the decoded text, or the expression
    std::string written;  // as the script writes it, for messages
  };

  // Cuts the rest of a command line into arguments, without regard to the types the command wants.
  // Empty input gives no arguments and succeeds.
  bool SplitArguments(int number, std::string_view s, std::vector<RawArgument>& out) {
    std::size_t i = 0;
    auto needsSpace = [&](std::size_t after) { return after < s.size() && !IsSpace(s[after]); };
    while (true) {
      while (i < s.size() && IsSpace(s[i])) ++i;
      if (i >= s.size()) return true;
      const std::size_t start = i;
      RawArgument a;
      if (s[i] == '"') {
        a.kind = RawArgument::Kind::Quoted;
        switch (ReadQuoted(s, i, a.text)) {
          case QuotedRead::Ok:
            break;
          case QuotedRead::BadEscape:
            Problem(number, "a quoted argument may escape only \\\" and \\\\");
            return false;
          case QuotedRead::Unclosed:
            Problem(number, "a quoted argument without its closing \"");
            return false;
        }
      } else if (s[i] == '{') {
        a.kind = RawArgument::Kind::Expression;
        const std::size_t end = ExpressionEnd(s, i);
        if (end == std::string_view::npos) {
          Problem(number, "a \"{\" without its \"}\"");
          return false;
        }
        a.text = std::string(s.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        a.kind = RawArgument::Kind::Bare;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        a.text = std::string(s.substr(start, i - start));
      }
      a.written = std::string(s.substr(start, i - start));
      // A bare argument always ends at a space or the end of the line, so this catches quoted and
      // braced ones with something attached, such as "a"b.
      if (needsSpace(i)) {
        Problem(number, fmt::format("expected a space after the argument {}", a.written));
        return false;
      }
      out.push_back(std::move(a));
    }
  }

  // A string parameter takes a bare word or a quoted text, so 12 is fine there. A number has to be
  // bare: "12" in quotes is refused.
  static std::optional<Argument> ConvertLiteral(const RawArgument& a, ArgumentType type) {
    if (type == ArgumentType::String) return Argument(a.text);
    if (a.kind != RawArgument::Kind::Bare) return std::nullopt;
    std::string_view digits = a.text;
    const bool negative = digits.starts_with('-');
    // std::from_chars accepts a "-" but no "+", so the sign is taken off and only a minus is put
    // back below.
    if (digits.starts_with('+') || negative) digits.remove_prefix(1);
    // A decimal integer, or for a float a decimal number: digits with an optional fraction.
    std::size_t n = 0;
    while (n < digits.size() && digits[n] >= '0' && digits[n] <= '9') ++n;
    // Refuses ".5", a lone sign and words such as "inf" or "nan", which std::from_chars would read
    // as floats.
    if (n == 0) return std::nullopt;
    std::size_t fraction = n;
    if (type == ArgumentType::Float && fraction < digits.size() && digits[fraction] == '.') {
      std::size_t m = fraction + 1;
      while (m < digits.size() && digits[m] >= '0' && digits[m] <= '9') ++m;
      if (m == fraction + 1) return std::nullopt;
      fraction = m;
    }
    // The number must use up the whole argument. "-1.50" passes as a float; as an int the digits
    // stop after "1" and it is refused, as is "1e5" for both.
    if (fraction != digits.size()) return std::nullopt;
    const std::string number = (negative ? "-" : "") + std::string(digits);
    if (type == ArgumentType::Int) {
      int value = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      // A value too large for an int is refused here and does not wrap.
      if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
      return Argument(value);
    }
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return Argument(value);
  }

  bool CommandStatement(const SourceLine& line, const Directive& d, Statement& s) {
    s.kind = Statement::Kind::Command;
    if (!Commands::IsValidName(d.word)) {
      Problem(line.number, fmt::format("expected a command name after \"@\", found \"{}\"", line.text));
      return false;
    }
    const Command* command = _commands.Find(d.word);
    if (!command) {
      Problem(line.number, fmt::format("unknown command \"{}\"", d.word));
      return false;
    }
    s.command = command;
    std::vector<RawArgument> raw;
    if (!SplitArguments(line.number, d.rest, raw)) return false;
    // The count must match exactly, and the loop below relies on it to index `parameters`.
    if (raw.size() != command->parameters.size()) {
      Problem(line.number, fmt::format("@{} takes {}, found {}", command->name,
                                       Plural(command->parameters.size(), "argument"), raw.size()));
      return false;
    }
    bool ok = true;
    for (std::size_t k = 0; k < raw.size(); ++k) {
      const ArgumentType type = command->parameters[k];
      ScriptArgument argument;
      if (raw[k].kind == RawArgument::Kind::Expression) {
        std::string error;
        argument.expression = Expression::Parse(raw[k].text, _variables, error);
        // Int and Float parameters both take a number expression, as its value is not known until
        // the statement runs.
        const ValueType wanted = type == ArgumentType::String ? ValueType::String : ValueType::Number;
        if (!argument.expression) {
          Problem(line.number, error);
          ok = false;
        } else if (argument.expression->Type() != wanted) {
          Problem(line.number,
                  fmt::format("argument {} of @{}: expected {}, found a {} expression", k + 1, command->name,
                              ArgumentTypeName(type), TypeName(argument.expression->Type())));
          ok = false;
        }
      } else {
        argument.literal = ConvertLiteral(raw[k], type);
        if (!argument.literal) {
          Problem(line.number, fmt::format("argument {} of @{}: expected {}, found {}", k + 1, command->name,
                                           ArgumentTypeName(type), raw[k].written));
          ok = false;
        }
      }
      // Added even after a problem, as the caller drops the whole statement when this returns
      // false.
      s.arguments.push_back(std::move(argument));
    }
    return ok;
  }

  std::string_view _file;
  const Commands& _commands;
  const Variables& _variables;
  // Not changed after Split, so references to its elements stay valid while the cursor moves.
  std::vector<SourceLine> _lines;
  // The next line to read; it only moves forward.
  std::size_t _at = 0;
  ParsedScript _out;
};

}  // namespace

// Names, places and literals are copied out of `file` and `text`, but command statements keep
// pointers obtained from `commands`, which therefore has to outlive the result.
ParsedScript ParseScript(std::string_view file, std::string_view text, const Commands& commands,
                         const Variables& variables) {
  return Parser(file, text, commands, variables).Run();
}

}  // namespace Engine::Dialogue
