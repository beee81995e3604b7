/*
 * Feeds InputScript good and bad scripts and checks what it accepts, what it refuses and the
 * message it gives. A script is parsed completely when it is constructed or played, so errors
 * surface there as std::invalid_argument, with the script's name and the number of the offending
 * line. The limits on times, durations and event counts keep a short text from growing into
 * unbounded work.
 */
#include "engine/ui/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(InputScripts, ALineThatCannotBeReadIsRefusedWithItsNumber) {
  struct Case {
    const char* script;
    const char* says;
  };
  // Numbers can fail in two ways. 3e38 still fits a float, so it is read and then refused by the
  // range check; 1e39 does not fit, so it is refused as not being a number at all.
  const Case cases[] = {
      {"tap 1 2", "demo:1: a line begins with its time"},
      {"-1 tap 1 2", "demo:1: a line begins with its time"},
      {"# fine\n0.5", "demo:2: a command follows the time"},
      {"0.5 tap 540", "demo:1: 'tap' takes 2 numbers"},
      {"\n\n0.5 drag 1 2 3 4", "demo:3: 'drag' takes 5 numbers"},
      {"0.5 hold 1 2", "demo:1: 'hold' takes 3 numbers"},
      {"0.5 swipe 1 2", "demo:1: unknown command 'swipe'"},
      {"0.5 key escape", "demo:1: a key is 'backspace' or 'return'"},
      // Hostile scripts end at once with their line, in bounded time and memory.
      {"0.1 type \x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80"
       "\x80\x80\x80\x80\x80\x80\x80",
       "demo:1: a line is UTF-8 text"},
      {"0 type ok\n0.2 compose \xE5\xA2", "demo:2: a line is UTF-8 text"},
      {"0 type \xC0\xAF", "demo:1: a line is UTF-8 text"},
      {"0 type \xED\xA0\x80", "demo:1: a line is UTF-8 text"},
      {"0 drag 540 1100 540 500 100000", "demo:1: 'drag' lasts from 0 to 60 seconds"},
      {"0 drag 540 1100 540 500 1e7", "demo:1: 'drag' lasts from 0 to 60 seconds"},
      {"0 hold 540 960 3e38", "demo:1: 'hold' lasts from 0 to 60 seconds"},
      {"0 hold 540 960 -1", "demo:1: 'hold' lasts from 0 to 60 seconds"},
      {"0 drag 1 1 2 2 1e39", "demo:1: 'drag' takes 5 numbers"},
      {"3e38 tap 1 2", "demo:1: a time is at most 3600 seconds"},
      {"1e400 tap 1 2", "demo:1: a line begins with its time"},
      {"nan tap 1 2", "demo:1: a line begins with its time"},
      {"0 tap nan 2", "demo:1: 'tap' takes 2 numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Engine::InputScript script(c.script, "demo");
      // Reached only if the constructor accepted the script, which is a failure for every case in
      // the table.
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(InputScripts, AScriptOfTooManyEventsIsRefusedAtTheLineThatPassesTheLimit) {
  // Each drag of 60 s makes 3,602 events: the 28th passes 100,000.
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += std::to_string(i * 61) + " drag 100 100 900 900 60\n";
  try {
    Engine::InputScript script(lines, "demo");
    ADD_FAILURE() << "read";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("demo:28: the script makes more than 100000 events"), std::string::npos)
        << e.what();
  }
  Engine::InputScript script;
  // 1647 is 27 * 61, the start of the 28th drag, so this text holds the 27 drags that still fit.
  // Playing it again on the same script throws, because events already queued count towards the
  // limit.
  script.Play(lines.substr(0, lines.find("1647 drag")), "demo");
  EXPECT_THROW(script.Play(lines.substr(0, lines.find("1647 drag")), "demo"), std::invalid_argument);
}

TEST(InputScripts, OnlyARegularFileIsReadAsAScript) {
  EXPECT_THROW(Engine::InputScript::ReadFile("/no/such/script.input"), std::invalid_argument);
  EXPECT_THROW(Engine::InputScript::ReadFile(std::filesystem::temp_directory_path()), std::invalid_argument);
  // A device such as this one never reaches an end, so the kind of file has to be checked before
  // its content is read.
  EXPECT_THROW(Engine::InputScript::ReadFile("/dev/zero"), std::invalid_argument);
}

TEST(InputScripts, LinesOfAnyOrderPlayInTimeOrder) {
  Engine::InputScript script("2 type 后\n# a comment\n\n1 tap 10 20 # trailing words are a comment\n0 type 先", "demo");
  EXPECT_FALSE(script.Done());
  // The length comes from the latest time, 2, although that line is written first. The blank line
  // and the comments add nothing.
  EXPECT_DOUBLE_EQ(script.Length(), 2);
}

}  // namespace
