// Loading the scripts: every problem of every file reported with its file and line before the load
// fails, and what loads when nothing is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/dialogue/dialogue_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using Engine::Dialogue::Library;
using Engine::Dialogue::LoadReport;
using Strings = std::vector<std::string>;

// Scripts in these cases are checked against the commands and variables that DialogueWorld
// registers; "open_shop" is unknown simply because it is not among them.
class DialogueLoader : public Testing::DialogueWorld {};

TEST_F(DialogueLoader, ABadScriptIsReportedAtItsLine) {
  const struct {
    const char* what;
    const char* script;
    const char* error;
  } cases[] = {
      {"a tab in the indentation", "@node A\n@if true\n\t甲: 你好。\n",
       "test.dlg:3: a tab in the indentation (indent with spaces)"},
      {"an unknown command", "@node A\n@open_shop\n", "test.dlg:2: unknown command \"open_shop\""},
      {"an unknown variable", "@node A\n@if $is_unlok\n    甲: 你好。\n", "test.dlg:2: unknown variable \"$is_unlok\""},
      {"an unknown variable in a line", "@node A\n甲: {$nick}\n", "test.dlg:2: unknown variable \"$nick\""},
      {"too many arguments", "@node A\n@get_coins 5 6\n", "test.dlg:2: @get_coins takes 1 argument, found 2"},
      {"too few arguments", "@node A\n@add_attr 3\n", "test.dlg:2: @add_attr takes 2 arguments, found 1"},
      {"an argument where none is taken", "@node A\n@block now\n", "test.dlg:2: @block takes no arguments, found 1"},
      {"an int that is not one", "@node A\n@get_coins 5.5\n",
       "test.dlg:2: argument 1 of @get_coins: expected an int, found 5.5"},
      {"an int past 32 bits", "@node A\n@get_coins 2147483648\n",
       "test.dlg:2: argument 1 of @get_coins: expected an int, found 2147483648"},
      {"a quoted int", "@node A\n@get_coins \"5\"\n",
       "test.dlg:2: argument 1 of @get_coins: expected an int, found \"5\""},
      {"a float that is not one", "@node A\n@add_attr 3 x0.1\n",
       "test.dlg:2: argument 2 of @add_attr: expected a float, found x0.1"},
      {"a string expression for an int", "@node A\n@get_coins {$nickname}\n",
       "test.dlg:2: argument 1 of @get_coins: expected an int, found a string expression"},
      {"a type error in a condition", "@node A\n@if $is_unlock == 1\n    甲: 你好。\n",
       "test.dlg:2: \"==\" compares two values of one type, found bool and number"},
      {"a number for a condition", "@node A\n@if $coins\n    甲: 你好。\n",
       "test.dlg:2: @if needs a bool, found number"},
      {"numbers added to a string", "@node A\n甲: {$nickname + 1}\n", "test.dlg:2: \"+\" takes numbers, found string"},
      {"a dangling jump", "@node A\n@jump Town.Smit\n", "test.dlg:2: @jump to an unknown node \"Town.Smit\""},
      {"a duplicate node", "@node A\n甲: 一。\n@node A\n甲: 二。\n",
       "test.dlg:3: duplicate node \"A\", first at Assets/Dialogue/test.dlg:1"},
      {"an elif without an if", "@node A\n甲: 你好。\n@elif $is_unlock\n    甲: 再会。\n",
       "test.dlg:3: @elif without @if"},
      {"an else without an if", "@node A\n@else\n", "test.dlg:2: @else without @if"},
      {"an elif after the else",
       "@node A\n@if $is_unlock\n    甲: 一。\n@else\n    甲: 二。\n@elif true\n    甲: 三。\n",
       "test.dlg:6: @elif after @else"},
      {"an empty option group", "@node A\n甲: 选吧。\n*\n* 告辞\n",
       "test.dlg:3: an empty option: write its text after \"*\""},
      {"a statement before any node", "甲: 你好。\n@node A\n", "test.dlg:1: a statement before the first @node"},
      {"an indented node", "@node A\n    @node B\n", "test.dlg:2: @node must start at column 0"},
      {"a bad node name", "@node 驿站\n", "test.dlg:1: a node's name is made of A-Z a-z 0-9 _ . -, found \"驿站\""},
      {"a node without a name", "@node\n", "test.dlg:1: @node needs a name"},
      {"a body under a line", "@node A\n甲: 你好。\n    乙: 嗯。\n",
       "test.dlg:3: unexpected indentation (only @if, @elif, @else and options have deeper bodies)"},
      {"a dedent to no body", "@node A\n@if true\n        甲: 一。\n    甲: 二。\n",
       "test.dlg:4: the indentation matches no enclosing statement"},
      {"an empty speaker", "@node A\n: 你好。\n", "test.dlg:2: a line with an empty speaker before its \":\""},
      {"an unclosed brace", "@node A\n甲: {$coins\n",
       "test.dlg:2: a \"{\" without its \"}\" (write \"{{\" for a brace)"},
      {"a lone closing brace", "@node A\n甲: 好}\n",
       "test.dlg:2: a \"}\" without its \"{\" (write \"}}\" for a brace)"},
      {"an unclosed quote", "@node A\n@trigger_quest_event \"abc\n",
       "test.dlg:2: a quoted argument without its closing \""},
      {"a bad expression", "@node A\n@if $coins >\n", "test.dlg:2: the expression ends too soon"},
      {"an unknown word", "@node A\n@if coins > 1\n",
       "test.dlg:2: unknown word \"coins\" (a variable is written $name, a text \"in quotes\")"},
      {"an if without a condition", "@node A\n@if\n", "test.dlg:2: @if needs a condition"},
      {"an else with a condition", "@node A\n@if true\n@else $is_unlock\n",
       "test.dlg:3: @else takes no condition (write @elif)"},
      {"a stop with an argument", "@node A\n@stop now\n", "test.dlg:2: @stop takes no arguments"},
      {"a bare backslash", "@node A\n\\\n", "test.dlg:2: a \"\\\" with no line after it"},
      {"text that is not UTF-8", "@node A\n甲: \xff\xfe\n", "test.dlg:2: the line is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    // Puts the case's description on a failure, since all cases share the same assertion.
    SCOPED_TRACE(c.what);
    const LoadReport report = Check(c.script);
    // Compares with a list of exactly one message, so a mistake that sets off a second, follow-on
    // error fails the case.
    EXPECT_EQ(report.errors, Strings{std::string("Assets/Dialogue/") + c.error});
  }
}

TEST_F(DialogueLoader, EveryProblemOfEveryFileIsReportedTopDownAndTheLoadFails) {
  // The second file declares Hills.Camp again, so the duplicate is found across files, and its
  // message names the place of the first declaration.
  const std::vector<Engine::Dialogue::ScriptFile> files = {
      {"Assets/Dialogue/hills.dlg", "@node Hills.Camp\n@jump Hills.Gate\n@open_shop\n甲: {$coin}\n"},
      {"Assets/Dialogue/town.dlg", "@node Town.Gate\n\t甲: 你好。\n@node Hills.Camp\n@get_coins lots\n"},
  };
  LoadReport report;
  // Load takes shared pointers while the fixture hands out references, so copies of its commands
  // and variables are made here.
  auto library = Library::Load(files, std::make_shared<Engine::Dialogue::Commands>(Commands()),
                               std::make_shared<Engine::Dialogue::Variables>(Variables()), report);
  EXPECT_EQ(library, nullptr);
  EXPECT_EQ(report.errors,
            (Strings{
                "Assets/Dialogue/hills.dlg:2: @jump to an unknown node \"Hills.Gate\"",
                "Assets/Dialogue/hills.dlg:3: unknown command \"open_shop\"",
                "Assets/Dialogue/hills.dlg:4: unknown variable \"$coin\"",
                "Assets/Dialogue/town.dlg:2: a tab in the indentation (indent with spaces)",
                "Assets/Dialogue/town.dlg:3: duplicate node \"Hills.Camp\", first at Assets/Dialogue/hills.dlg:1",
                "Assets/Dialogue/town.dlg:4: argument 1 of @get_coins: expected an int, found lots",
            }));
}

TEST_F(DialogueLoader, AStatementAfterAStopIsAWarningThatDoesNotFailTheLoad) {
  const LoadReport report = Check("@node A\n@if true\n    @stop\n    甲: 不会说。\n    甲: 也不会。\n甲: 会说。\n");
  EXPECT_TRUE(report.errors.empty());
  EXPECT_EQ(report.warnings,
            Strings{"Assets/Dialogue/test.dlg:4: a statement after @stop in the same body is never reached"});
}

TEST_F(DialogueLoader, TheFormatsCornersLoad) {
  // CRLF, a byte-order mark, comments and blank lines inside an option group, literal lines, a body of any
  // depth, quoted arguments with escapes, expressions as arguments, a colon inside braces.
  Load(
      "\xEF\xBB\xBF# 注释\r\n@node Corners\r\n    \\@铁匠: 以@开头。\r\n    \\* 不是选项\r\n    \\# 不是注释\r\n"
      "    \\\\反斜杠\r\n    {\"a:b\"}没有说话人\r\n    * 一\r\n\r\n      # 组内注释\r\n"
      "            @trigger_quest_event \"say \\\"hi\\\" \\\\ 你好\"\r\n    * 二\r\n"
      "    @add_attr {1 + 2} -0.25\r\n    @open_map {-$anchor_id}\r\n");
  // Set after loading: the expression is evaluated when the command runs, so {-$anchor_id} gives
  // -(-4) = 4.
  Variables().Set("$anchor_id", -4);
  // With these two set the presenter answers by itself and takes option 0, so the dialogue gets as
  // far as open_map within StartDialogue, without running a frame.
  View().continueAtOnce = true;
  View().chooseAtOnce = 0;
  ASSERT_TRUE(Runner().StartDialogue("Corners"));
  // A leading backslash is dropped and takes away the special meaning of the character after it,
  // but "@铁匠" is still split off as the speaker. The colon inside {"a:b"} does not make a speaker.
  // The blank line and the comment do not end the option group, so both options are offered
  // together. {1 + 2} reaches add_attr as the int 3. The list ends at open_map with no entry for a
  // finished dialogue, because that command is still waiting.
  EXPECT_EQ(Journal(), (Strings{"started", "line @铁匠 | @铁匠: 以@开头。", "line * 不是选项", "line # 不是注释",
                                "line \\反斜杠", "line a:b没有说话人", "options 一 / 二",
                                "@trigger_quest_event say \"hi\" \\ 你好", "@add_attr 3 -0.25", "@open_map 4"}));
  // Meets the condition that open_map's routine waits for, so the screen is not left open when the
  // test ends.
  CloseScreen();
}

TEST_F(DialogueLoader, ScriptsAreReadFromTheDialogueFolderInPathOrder) {
  Testing::TempFolder root;
  // The folders must exist first, because std::ofstream does not create them.
  std::filesystem::create_directories(root / "Assets/Dialogue/Quests");
  // The stream is a temporary, closed at the end of the statement, so each file is complete on
  // disk before the scripts are read. Binary mode keeps line ends as written.
  auto write = [&](const char* path, const char* text) { std::ofstream(root / path, std::ios::binary) << text; };
  write("Assets/Dialogue/town.dlg", "@node Town.Gate\n甲: 到了。\n");
  write("Assets/Dialogue/Quests/first.dlg", "@node Quest.First\n@jump Town.Gate\n");
  write("Assets/Dialogue/notes.txt", "not a script");
  LoadReport report;
  // Subfolders are searched too, and notes.txt is left out because it is not a script. Names are
  // relative to the root and use forward slashes, the form in which errors quote them.
  const auto files = Library::ReadScripts(root.Path(), report);
  ASSERT_EQ(files.size(), 2u);
  // "Quests/first.dlg" comes before "town.dlg" although it was written second: the order follows
  // the path, not the time of writing.
  EXPECT_EQ(files[0].name, "Assets/Dialogue/Quests/first.dlg");
  EXPECT_EQ(files[1].name, "Assets/Dialogue/town.dlg");
  // Empty commands and variables are enough, as these scripts hold only a line and a jump. The
  // jump leads to a node in the file that comes later, so targets may be declared after their use.
  auto library = Library::Load(files, std::make_shared<Engine::Dialogue::Commands>(),
                               std::make_shared<Engine::Dialogue::Variables>(), report);
  ASSERT_TRUE(library);
  EXPECT_TRUE(library->HasNode("Quest.First"));
  EXPECT_TRUE(library->HasNode("Town.Gate"));
  // Node names are case-sensitive.
  EXPECT_FALSE(library->HasNode("town.gate"));
  // The same report went through ReadScripts and Load, and its totals cover both files.
  EXPECT_EQ(report.files, 2);
  EXPECT_EQ(report.nodes, 2);
}

}  // namespace

namespace {

// A command that does nothing but return a Routine. It shows that a plain function can be
// registered as well as a lambda, and that the return type alone makes the command waiting.
Engine::Routine CallNothing(std::string) { co_return; }

// Needs no world or runner: the registry is tested by itself.
TEST(DialogueCommands, TheGameRegistersEachCommandOnceUnderAName) {
  Engine::Dialogue::Commands commands;
  commands.Add("get_coins", [](int) {});
  EXPECT_THROW(commands.Add("get_coins", [](int) {}), std::invalid_argument);
  // "if", "stop" and "node" would clash with the script's own statements. The others are not valid
  // names: empty, with a dash, or outside ASCII. A dash is refused here although node names may
  // contain one.
  for (const char* bad : {"if", "stop", "node", "", "open-map", "打开"}) {
    EXPECT_THROW(commands.Declare(bad, {}, false), std::invalid_argument) << bad;
  }
  // The parameter list is taken from the callable's signature, so int and float become Int and
  // Float, in that order.
  commands.Add("add_attr", [](int, float) {});
  commands.Add("enumerator_call", &CallNothing);
  const auto* attr = commands.Find("add_attr");
  ASSERT_NE(attr, nullptr);
  EXPECT_EQ(attr->parameters,
            (std::vector{Engine::Dialogue::ArgumentType::Int, Engine::Dialogue::ArgumentType::Float}));
  // A command that returns nothing is immediate.
  EXPECT_FALSE(attr->waiting);
  EXPECT_TRUE(commands.Find("enumerator_call")->waiting);
  // Looking up a name that was not registered gives null and does not throw.
  EXPECT_EQ(commands.Find("open_map"), nullptr);
}

}  // namespace
