// The dialogue runner, frame by frame: what the presenter sees and when, waiting and immediate commands,
// answers that come late, twice or never, and every way a dialogue ends.
#include <gtest/gtest.h>

#include "engine/content/type_catalogue.h"
#include "tests/engine/dialogue/dialogue_fixture.h"

namespace {

using Engine::LogType;
using Strings = std::vector<std::string>;

// The examples of the scripts' design, as the game's town, smithy and statue would have them.
constexpr const char* kTown = R"(# Assets/Dialogue/town.dlg
@node Town.Waypoint
@if $is_unlock
    驿卒: 驿马已备好，客官要去哪儿？
    @open_map {$anchor_id}
@else
    @block
    驿卒: 新来的？在此登记，便可乘驿马往来各地。
    @open_map {$anchor_id}

@node Town.Smith
铁匠: {$nickname}，今日要打点什么？
* 打造装备
    @enumerator_call forge_equip
* 强化装备
    @enumerator_call upgrade_equip
* 告辞

@node Forest.Statue
@if $statue_dialogue == 0
    @block
    石像默然无语，香火已尽。
    @stop
@block
庙祝: 诚心供奉{$need_coins}铜钱，或得神明眷顾。
* 供奉
    @if $coins < $need_coins
        @block
        庙祝: 施主囊中羞涩，改日再来吧。
    @else
        @get_coins {-$need_coins}
        @respect_success
        @respect_completed
* 离开
)";

// Cases read the journal, one ordered list in which the presenter's "started", "line", "options"
// and "complete" entries stand between the commands that ran. Comparing the whole list therefore
// checks order as well as content.
class DialogueRunner : public Testing::DialogueWorld {};

// $is_unlock is false, so the @else branch plays. Its @block is immediate and the line waits, so
// both are in the journal before StartDialogue returns, with no frame run.
TEST_F(DialogueRunner, TheWaypointOfANewcomerWaitsForTheLineThenForTheMap) {
  Load(kTown);
  Variables().Set("$is_unlock", false);
  Variables().Set("$anchor_id", 3);
  ASSERT_TRUE(Runner().StartDialogue("Town.Waypoint"));
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(Runner().IsDialogueRunning());
  EXPECT_EQ(Journal(), (Strings{"started", "@block", "line 驿卒 | 驿卒: 新来的？在此登记，便可乘驿马往来各地。"}));
  RunFrames(3);
  EXPECT_EQ(Journal().size(), 3u) << "a line holds the script until it is continued";
  View().Continue();
  // Continue() only records the answer; the script moves on in the runner's next frame, so a frame
  // has to run before the journal is read.
  RunFrames(1);
  EXPECT_EQ(Journal().back(), "@open_map 3");
  RunFrames(5);
  EXPECT_TRUE(Runner().IsDialogueRunning()) << "the map is still open";
  // @open_map is a waiting command. Closing its screen ends the wait, and the next frame finds no
  // statement left and completes.
  CloseScreen();
  RunFrames(1);
  EXPECT_EQ(Journal().back(), "complete");
  EXPECT_FALSE(Runner().IsDialogueRunning());
  EXPECT_EQ(completed, 1);
}

// One runner plays all the cases in turn, so each must have ended before the next starts:
// StartDialogue refuses while a dialogue runs. Variables also carry over, which is why the two
// that differ are set again for each case.
TEST_F(DialogueRunner, EveryPathOfTheTownExamplesPlays) {
  // Each line is continued and each choice answered at once; a waiting command's screen closes a frame later.
  const struct {
    const char* node;
    bool unlocked;
    double coins;
    // Index of the option to pick, from 0. Town.Waypoint offers no choice, so there it has no
    // effect.
    int pick;
    Strings journal;
  } cases[] = {
      {"Town.Waypoint",
       true,
       0,
       0,
       {"started", "line 驿卒 | 驿卒: 驿马已备好，客官要去哪儿？", "@open_map 5", "complete"}},
      {"Town.Smith",
       false,
       0,
       0,
       {"started", "line 铁匠 | 铁匠: 阿九，今日要打点什么？", "options 打造装备 / 强化装备 / 告辞",
        "@enumerator_call forge_equip", "complete"}},
      {"Town.Smith",
       false,
       0,
       1,
       {"started", "line 铁匠 | 铁匠: 阿九，今日要打点什么？", "options 打造装备 / 强化装备 / 告辞",
        "@enumerator_call upgrade_equip", "complete"}},
      {"Town.Smith",
       false,
       0,
       2,
       {"started", "line 铁匠 | 铁匠: 阿九，今日要打点什么？", "options 打造装备 / 强化装备 / 告辞", "complete"}},
      {"Forest.Statue",
       false,
       10,
       0,
       {"started", "@block", "line 庙祝 | 庙祝: 诚心供奉40铜钱，或得神明眷顾。", "options 供奉 / 离开", "@block",
        "line 庙祝 | 庙祝: 施主囊中羞涩，改日再来吧。", "complete"}},
      {"Forest.Statue",
       false,
       100,
       1,
       {"started", "@block", "line 庙祝 | 庙祝: 诚心供奉40铜钱，或得神明眷顾。", "options 供奉 / 离开", "complete"}},
  };
  Load(kTown);
  View().continueAtOnce = true;
  Variables().Set("$nickname", "阿九");
  Variables().Set("$anchor_id", 5);
  Variables().Set("$statue_dialogue", 1);
  // With a price of 40, a purse of 10 takes the "too poor" branch, as 10 < 40. The row with 100
  // coins picks the second option and never reaches that test.
  Variables().Set("$need_coins", 40);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.node << " pick " << c.pick);
    Journal().clear();
    Variables().Set("$is_unlock", c.unlocked);
    Variables().Set("$coins", c.coins);
    View().chooseAtOnce = c.pick;
    ASSERT_TRUE(Runner().StartDialogue(c.node));
    RunFrames(1);
    // Only the rows that end in a waiting command still run here. The others completed inside
    // StartDialogue, and closing a screen that is not open changes nothing for them.
    CloseScreen();
    RunFrames(1);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_FALSE(Runner().IsDialogueRunning());
  }
}

// Conditions are tried from the top and the rest are skipped once one holds. With 5 coins and
// $is_unlock true, 5 >= 100 fails and 5 > 0 holds, so the $is_unlock branch is not taken although
// it would hold too. The line after the chain plays in every case.
TEST_F(DialogueRunner, AnIfChainTakesTheFirstBranchThatHolds) {
  Load(R"(@node Gate
@if $coins >= 100
    门吏: 富商请进。
@elif $coins > 0
    门吏: 交了钱便进去吧。
@elif $is_unlock
    门吏: 你的文书我认得。
@else
    门吏: 身无分文，不得入城。
门吏: 下一位。
)");
  const struct {
    double coins;
    bool unlocked;
    const char* line;
  } cases[] = {
      {150, true, "门吏: 富商请进。"},
      {5, true, "门吏: 交了钱便进去吧。"},
      {0, true, "门吏: 你的文书我认得。"},
      {0, false, "门吏: 身无分文，不得入城。"},
  };
  View().continueAtOnce = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Journal().clear();
    Variables().Set("$coins", c.coins);
    Variables().Set("$is_unlock", c.unlocked);
    ASSERT_TRUE(Runner().StartDialogue("Gate"));
    // No frame is run before this check: with every line continued at once, the whole dialogue
    // plays inside StartDialogue.
    EXPECT_EQ(Journal(),
              (Strings{"started", std::string("line 门吏 | ") + c.line, "line 门吏 | 门吏: 下一位。", "complete"}));
  }
}

// Plays the same node twice: first with an answer that comes frames later and a body with
// statements, then with an immediate answer and an empty body. Both must reach the line that
// follows the group.
TEST_F(DialogueRunner, AChoiceRunsThePickedBodyThenGoesOnAfterTheGroup) {
  Load(R"(@node Smith
铁匠: 要打点什么？
* 打造装备
    @enumerator_call instant
    铁匠: 好刀！
* 告辞
铁匠: 慢走。
)");
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Smith"));
  EXPECT_EQ(Journal(), (Strings{"started", "line 铁匠 | 铁匠: 要打点什么？", "options 打造装备 / 告辞"}));
  // The line was continued at once, but no pick is set, so the options hold the script through
  // these frames.
  RunFrames(2);
  View().Choose(0);
  // One frame is enough for all the rest, because "instant" ends at once and both lines are
  // continued at once.
  RunFrames(1);
  EXPECT_EQ(Journal(),
            (Strings{"started", "line 铁匠 | 铁匠: 要打点什么？", "options 打造装备 / 告辞", "@enumerator_call instant",
                     "line 铁匠 | 铁匠: 好刀！", "line 铁匠 | 铁匠: 慢走。", "complete"}));

  Journal().clear();
  View().chooseAtOnce = 1;
  ASSERT_TRUE(Runner().StartDialogue("Smith"));
  EXPECT_EQ(Journal(), (Strings{"started", "line 铁匠 | 铁匠: 要打点什么？", "options 打造装备 / 告辞",
                                "line 铁匠 | 铁匠: 慢走。", "complete"}))
      << "an empty body goes straight on, in the same call";
}

// A jump does not come back: the line written after it is never shown. It is no new start either,
// so each signal fires once for the two nodes together.
TEST_F(DialogueRunner, AJumpContinuesInTheSameDialogue) {
  Load(R"(@node Inn.Door
小二: 客官里边请。
@jump Inn.Table
小二: 这句不会说出。

@node Inn.Table
小二: 您先坐，茶就来。
)");
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Inn.Door"));
  EXPECT_EQ(Journal(),
            (Strings{"started", "line 小二 | 小二: 客官里边请。", "line 小二 | 小二: 您先坐，茶就来。", "complete"}));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
}

// The @stop stands inside the @if, so the @block and the offer after the @if must not run. The
// line has no speaker, and its journal entry therefore has no " | " part.
TEST_F(DialogueRunner, AStopEndsTheDialogueWithTheLastStatement) {
  Load(kTown);
  Variables().Set("$statue_dialogue", 0);
  View().continueAtOnce = true;
  bool idleInCompleted = false;
  // The runner must already be idle when completed fires, or a listener could not start another
  // dialogue from there.
  Runner().completed.AddListener([&] { idleInCompleted = !Runner().IsDialogueRunning(); });
  ASSERT_TRUE(Runner().StartDialogue("Forest.Statue"));
  EXPECT_EQ(Journal(), (Strings{"started", "@block", "line 石像默然无语，香火已尽。", "complete"}));
  EXPECT_TRUE(idleInCompleted);
  EXPECT_FALSE(Runner().IsDialogueRunning());
}

// The argument {-$need_coins} is evaluated to -40 before the command gets it, and the command adds
// it to the purse: 100 + -40 = 60.
TEST_F(DialogueRunner, TheStatueTakesTheOfferingWhenThePurseHoldsIt) {
  Load(kTown);
  Variables().Set("$statue_dialogue", 1);
  Variables().Set("$need_coins", 40);
  Variables().Set("$coins", 100);
  View().continueAtOnce = true;
  View().chooseAtOnce = 0;
  ASSERT_TRUE(Runner().StartDialogue("Forest.Statue"));
  EXPECT_EQ(Journal(),
            (Strings{"started", "@block", "line 庙祝 | 庙祝: 诚心供奉40铜钱，或得神明眷顾。", "options 供奉 / 离开",
                     "@get_coins -40", "@respect_success", "@respect_completed", "complete"}));
  // Numbers are held as double, even when set from an int as above; std::get with another type
  // would throw.
  EXPECT_EQ(std::get<double>(Variables().Get("$coins")), 60);
}

// Text and conditions are evaluated when their statement is reached, not when the dialogue starts.
// The purse goes 70 - 30 = 40, so the second line shows 40 and 40 < 50 holds.
TEST_F(DialogueRunner, AVariableChangedByACommandIsReadLive) {
  Load(R"(@node Purse
账房: 你有{$coins}文。
@get_coins -30
账房: 如今只剩{$coins}文。
@if $coins < 50
    账房: 省着点花。
)");
  Variables().Set("$coins", 70);
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Purse"));
  EXPECT_EQ(Journal(), (Strings{"started", "line 账房 | 账房: 你有70文。", "@get_coins -30",
                                "line 账房 | 账房: 如今只剩40文。", "line 账房 | 账房: 省着点花。", "complete"}));
}

// In a substituted value "&" becomes "&amp;" and "<" becomes "&lt;", while ">" stays. That is
// enough to keep a player's name from opening a tag. The speaker is built from the same value and
// is escaped in the same way.
TEST_F(DialogueRunner, AValueIsShownAsWrittenNeverAsMarkup) {
  Load(R"(@node Greeting
{$nickname}: 在下{$nickname}，<color=#C0392B>幸会</color>。
)");
  Variables().Set("$nickname", "<color=red>阿九</color> & co");
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Greeting"));
  ASSERT_EQ(View().lines.size(), 1u);
  const auto& line = View().lines[0];
  EXPECT_EQ(line.speaker, "&lt;color=red>阿九&lt;/color> &amp; co");
  EXPECT_EQ(line.text,
            "&lt;color=red>阿九&lt;/color> &amp; co: 在下&lt;color=red>阿九&lt;/color> &amp; co，"
            "<color=#C0392B>幸会</color>。")
      << "the script's own markup stays markup";
  // Line numbers count from 1 at the start of the script text, so the line under @node is 2.
  EXPECT_EQ(line.where.Describe(), "Assets/Dialogue/test.dlg:2");
}

// Whole numbers print without a fraction, doubled braces give one literal brace, a bool prints as
// a word, and a string literal prints without its quotes.
TEST_F(DialogueRunner, NumbersAndBracesPrintAsTheScriptMeans) {
  Load(R"(@node Prices
掌柜: 一两{1 + 0.5}钱，{$need_coins}文，{{原价}}，{-$need_coins}，{$is_unlock}，{"「」"}。
)");
  Variables().Set("$need_coins", 40);
  Variables().Set("$is_unlock", true);
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Prices"));
  EXPECT_EQ(View().lines.at(0).text, "掌柜: 一两1.5钱，40文，{原价}，-40，true，「」。");
}

// Immediate commands run one after another in the same call until a waiting one is met. Five
// entries after the start are "started", three immediate commands and the waiting one.
TEST_F(DialogueRunner, AWaitingCommandHoldsTheScriptAndAnImmediateOneCostsNoFrame) {
  Load(R"(@node Forge
@block
@add_attr 3 0.1
@trigger_quest_event forge_seen
@enumerator_call forge_equip
@block
@enumerator_call instant
@block
)");
  ASSERT_TRUE(Runner().StartDialogue("Forge"));
  EXPECT_EQ(Journal(), (Strings{"started", "@block", "@add_attr 3 0.1", "@trigger_quest_event forge_seen",
                                "@enumerator_call forge_equip"}))
      << "the immediate commands ran inside the start call";
  RunFrames(10);
  EXPECT_EQ(Journal().size(), 5u);
  CloseScreen();
  RunFrames(1);
  EXPECT_EQ(Journal(),
            (Strings{"started", "@block", "@add_attr 3 0.1", "@trigger_quest_event forge_seen",
                     "@enumerator_call forge_equip", "@block", "@enumerator_call instant", "@block", "complete"}))
      << "a waiting command that ends at once costs no frame";
}

// Each answer belongs to the one line or choice it was handed out for, and counts once. Anything
// later must neither skip a statement nor complete the dialogue again.
TEST_F(DialogueRunner, AStaleOrSecondAnswerIsIgnored) {
  Load(R"(@node Talk
甲: 第一句。
甲: 第二句。
* 是
* 否
    乙: 为何？
甲: 完。
)");
  ASSERT_TRUE(Runner().StartDialogue("Talk"));
  // A copy is kept, because lastContinue will hold the second line's callback once that line is
  // shown.
  const Engine::Dialogue::Continue first = View().lastContinue;
  first();
  RunFrames(1);
  ASSERT_EQ(Journal().back(), "line 甲 | 甲: 第二句。");
  first();  // the earlier line's callback
  first();
  RunFrames(3);
  EXPECT_EQ(Journal().back(), "line 甲 | 甲: 第二句。") << "the second line still waits";
  View().Continue();
  View().Continue();  // twice: the second is ignored
  RunFrames(1);
  ASSERT_EQ(Journal().back(), "options 是 / 否");

  ExpectLog(LogType::Error, "Assets/Dialogue/test.dlg:4: option 2 was picked of 2; ignored");
  ExpectLog(LogType::Error, "Assets/Dialogue/test.dlg:4: option -1 was picked of 2; ignored");
  View().Choose(2);
  View().Choose(-1);
  RunFrames(2);
  EXPECT_EQ(Journal().back(), "options 是 / 否") << "an index out of range does not answer";
  // The first valid pick wins. If the later Choose(0) counted, the empty body of the first option
  // would lead straight to the last line, not to this option's question.
  View().Choose(1);
  View().Choose(0);  // a second pick
  RunFrames(1);
  EXPECT_EQ(Journal().back(), "line 乙 | 乙: 为何？");
  View().Continue();
  RunFrames(1);
  View().Continue();
  RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"started", "line 甲 | 甲: 第一句。", "line 甲 | 甲: 第二句。", "options 是 / 否",
                                "line 乙 | 乙: 为何？", "line 甲 | 甲: 完。", "complete"}));
  // Answers that arrive after the end must find nothing to resume; completed stays at 1.
  first();
  View().Continue();  // after the end
  EXPECT_EQ(completed, 1);
}

// Each script ends with a @block that must not run, which shows that the ending cut the script
// off. Whatever the cause, completed must fire exactly once.
TEST_F(DialogueRunner, EveryWayOutCompletesOnce) {
  const struct {
    const char* name;
    const char* script;
    // What ends the dialogue from outside, run after the first frame; null where the script ends
    // it by itself.
    std::function<void(DialogueRunner&)> then;
    const char* log;  // an expected error line, or ""
  } cases[] = {
      {"a command throws", "@node N\n@explode\n@block\n", nullptr,
       "Assets/Dialogue/test.dlg:2: @explode failed: the forge is cold; the dialogue ends"},
      {"a waiting command throws a frame later", "@node N\n@explode_later\n@block\n", nullptr,
       "Assets/Dialogue/test.dlg:2: @explode_later failed: the kiln cracked; the dialogue ends"},
      {"a command stops it", "@node N\n@end_talk\n@block\n", nullptr, ""},
      {"it is stopped while a screen is open", "@node N\n@open_map 2\n@block\n",
       [](DialogueRunner& t) { t.Runner().Stop(); }, ""},
      {"the runner is destroyed while a line waits", "@node N\n甲: 等着。\n@block\n",
       [](DialogueRunner& t) { t.Runner().Destroy(); }, ""},
      {"the presenter goes while a line waits", "@node N\n甲: 等着。\n@block\n",
       [](DialogueRunner& t) { t.View().Destroy(); },
       "Assets/Dialogue/test.dlg:2: the dialogue presenter is gone; the dialogue ends"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework calls SetUp once for the whole test, so each case calls it again for a
    // new world. The check that completed is 1 relies on the count starting over here.
    SetUp();
    Load(c.script);
    if (*c.log) ExpectLog(LogType::Error, c.log);
    ASSERT_TRUE(Runner().StartDialogue("N"));
    RunFrames(1);
    if (c.then) c.then(*this);
    RunFrames(3);
    EXPECT_EQ(completed, 1);
    // The case's name matters here: the one that contains "presenter" skips the journal checks, as
    // its presenter is gone before the end. Renaming a case can change what is checked.
    if (c.then == nullptr || std::string(c.name).find("presenter") == std::string::npos) {
      EXPECT_EQ(Journal().back(), "complete");
      EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "@block"), 0) << "nothing runs after the end";
    }
    // A screen that closes after the end must not wake the script or complete it a second time.
    CloseScreen();
    RunFrames(2);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(DialogueRunner, AJumpCycleIsCutAfterTenThousandStatements) {
  Load("@node Loop.A\n@jump Loop.B\n@node Loop.B\n@jump Loop.A\n");
  ExpectLog(
      LogType::Error,
      "Assets/Dialogue/test.dlg:2: more than 10000 statements without a wait (a @jump cycle?); the dialogue ends");
  ASSERT_TRUE(Runner().StartDialogue("Loop.A"));
  EXPECT_FALSE(Runner().IsDialogueRunning());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Journal(), (Strings{"started", "complete"}));
}

// The limit counts statements since the last wait, not over the whole dialogue. Each round runs
// one line and one jump, so 6000 rounds pass 10,000 in total but never come near it between waits.
TEST_F(DialogueRunner, ALongTalkSpreadOverFramesIsNoCycle) {
  Load("@node Chat\n甲: 又一句。\n@jump Chat\n");
  ASSERT_TRUE(Runner().StartDialogue("Chat"));
  for (int i = 0; i < 6000; ++i) {
    View().Continue();
    RunFrames(1);
  }
  EXPECT_TRUE(Runner().IsDialogueRunning()) << "12,000 statements, but a wait every two";
  Runner().Stop();
}

// A refused start must leave no trace: no signal, no journal entry, and a dialogue already running
// goes on undisturbed.
TEST_F(DialogueRunner, StartingNeedsAKnownNodeAndAnIdleRunner) {
  Load(R"(@node Gate
门吏: 站住。
)");
  ExpectLog(LogType::Error, "dialogue node \"Gate.Back\" does not exist; nothing starts");
  EXPECT_FALSE(Runner().StartDialogue("Gate.Back"));
  // Node names are case-sensitive, so "gate" does not find "Gate".
  EXPECT_FALSE(Runner().StartDialogue("gate"));
  ExpectLog(LogType::Error, "dialogue node \"gate\" does not exist");
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(started, 0);

  ASSERT_TRUE(Runner().StartDialogue("Gate"));
  EXPECT_FALSE(Runner().StartDialogue("Gate")) << "one dialogue at a time";
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Journal(), (Strings{"started", "line 门吏 | 门吏: 站住。"}));
  View().Continue();
  RunFrames(1);
  EXPECT_TRUE(Runner().StartDialogue("Gate")) << "a completed runner starts again";
}

// The signals enclose the presenter's own calls: the started signal comes before the presenter
// hears of the start, and the completed signal after it has been told of the end.
TEST_F(DialogueRunner, StartedComesBeforeTheFirstStatementAndCompletedAfterTheLast) {
  Load(R"(@node Name
{$nickname}: 我回来了。
)");
  // The game writes $nickname when the dialogue starts, and the first line reads it.
  Runner().started.AddListener([&] {
    Journal().push_back("signal started");
    Variables().Set("$nickname", "阿九");
  });
  Runner().completed.AddListener([&] { Journal().push_back("signal completed"); });
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Name"));
  EXPECT_EQ(Journal(),
            (Strings{"signal started", "started", "line 阿九 | 阿九: 我回来了。", "complete", "signal completed"}));
}

// The second dialogue starts from within the first one's StartDialogue call. Since lines are
// continued at once, both have ended when the outer call returns.
TEST_F(DialogueRunner, ACompletedListenerMayStartTheNextDialogue) {
  Load("@node First\n甲: 一。\n@node Second\n乙: 二。\n");
  bool chained = false;
  Runner().completed.AddListener([&] {
    // The listener also fires for the second dialogue. Without this guard it would start "Second"
    // again without end, and the flag is set before StartDialogue because that call completes
    // before it returns.
    if (chained) return;
    chained = true;
    EXPECT_TRUE(Runner().StartDialogue("Second"));
  });
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("First"));
  EXPECT_TRUE(chained);
  EXPECT_EQ(Journal(),
            (Strings{"started", "line 甲 | 甲: 一。", "complete", "started", "line 乙 | 乙: 二。", "complete"}));
  EXPECT_EQ(completed, 2);
  EXPECT_FALSE(Runner().IsDialogueRunning());
}

TEST_F(DialogueRunner, ARunnerKeptAcrossLoadsGoesOnInTheNextScene) {
  Load("@node Road\n车夫: 上车。\n@open_map 7\n车夫: 到了。\n");
  // Without this the load would destroy the runner's entity together with the old scene, and the
  // waiting command would have nothing to return to.
  Runner().GetEntity().KeepAcrossLoads();
  ASSERT_TRUE(Runner().StartDialogue("Road"));
  View().Continue();
  RunFrames(1);
  ASSERT_EQ(Journal().back(), "@open_map 7");
  World().LoadScene("Assets/Scenes/Forest.scene", [](Engine::Scene&) {});
  // These frames let the load happen while the command still waits; the screen is closed only
  // afterwards, in the new scene.
  RunFrames(2);
  CloseScreen();
  RunFrames(1);
  EXPECT_EQ(Journal().back(), "line 车夫 | 车夫: 到了。");
  EXPECT_TRUE(Runner().IsDialogueRunning());
  View().Continue();
  RunFrames(1);
  EXPECT_EQ(completed, 1);
}

// A double converts to int only if it is whole and in range: 2.5 is not whole, and 3000000000
// exceeds the largest 32-bit int, 2147483647. The skipped @open_map does not wait either, so
// @block is reached in the same call.
TEST_F(DialogueRunner, RunTimeValuesThatDoNotConvertSkipTheCommand) {
  Load(R"(@node Map
@open_map {$anchor_id}
@get_coins {$need_coins}
@block
)");
  Variables().Set("$coins", 0);
  Variables().Set("$anchor_id", 2.5);
  Variables().Set("$need_coins", 3000000000.0);
  ExpectLog(LogType::Error,
            "Assets/Dialogue/test.dlg:2: argument 1 of @open_map: 2.5 is not an int; the command is skipped");
  ExpectLog(LogType::Error,
            "Assets/Dialogue/test.dlg:3: argument 1 of @get_coins: 3000000000 is not an int; the command is skipped");
  ASSERT_TRUE(Runner().StartDialogue("Map"));
  EXPECT_EQ(Journal(), (Strings{"started", "@block", "complete"}));
}

TEST_F(DialogueRunner, AVariableReadBeforeItWasSetReadsAsItsDefault) {
  Load(R"(@node Unset
@if $is_unlock
    甲: 不会。
甲: 有{$coins}文，名叫「{$nickname}」。
)");
  ExpectLog(LogType::Error, "Assets/Dialogue/test.dlg:2: $is_unlock was read before it was set; it reads as false");
  ExpectLog(LogType::Error, "Assets/Dialogue/test.dlg:4: $coins was read before it was set; it reads as 0");
  ExpectLog(LogType::Error, "Assets/Dialogue/test.dlg:4: $nickname was read before it was set; it reads as \"\"");
  View().continueAtOnce = true;
  ASSERT_TRUE(Runner().StartDialogue("Unset"));
  EXPECT_EQ(View().lines.at(0).text, "甲: 有0文，名叫「」。");
}

}  // namespace

namespace {

TEST_F(DialogueRunner, AScenePlacesTheRunnerByItsName) {
  // The types must be registered before the lookup below can find the name.
  Engine::Dialogue::RegisterDialogueTypes();
  const Engine::TypeInfo* type = Engine::TypeCatalogue::Get().FindByName("Runner");
  ASSERT_NE(type, nullptr);
  Engine::Component& made = World().CreateEntity("Talk").AddComponent(*type);
  // Creating by type information yields only the base class, so the cast checks that the right
  // type was really built.
  EXPECT_NE(dynamic_cast<Engine::Dialogue::Runner*>(&made), nullptr);
}

}  // namespace
