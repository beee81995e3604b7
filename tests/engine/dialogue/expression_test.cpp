// Script expressions: precedence and types as the scripts mean them, values as interpolation prints
// them, and the reasons a bad expression gives.
#include <gtest/gtest.h>

#include "engine/dialogue/expression.h"
#include "engine/dialogue/variables.h"
#include "tests/support/world_fixture.h"

namespace {

using namespace Engine::Dialogue;

// Gives the expressions three variables, one of each type, with known values: $coins is 40,
// $is_unlock is true and $nickname is a non-ASCII text.
class DialogueExpressions : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    variables.Declare("$coins", ValueType::Number);
    variables.Declare("$is_unlock", ValueType::Bool);
    variables.Declare("$nickname", ValueType::String);
    variables.Set("$coins", 40);
    variables.Set("$is_unlock", true);
    variables.Set("$nickname", "阿九");
  }
  // Folds both outcomes into one string, so a table of cases can expect either a value or a
  // reason. Names and types are checked in Parse, against the declared variables; a refused text
  // is never evaluated.
  std::string Evaluate(const std::string& text) {
    std::string error;
    auto expression = Expression::Parse(text, variables, error);
    if (!expression) return "error: " + error;
    // The file and line say where the expression stands; these cases do not depend on them.
    return FormatValue(expression->Evaluate(variables, {"Assets/Dialogue/test.dlg", 1}));
  }
  Variables variables;
};

TEST_F(DialogueExpressions, EvaluateWithTheGrammarsPrecedence) {
  // Subtraction groups from the left: 1 - 2 - 3 is (1 - 2) - 3 = -4, not 2. "not" binds tighter
  // than "or", so "not $is_unlock or $coins >= 40" is false or true, while the parentheses turn it
  // into not true. It binds looser than "==", which is why "true == not false" needs parentheses.
  // Numbers are doubles: 2147483647 + 1 does not wrap, 0.1 + 0.2 prints the digits that tell it
  // from 0.3, and a negative zero prints as "0".
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"1 - 2 - 3", "-4"},
      {"- - 3", "3"},
      {"-$coins + 50", "10"},
      {"$coins / 2", "error: unexpected \"/\""},
      {"0.1 + 0.2", "0.30000000000000004"},
      {"2.50", "2.5"},
      {"100000 + 100000", "200000"},
      {"2147483647 + 1", "2147483648"},
      {"not $is_unlock or $coins >= 40", "true"},
      {"not ($is_unlock or $coins >= 40)", "false"},
      {"$is_unlock and $coins < 40 or true", "true"},
      {"$is_unlock and ($coins < 40 or false)", "false"},
      {"$nickname == \"阿九\"", "true"},
      {"$nickname != \"\\\"九\\\\\"", "true"},
      {"\"say \\\"hi\\\"\"", "say \"hi\""},
      {"true == not false", "error: unexpected \"not\""},
      {"true == (not false)", "true"},
      {"$coins - 40 == 0", "true"},
      {"1 < 2 < 3", "error: unexpected \"<\""},
      {"-0", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), c.value) << c.text;
}

TEST_F(DialogueExpressions, ABadExpressionSaysWhy) {
  // The text is a std::string here because one case is built at run time, from 300 opening
  // parentheses.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "an empty expression"},
      {"(1 + 2", "a \"(\" without its \")\""},
      {"(1 2)", "expected \")\", found \"2\""},
      {"1 +", "the expression ends too soon"},
      {"$", "\"$\" without a variable name"},
      {"\"abc", "a string without its closing \""},
      {"\"a\\n\"", "a string may escape only \\\" and \\\\"},
      {"12abc", "\"12abc\" is not a number"},
      {"$coins + 「", "unexpected \"「\""},
      {"not $coins", "\"not\" takes bools, found number"},
      {"$coins and true", "\"and\" takes bools, found number"},
      {"-$nickname", "\"-\" takes numbers, found string"},
      {"$nickname < \"b\"", "\"<\" takes numbers, found string"},
      {"$is_unlock == $nickname", "\"==\" compares two values of one type, found bool and string"},
      {"$unknown", "unknown variable \"$unknown\""},
      {std::string(300, '('), "the expression is nested too deeply"},
  };
  for (const auto& c : cases) EXPECT_EQ(Evaluate(c.text), std::string("error: ") + c.error) << c.text;
  // The depth limit counts more than parentheses: each "+ 1" puts the sum so far one level deeper,
  // so a flat chain of 100 additions is refused as well.
  std::string chain = "1";
  for (int i = 0; i < 100; ++i) chain += " + 1";
  EXPECT_EQ(Evaluate(chain), "error: the expression is nested too deeply");
}

TEST_F(DialogueExpressions, TheGameSetsOnlyDeclaredVariablesOfTheirType) {
  // A misspelt name throws instead of creating a new variable.
  EXPECT_THROW(variables.Set("$coin", 1), std::invalid_argument);
  EXPECT_THROW(variables.Set("$coins", "四十"), std::invalid_argument);
  // Declaring a name twice is refused even when the type is the same.
  EXPECT_THROW(variables.Declare("$coins", ValueType::Number), std::invalid_argument);
  // A name needs its leading "$", and the case below shows that non-ASCII letters are refused.
  EXPECT_THROW(variables.Declare("coins", ValueType::Number), std::invalid_argument);
  EXPECT_THROW(variables.Declare("$金币", ValueType::Number), std::invalid_argument);
  // The refused calls leave the variable usable, and 41.5 shows that a Number may hold a fraction.
  variables.Set("$coins", 41.5);
  EXPECT_EQ(Evaluate("$coins"), "41.5");
}

}  // namespace
