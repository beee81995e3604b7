#include "engine/ui/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScripts, ALineThatCannotBeReadIsRefusedWithItsNumber) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"tap 1 2", "demo:1: a line begins with its time"},
      {"-1 tap 1 2", "demo:1: a line begins with its time"},
      {"# fine\n0.5", "demo:2: a command follows the time"},
      {"0.5 tap 540", "demo:1: 'tap' takes 2 numbers"},
      {"\n\n0.5 drag 1 2 3 4", "demo:3: 'drag' takes 5 numbers"},
      {"0.5 hold 1 2", "demo:1: 'hold' takes 3 numbers"},
      {"0.5 swipe 1 2", "demo:1: unknown command 'swipe'"},
      {"0.5 key escape", "demo:1: a key is 'backspace' or 'return'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      Engine::InputScript script(c.script, "demo");
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(InputScripts, LinesOfAnyOrderPlayInTimeOrder) {
  Engine::InputScript script("2 type 后\n# a comment\n\n1 tap 10 20 # trailing words are a comment\n0 type 先", "demo");
  EXPECT_FALSE(script.Done());
  EXPECT_DOUBLE_EQ(script.Length(), 2);
  EXPECT_THROW(Engine::InputScript::ReadFile("/no/such/script.input"), std::invalid_argument);
}

}  // namespace
