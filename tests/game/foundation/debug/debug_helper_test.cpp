// The developer's logging kit: its switch, the history, commands and the on-screen console.
#include "game/foundation/debug/debug_helper.h"

#include <gtest/gtest.h>

#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/debug/debug_on_screen_console.h"
#include "game/foundation/debug/ui_rect_extensions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_fixture.h"

namespace {

using Tools::Debug::DebugHelper;
using Tools::Debug::DebugLogEvent;
using Tools::Debug::DebugLogItem;

/// A phone of the test's own, whose preference store the switch reads.
class DebugTools : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RegisterAllTypes();
  }
  // Puts the device's data under the temporary folder, so preferences saved by one test, such as
  // the logging key, do not reach another test or the developer's own settings.
  void ConfigureWorld(Engine::WorldOptions& options) override {
    Engine::DesktopDeviceOptions device;
    device.dataFolder = folder / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(std::move(device));
  }
  Engine::PreferenceStore& Preferences() { return World().GetDevice().Preferences(); }
  /// The commands' answers in the history, oldest first.
  std::vector<std::string> Answers() {
    std::vector<std::string> texts;
    for (const DebugLogItem& item : DebugHelper::LogHistory()) texts.push_back(item.Message);
    return texts;
  }

  Testing::TempFolder folder;
};

TEST_F(DebugTools, TheSwitchIsOnWithoutTheKey) {
  // With no key saved and no production environment set, logging is on by default.
  EXPECT_TRUE(DebugHelper::DebugLogsEnabled());
  DebugHelper::DebugLogTime("the wolves wake", "");
  ASSERT_EQ(DebugHelper::LogHistory().size(), 1u);
  EXPECT_EQ(DebugHelper::LogHistory()[0].Color, "#00FFFF") << "an empty colour becomes cyan";
  // The line is labelled with the calling class. GoogleTest builds that name from the fixture, the
  // test and "_Test", so renaming this test means changing the text here.
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Log, "DebugTools_TheSwitchIsOnWithoutTheKey_Test : "));
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Log, "<color=#00FFFF>the wolves wake</color>"));
}

TEST_F(DebugTools, TheKeySetTo0SwitchesItOffAndNothingIsRecorded) {
  // The key has to be written before the first question to the switch, because that first answer
  // is kept. Writing 1 later therefore changes nothing, and only SetDebugLogsEnabled turns logging
  // on again during the run.
  Preferences().SetInt(DebugHelper::kLogsEnabledKey, 0);
  EXPECT_FALSE(DebugHelper::DebugLogsEnabled());
  DebugHelper::DebugLogTime("unseen", "#FFFFFF");
  EXPECT_TRUE(DebugHelper::LogHistory().empty());
  Preferences().SetInt(DebugHelper::kLogsEnabledKey, 1);
  EXPECT_FALSE(DebugHelper::DebugLogsEnabled()) << "read once for the run";
  DebugHelper::SetDebugLogsEnabled(true);
  EXPECT_TRUE(DebugHelper::DebugLogsEnabled());
  EXPECT_FALSE(Preferences().GetInt(DebugHelper::kLogsEnabledKey) == 0) << "nothing saved";
}

TEST_F(DebugTools, AProductionBuildKeepsItOffWithoutTheKey) {
  auto& settings = World().CreateEntity("Managers").AddComponent<Zorvek::Runtime::Managers::SettingsManager>();
  // Set before the switch is first asked, since the environment is taken into account only when
  // that first answer is worked out.
  settings.SetRuntimeEnv(Zorvek::Runtime::Managers::RuntimeEnv::Production);
  EXPECT_FALSE(DebugHelper::DebugLogsEnabled());
}

TEST_F(DebugTools, TheHistoryKeepsAtMost257Items) {
  int heard = 0;
  DebugLogEvent::Register([&](const DebugLogItem&) { ++heard; });
  // 300 messages go in, numbered 0 to 299, and 257 stay. The oldest 300 - 257 = 43 are dropped, so
  // the history now begins with "43".
  for (int i = 0; i < 300; ++i) DebugHelper::LogDebugToConsole(std::to_string(i), "", 3, false);
  ASSERT_EQ(DebugHelper::LogHistory().size(), 257u);
  EXPECT_EQ(DebugHelper::LogHistory().front().Message, "43");
  EXPECT_EQ(DebugHelper::LogHistory().back().Message, "299");
  EXPECT_EQ(heard, 300);
  DebugHelper::DebugLogClear();
  EXPECT_TRUE(DebugHelper::LogHistory().empty());
  // 300 messages and one clear make 301 calls, so a listener also hears about the clear and can
  // empty its own view.
  EXPECT_EQ(heard, 301) << "the clear tells the listeners too";
}

TEST_F(DebugTools, AnUncolouredItemTakesTheColourOfTheOneBefore) {
  // Three frames of a sixtieth of a second make the 00:00.050 seen in both lines.
  RunFrames(3);
  DebugHelper::LogDebugToConsole("red", "#ff0000", 3, true);
  // An empty colour is settled when the history is written out, by carrying on the red of the line
  // before. DebugLogTime differs: it turns an empty colour into cyan.
  DebugHelper::LogDebugToConsole("still red", "", 3, false);
  EXPECT_EQ(DebugHelper::LogHistoryText(),
            "<color=#82d3f9>[3]</color> <color=#f9a682>[00:00.050]</color> <color=#ff0000>red</color>\n"
            "<color=#f9a682>[00:00.050]</color> <color=#ff0000>still red</color>\n");
}

TEST_F(DebugTools, CommandsAnswerByName) {
  std::vector<std::string> given;
  int plain = 0;
  // A command holds its name, an action without arguments, an action with them, and the least
  // number of arguments. The action gets the command word as well, so "coins 100 jade" arrives as
  // three parts but counts as two arguments, which just meets the minimum; "coins 100" has one and
  // is refused.
  DebugHelper::AddCommand({"Coins", nullptr, [&](const std::vector<std::string>& parts) { given = parts; }, 2});
  DebugHelper::AddCommand({"Heal", [&] { ++plain; }, nullptr, 0});
  // The order matters, because the colours are checked by position afterwards. A line of blanks is
  // answered as an empty command, while a truly empty line gives an empty answer. Names are
  // matched whatever the case of their first letter, and a command that runs answers with the line
  // as typed.
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"   ", "Empty command"},
      {"foo", "Command Foo not found."},
      {"coins 100", "A version of command Coins needs at least 2 arguments."},
      {"coins", "A version of command Coins without arguments could not be found."},
      {"heal 5", "A version of command Heal with arguments could not be found. Maybe try without arguments."},
      {"coins 100 jade", "coins 100 jade"},
      {"heal", "heal"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    DebugHelper::DebugLogCommand(c.line);
    EXPECT_EQ(Answers().back(), c.answer);
  }
  EXPECT_EQ(given, (std::vector<std::string>{"coins", "100", "jade"}));
  EXPECT_EQ(plain, 1);
  // Each line adds one item to the history: item 5 is "coins 100 jade", which ran, and item 1 is
  // "foo", which was not found. Success and failure have different colours.
  EXPECT_EQ(DebugHelper::LogHistory()[5].Color, "#FFC400");
  EXPECT_EQ(DebugHelper::LogHistory()[1].Color, "#ff2a00");
}

TEST_F(DebugTools, TheConsoleShowsOnlyThisFramesMessages) {
  UseUi();
  UseAssets();
  DebugHelper::DebugOnScreen("speed", "4.5", 30);
  // The value contains a tag-like text on purpose. Its "<" is written as "&lt;", so the label
  // shows it and does not read it as markup.
  DebugHelper::DebugOnScreen("state", "<idle>", 30);
  auto* console = DebugHelper::Console();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->MessageCount(), 2);
  EXPECT_EQ(console->ConsoleText->GetText(),
            "SPEED <color=#FFC400><size=40>4.5</size></color>\nSTATE <color=#FFC400><size=40>&lt;idle></size></color>");
  // Hides the fixture's temporary folder of the same name. The picture goes beside the baked
  // assets instead, where it can still be looked at after the run.
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  DrawFrame().SavePng(folder / "debug_console.png");
  RunFrames(1);
  // The first message of a new frame clears those of the frame before, so the count is 1 and not
  // 3.
  DebugHelper::DebugOnScreen("speed", "5", 30);
  EXPECT_EQ(console->MessageCount(), 1);
  RunFrames(1);
  EXPECT_TRUE(console->GetEntity().ActiveSelf()) << "sent in that frame";
  RunFrames(1);
  EXPECT_FALSE(console->GetEntity().ActiveSelf()) << "a frame without a message hides it";
  console->Toggle();
  // While folded, a message still brings the console back into view but is not added. The count of
  // 1 is the "speed" message from before.
  DebugHelper::DebugOnScreen("folded");
  EXPECT_TRUE(console->GetEntity().ActiveSelf());
  EXPECT_EQ(console->MessageCount(), 1) << "a folded console takes no message";
}

TEST_F(DebugTools, EdgesOfARectangleAreOffsetsFromItsAnchors) {
  UseUi();
  auto& rect = AddCanvas().GetEntity().CreateChild("Pane").AddComponent<Engine::RectTransform>();
  // Anchors at the parent's corners and a sizeDelta of 0 make the pane fill its parent, so each
  // offset starts at 0.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  // Each setter takes a distance inwards from its edge. For top and right, inwards is the negative
  // direction, so 10 and 20 become -10 and -20, while left and bottom keep their sign. All four
  // are checked at the end, which shows that no setter disturbs another edge.
  Tools::Debug::UIRectExtensions::SetTop(rect, 10);
  Tools::Debug::UIRectExtensions::SetRight(rect, 20);
  Tools::Debug::UIRectExtensions::SetLeft(rect, 5);
  Tools::Debug::UIRectExtensions::SetBottom(rect, 7);
  EXPECT_FLOAT_EQ(rect.OffsetMax().y, -10);
  EXPECT_FLOAT_EQ(rect.OffsetMax().x, -20);
  EXPECT_FLOAT_EQ(rect.OffsetMin().x, 5);
  EXPECT_FLOAT_EQ(rect.OffsetMin().y, 7);
}

TEST_F(DebugTools, SystemFactsNameTheDevice) {
  const std::string info = DebugHelper::GetSystemInfo();
  // Only the heading and the labels are compared, because the values depend on the machine. rfind
  // from position 0 that returns 0 means that the text starts with the heading.
  EXPECT_EQ(info.rfind("SYSTEM INFO\n[system info]", 0), 0u);
  EXPECT_NE(info.find("\n<color=#FFFFFF>Processor Count :</color> "), std::string::npos);
  EXPECT_NE(info.find("\n<color=#FFFFFF>DPI :</color> "), std::string::npos);
}

}  // namespace
