// The logger's lines: each operation's engine log type and exact text, and a replaced sink.
#include "framework/core/z_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Core::LogTag;
using Zorvek::Runtime::Core::ZLog;

struct LogCase {
  const char* call;
  // The call is stored and run later, so the test can count the lines just before and just after
  // it.
  std::function<void()> log;
  LogType type;
  std::string line;
};

// A typed null pointer. The literal nullptr has its own type and may choose another overload, so
// both are tried, and both must print "Null".
const char* const kNoText = nullptr;

const std::vector<LogCase>& Cases() {
  // Built once, on the first call, and returned by reference. LogTag sets a tag apart from a
  // format: ErrorFormat("{1} before {0}", "a", "b") also begins with two strings, and plain text
  // could not tell which of them is a tag. The indexes choose the arguments by position, so that
  // call gives "b before a". The Internal calls take no tag and put "Zorvek.Runtime: " in front
  // themselves.
  static const std::vector<LogCase> cases = {
      {"Info(message)", [] { ZLog::Info("[PositionManager]saved 3 points"); }, LogType::Log,
       "[PositionManager]saved 3 points"},
      {"Info(tag, message)", [] { ZLog::Info("TapTap", "login passed"); }, LogType::Log, "TapTap: login passed"},
      {"Info(number)", [] { ZLog::Info(12.5f); }, LogType::Log, "12.5"},
      {"InfoFormat(format, args)", [] { ZLog::InfoFormat("{0} coins, {1} gems", 30, 2); }, LogType::Log,
       "30 coins, 2 gems"},
      {"InfoFormat(tag, format, args)", [] { ZLog::InfoFormat(LogTag{"Shop"}, "{0} for {1}", "Sword", 120); },
       LogType::Log, "Shop: Sword for 120"},
      {"InternalInfo", [] { ZLog::InternalInfo("Loaded {0} scenes.", 2); }, LogType::Log,
       "Zorvek.Runtime: Loaded 2 scenes."},
      {"Warning(null)", [] { ZLog::Warning(nullptr); }, LogType::Warning, "Null"},
      {"Warning(null text)", [] { ZLog::Warning(kNoText); }, LogType::Warning, "Null"},
      {"Warning(tag, message)", [] { ZLog::Warning("Audio", "no clip"); }, LogType::Warning, "Audio: no clip"},
      {"WarningFormat(format, args)", [] { ZLog::WarningFormat("{0} of {1} slots", 3, 5); }, LogType::Warning,
       "3 of 5 slots"},
      {"WarningFormat(tag, format, args)", [] { ZLog::WarningFormat(LogTag{"UIManager"}, "Form {0} not found.", 3); },
       LogType::Warning, "UIManager: Form 3 not found."},
      {"InternalWarning", [] { ZLog::InternalWarning("Add audio group {0} failed.", "Music"); }, LogType::Warning,
       "Zorvek.Runtime: Add audio group Music failed."},
      {"Assert(message)", [] { ZLog::Assert("hero missing"); }, LogType::Assert, "hero missing"},
      {"Assert(tag, message)", [] { ZLog::Assert("Quest", "hero missing"); }, LogType::Assert, "Quest: hero missing"},
      {"AssertFormat(format, args)", [] { ZLog::AssertFormat("id {0}", 7); }, LogType::Assert, "id 7"},
      {"AssertFormat(tag, format, args)", [] { ZLog::AssertFormat(LogTag{"Quest"}, "id {0}", 7); }, LogType::Assert,
       "Quest: id 7"},
      {"InternalAssert", [] { ZLog::InternalAssert("State {0} is invalid.", "Idle"); }, LogType::Assert,
       "Zorvek.Runtime: State Idle is invalid."},
      {"Error(message)", [] { ZLog::Error(404); }, LogType::Error, "404"},
      {"Error(tag, message)", [] { ZLog::Error("Http", "time-out"); }, LogType::Error, "Http: time-out"},
      {"ErrorFormat(format, args)", [] { ZLog::ErrorFormat("{1} before {0}", "a", "b"); }, LogType::Error,
       "b before a"},
      {"ErrorFormat(tag, format, args)", [] { ZLog::ErrorFormat(LogTag{"Http"}, "code {0}", 500); }, LogType::Error,
       "Http: code 500"},
      {"InternalError without arguments", [] { ZLog::InternalError("Entrance procedure is invalid."); }, LogType::Error,
       "Zorvek.Runtime: Entrance procedure is invalid."},
      {"Exception(message)", [] { ZLog::Exception("bad save"); }, LogType::Exception, "bad save"},
      {"Exception(tag, message)", [] { ZLog::Exception("Settings", "bad save"); }, LogType::Exception,
       "Settings: bad save"},
      {"ExceptionFormat(format, args)", [] { ZLog::ExceptionFormat("key {0}", "quests"); }, LogType::Exception,
       "key quests"},
      {"ExceptionFormat(tag, format, args)", [] { ZLog::ExceptionFormat(LogTag{"Settings"}, "key {0}", "quests"); },
       LogType::Exception, "Settings: key quests"},
      {"InternalException", [] { ZLog::InternalException("DownloadTexture error: {0}", "404"); }, LogType::Exception,
       "Zorvek.Runtime: DownloadTexture error: 404"},
      // The tag goes in front after formatting, so braces in it stay text.
      {"a tag with braces", [] { ZLog::WarningFormat(LogTag{"{0}{1}"}, "{0} left", 2); }, LogType::Warning,
       "{0}{1}: 2 left"},
      // Text from a player is only ever an argument.
      {"braces in an argument", [] { ZLog::InfoFormat("Welcome, {0}", "{1}{0}"); }, LogType::Log, "Welcome, {1}{0}"},
  };
  return cases;
}

using Logger = Testing::WorldFixture;

TEST_F(Logger, EachOperationWritesOneLineOfItsLevel) {
  for (const LogCase& c : Cases()) {
    SCOPED_TRACE(c.call);
    // Earlier cases have already left lines in the same log, so the growth is measured and not the
    // total.
    const std::size_t before = Logs().Lines().size();
    c.log();
    // An assertion that stops the test, because the two checks below read the last line and would
    // otherwise look at an older one or at none.
    ASSERT_EQ(Logs().Lines().size(), before + 1);
    EXPECT_EQ(Logs().Lines().back().type, c.type);
    EXPECT_EQ(Logs().Lines().back().text, c.line);
    // Assert, Error and Exception lines are also announced to the fixture through ExpectLog; plain
    // and warning lines are not.
    if (c.type != LogType::Log && c.type != LogType::Warning) ExpectLog(c.type, c.line);
  }
}

TEST_F(Logger, AFormatThatDoesNotFitItsArgumentsThrowsInTheCaller) {
  // The format asks for argument 1, but just argument 0 is given. In the next call the index fits,
  // but D is no valid format for a string.
  EXPECT_THROW(ZLog::InfoFormat("{0} and {1}", 1), fmt::format_error);
  EXPECT_THROW(ZLog::WarningFormat("{0:D}", "x"), fmt::format_error);
  // The exception comes before anything reaches the engine's log, so a failed format leaves no
  // half-written line.
  EXPECT_TRUE(Logs().Lines().empty());
}

/// A sink that keeps what it is given.
class KeepingSink final : public Zorvek::Runtime::Core::ILogHelper {
 public:
  // The lines are stored as own strings, since the views passed to Log need not outlive the call.
  std::vector<std::string> lines;
  void Log(LogType, std::string_view message) override { lines.emplace_back(message); }
  // The bar replaces the default sink's ": ", which shows that tag and message arrive separately
  // and that the sink decides how to join them.
  void Log(LogType, std::string_view tag, std::string_view message) override {
    lines.push_back(std::string(tag) + "|" + std::string(message));
  }
  // The arguments arrive unformatted with their types erased, so the sink has to run the
  // formatting itself.
  void LogFormat(LogType, std::string_view format, fmt::format_args args) override {
    lines.push_back(fmt::vformat(format, args));
  }
  void LogFormat(LogType, std::string_view tag, std::string_view format, fmt::format_args args) override {
    // Only the format goes through vformat; the tag is added afterwards, so braces in it are kept
    // as text.
    lines.push_back(std::string(tag) + "|" + fmt::vformat(format, args));
  }
};

TEST_F(Logger, AReplacedSinkTakesEveryLineUntilTheDefaultIsBack) {
  auto sink = std::make_shared<KeepingSink>();
  // The sink is shared by all of ZLog's operations, so the three calls below reach it without
  // naming it. The test keeps a pointer to read the lines later.
  ZLog::SetLogHelper(sink);
  ZLog::Info("one");
  ZLog::Warning("Tag", "two");
  ZLog::InternalError("The type {0} already registered.", "EventManager");
  // The three lines come through three of the overloads: plain message, tag with message, and tag
  // with format. The last one shows that InternalError passes "Zorvek.Runtime" as a tag and not as
  // part of the format.
  EXPECT_EQ(sink->lines,
            (std::vector<std::string>{"one", "Tag|two", "Zorvek.Runtime|The type EventManager already registered."}));
  // The replacement takes the place of the default sink instead of running beside it, so the
  // engine's log stays empty.
  EXPECT_TRUE(Logs().Lines().empty());

  // Null puts the default sink back. The count of 1 below is the line "three" alone, and the old
  // sink stays at its three lines.
  ZLog::SetLogHelper(nullptr);
  ZLog::Info("three");
  // Stops the test on a wrong count, as the next line reads the first element.
  ASSERT_EQ(Logs().Lines().size(), 1u);
  EXPECT_EQ(Logs().Lines()[0].text, "three");
  EXPECT_EQ(sink->lines.size(), 3u);
}

}  // namespace
