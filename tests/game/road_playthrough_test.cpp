// The road into the game as a player takes it: the spinner, the sign-in panel, the agreement, the store
// platform's compliance kit and the town, with taps through the window's pointer events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/preference_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/audio_group.h"
#include "framework/services/audio_manager.h"
#include "framework/services/event_manager.h"
#include "framework/services/resource_manager.h"
#include "framework/services/scene_manager.h"
#include "framework/services/settings_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tap_tap_manager.h"
#include "game/progression/progression_managers.h"
#include "game/views/start_view.h"
#include "game/views/toast.h"
#include "tests/game/road_fixture.h"

namespace RoadTests {
namespace {

using Managers::GameEntry;

int AnswerLines(const Testing::LogCapture& logs) {
  return static_cast<int>(std::count_if(logs.Lines().begin(), logs.Lines().end(), [](const Testing::LogLine& line) {
    return line.type == Engine::LogType::Log && line.text.starts_with("AntiAddictionCallback: code=");
  }));
}

Components::StartView* OpenStartView() {
  auto* ui = GameEntry::UI();
  if (!ui) return nullptr;
  for (const auto& form : ui->Forms()) {
    if (auto* view = dynamic_cast<Components::StartView*>(form.Raw())) return view;
  }
  return nullptr;
}

class RoadPlaythrough : public RoadFixture {};

TEST_F(RoadPlaythrough, TheSpinnerTurnsTwoSecondsOfRealTimeThenTheSignInPanelShows) {
  Boot();
  ASSERT_TRUE(RunUntil([] { return OpenStartView() != nullptr; }));
  Components::StartView* view = OpenStartView();
  EXPECT_TRUE(view->imgLoading->ActiveSelf());
  EXPECT_FALSE(view->signInView->ActiveSelf());
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "start_spinner.png");
  // The form's own clock is real time: a stopped game does not hold the panel back.
  World().Time().SetTimeScale(0);
  RunSeconds(1.9);
  EXPECT_FALSE(view->signInView->ActiveSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(view->signInView->ActiveSelf());
  EXPECT_FALSE(view->imgLoading->ActiveSelf());
  EXPECT_FALSE(view->cbxAgreement->IsChecked());
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "start_sign_in.png");
}

TEST_F(RoadPlaythrough, FromTheStartViewThroughTheAgreementAndTheKitIntoTheTown) {
  BootToSignIn();
  Components::StartView* view = OpenStartView();
  auto& prefs = World().GetDevice().Preferences();

  // Without the agreement: the toast, and nothing else.
  Tap(kStartX, kStartY);
  ASSERT_EQ(Components::Toast::Instance()->Items().size(), 1u);
  EXPECT_EQ(Components::Toast::Instance()->Items()[0]->textTip->text, "请先阅读并同意用户协议与隐私政策");
  EXPECT_TRUE(Kit().CheckedUsers().empty());
  EXPECT_FALSE(Kit().Bootstrap().has_value());
  EXPECT_FALSE(GameEntry::Player()->IsInitialized());
  EXPECT_FALSE(prefs.HasKey("Agreement"));
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "start_toast.png");

  // Ticked: saved at once, before any start.
  Tap(kBoxX, kBoxY);
  EXPECT_TRUE(view->cbxAgreement->IsChecked());
  ASSERT_TRUE(prefs.HasKey("Agreement"));
  EXPECT_EQ(prefs.GetInt("Agreement"), 1);

  // Start: the kit checks the device and lets the player in; the town replaces the boot scene.
  Tap(kStartX, kStartY);
  ASSERT_TRUE(RunUntil(InTown, 10));
  RunUntil([] { return GameEntry::UI()->FormCount() == 0; }, 5);
  EXPECT_EQ(GameEntry::UI()->FormCount(), 0);
  EXPECT_EQ(OpenStartView(), nullptr);
  EXPECT_EQ(Kit().CheckedUsers(), std::vector<std::string>{GameEntry::Settings()->DeviceID()});
  EXPECT_EQ(Kit().EnteredGameCount(), 1);
  EXPECT_TRUE(GameEntry::Player()->IsInitialized());
  EXPECT_EQ(AnswerLines(Logs()), 1);
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Log, "AntiAddictionCallback: code=500, msg=local kit: entry allowed"));
  DrawFrame().SavePng(std::filesystem::path(::testing::TempDir()) / "town.png");

  // Every manager outlived the boot scene and still works in the town.
  ASSERT_NE(GameEntry::Settings(), nullptr);
  ASSERT_NE(GameEntry::Event(), nullptr);
  ASSERT_NE(GameEntry::Audio(), nullptr);
  EXPECT_NE(GameEntry::Audio()->GetAudioGroup("UI_Sound"), nullptr);
  ASSERT_NE(GameEntry::Scene(), nullptr);
  ASSERT_NE(GameEntry::Resource(), nullptr);
  ASSERT_NE(GameEntry::UI(), nullptr);
  ASSERT_NE(GameEntry::Configs(), nullptr);
  EXPECT_FALSE(GameEntry::Configs()->systemBasicConfig.userAgreementUrl.empty());
  ASSERT_NE(GameEntry::Player(), nullptr);
  ASSERT_NE(GameEntry::Dialogue(), nullptr);
  ASSERT_NE(GameEntry::Quest(), nullptr);
  ASSERT_NE(GameEntry::Position(), nullptr);
  ASSERT_NE(GameEntry::TapTap(), nullptr);
  GameEntry::Settings()->Set<int>("town-visits", 3);
  EXPECT_EQ(GameEntry::Settings()->Get<int>("town-visits", 0), 3);
  GameEntry::UI()->OpenForm("Assets/Arts/Components/Dialog/UniversalDialog.prefab");
  EXPECT_TRUE(RunUntil([] { return GameEntry::UI()->FormCount() == 1; }));
  GameEntry::UI()->ClearForms();
  Components::Toast::Add("已入城");
  EXPECT_FALSE(Components::Toast::Instance()->Items().empty());
  EXPECT_EQ(GameEntry::Quest()->InitializeCount(), 1);

  // A second passing answer later in play is logged and does not pull the player back to town.
  Engine::Scene* town = GameEntry::Scene()->CurrentScene().Raw();
  Kit().AnswerNow({Engine::ComplianceAnswer::kEnterGame, "local kit: entry allowed"});
  RunSeconds(1);
  EXPECT_EQ(AnswerLines(Logs()), 2);
  EXPECT_EQ(GameEntry::EnterGameCount(), 1);
  EXPECT_EQ(GameEntry::Scene()->CurrentScene().Raw(), town);
  EXPECT_EQ(Kit().EnteredGameCount(), 2);
}

TEST_F(RoadPlaythrough, AnAnswerOtherThanPassLeavesThePlayerOnTheStartViewWithTheButtonLiveAgain) {
  BootToSignIn();
  Tap(kBoxX, kBoxY);
  Kit().ScriptAnswers({{1030, "未成年人当前时段不可游戏"}});
  Tap(kStartX, kStartY);
  RunSeconds(1);
  EXPECT_EQ(AnswerLines(Logs()), 1);
  EXPECT_TRUE(Logs().Contains(Engine::LogType::Log, "AntiAddictionCallback: code=1030, msg=未成年人当前时段不可游戏"));
  EXPECT_NE(OpenStartView(), nullptr);
  EXPECT_FALSE(InTown());
  EXPECT_EQ(GameEntry::EnterGameCount(), 0);
  EXPECT_EQ(Kit().EnteredGameCount(), 0);

  // The button is live again; the next check passes.
  Tap(kStartX, kStartY);
  EXPECT_TRUE(RunUntil(InTown, 10));
  EXPECT_EQ(Kit().CheckedUsers().size(), 2u);
}

TEST_F(RoadPlaythrough, PressesWhileTheKitIsCheckingAreIgnored) {
  BootToSignIn();
  Tap(kBoxX, kBoxY);
  Components::StartView* view = OpenStartView();
  // Both in one frame: the kit's answer can only come in the next.
  view->btnStart->Click();
  view->btnStart->Click();
  EXPECT_EQ(Kit().CheckedUsers().size(), 1u);
  EXPECT_TRUE(RunUntil(InTown, 10));
  EXPECT_EQ(AnswerLines(Logs()), 1);
}

TEST_F(RoadPlaythrough, TheAgreementTickedInAnEarlierRunIsShownTickedAndUntickingDeletesIt) {
  World().GetDevice().Preferences().SetInt("Agreement", 1);
  BootToSignIn();
  Components::StartView* view = OpenStartView();
  EXPECT_TRUE(view->cbxAgreement->IsChecked());
  Tap(kBoxX, kBoxY);
  EXPECT_FALSE(view->cbxAgreement->IsChecked());
  EXPECT_FALSE(World().GetDevice().Preferences().HasKey("Agreement"));
}

TEST_F(RoadPlaythrough, TheTwoPagesOpenAsShippedFiles) {
  BootToSignIn();
  Components::StartView* view = OpenStartView();
  view->btnAgreement->Click();
  view->btnPrivacy->Click();
  ASSERT_EQ(Device().opened.size(), 2u);
  for (const std::string& url : Device().opened) {
    ASSERT_TRUE(url.starts_with("file://")) << url;
    EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << url;
  }
  EXPECT_TRUE(Device().opened[0].ends_with("UserAgreement.html"));
  EXPECT_TRUE(Device().opened[1].ends_with("PrivacyPolicy.html"));
}

TEST_F(RoadPlaythrough, WithTheQuestManagerMissingStartUpStopsWithItsErrorAndNoFormOpens) {
  World().GetDevice().Preferences().SetInt("AUDIO_MUSIC_MUTED", 1);
  Boot();
  // Gone before the entry starts: the registry hands out no destroyed manager.
  auto quest = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Managers::QuestManager>();
  ASSERT_TRUE(quest);
  quest->Destroy();
  ExpectLog(Engine::LogType::Exception, "GameEntry depends on QuestManager");
  RunSeconds(3);
  EXPECT_EQ(GameEntry::Quest(), nullptr);
  // The steps before it ran: the groups are built and the saved mute is on the music.
  ASSERT_NE(GameEntry::Audio(), nullptr);
  ASSERT_NE(GameEntry::Audio()->GetAudioGroup("Music"), nullptr);
  EXPECT_TRUE(GameEntry::Audio()->GetAudioGroup("Music")->Mute());
  EXPECT_FALSE(GameEntry::Audio()->GetAudioGroup("Sound")->Mute());
  ASSERT_NE(GameEntry::UI(), nullptr);
  EXPECT_EQ(GameEntry::UI()->FormCount(), 0);
  EXPECT_EQ(OpenStartView(), nullptr);
}

}  // namespace
}  // namespace RoadTests
