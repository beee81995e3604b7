// The store-platform bridge over the local compliance kit: what it hands the kit, the test environment,
// and what each answer does.
#include "game/foundation/tap_tap_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "framework/services/settings_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "tests/game/road_fixture.h"

namespace RoadTests {
namespace {

using Managers::GameEntry;
using Zorvek::Runtime::Managers::RuntimeEnv;

// Each test starts with the boot scene loaded and one form open, and calls Initialize itself with
// the callback it wants.
class TapTapBridge : public RoadFixture {
 protected:
  void SetUp() override {
    RoadFixture::SetUp();
    Boot();
    // The entry's services come up over some frames, so the bridge is fetched after the first form
    // is there.
    ASSERT_TRUE(RunUntil([] { return GameEntry::UI() && GameEntry::UI()->FormCount() == 1; }));
    tapTap = GameEntry::TapTap();
    ASSERT_NE(tapTap, nullptr);
  }
  int LinesStartingWith(std::string_view start) const {
    // The cast is needed to call Logs() from a const method; the lines are just read.
    auto& lines = const_cast<TapTapBridge*>(this)->Logs().Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Testing::LogLine& l) { return l.text.starts_with(start); }));
  }
  Managers::TapTapManager* tapTap = nullptr;
};

TEST_F(TapTapBridge, TheKitRunsInItsTestEnvironmentOnlyForDevelopment) {
  // Production comes twice to show that a later Initialize turns the test environment off again,
  // not just on.
  for (RuntimeEnv env : {RuntimeEnv::Production, RuntimeEnv::Development, RuntimeEnv::Production}) {
    GameEntry::Settings()->SetRuntimeEnv(env);
    tapTap->Initialize({});
    EXPECT_EQ(Kit().InTestEnvironment(), env == RuntimeEnv::Development);
  }
}

TEST_F(TapTapBridge, TheBootstrapAndTheKitGetTheGamesOptionsAndTheCredentialsAreNeverLogged) {
  tapTap->clientId = "cid-7f3a";
  tapTap->clientToken = "tok-91bb";
  tapTap->serverUrl = "https://store.example/sdk";
  tapTap->Initialize({});
  ASSERT_TRUE(Kit().Bootstrap().has_value());
  const auto& boot = *Kit().Bootstrap();
  EXPECT_EQ(boot.credentials.clientId, "cid-7f3a");
  EXPECT_EQ(boot.credentials.clientToken, "tok-91bb");
  EXPECT_EQ(boot.credentials.serverUrl, "https://store.example/sdk");
  EXPECT_EQ(boot.region, Engine::StoreRegion::China);
  EXPECT_FALSE(boot.complianceShowSwitchAccount);
  EXPECT_TRUE(boot.complianceUseStoreSignIn);
  ASSERT_TRUE(Kit().Compliance().has_value());
  const auto& kit = *Kit().Compliance();
  EXPECT_EQ(kit.gameId, "cid-7f3a");
  // The two option sets differ on purpose in this check: the bootstrap asks for the store's
  // sign-in, the compliance kit does not.
  EXPECT_FALSE(kit.useStoreSignIn);
  EXPECT_FALSE(kit.showSwitchAccount);
  EXPECT_EQ(kit.region, Engine::StoreRegion::China);
  // Runs a whole check as well, so the lines its answer logs are searched along with those of
  // Initialize.
  tapTap->StartupWithTapTap("device-1");
  RunFrames(2);
  for (const auto& line : Logs().Lines()) {
    // The host alone is searched for, so a line that holds a part of the server's address fails
    // too.
    for (const char* secret : {"cid-7f3a", "tok-91bb", "store.example"}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
}

TEST_F(TapTapBridge, EachAnswerGivesOneInfoLineAfterThePassHandling) {
  int passes = 0;
  tapTap->Initialize([&] {
    ++passes;
    // Leaves a mark in the same log as the answers, so the order of the two can be compared below.
    Engine::Log::Info("passed");
  });
  // The answers are used up in order, one for each check: 1050 for the first start, 500 for the
  // second.
  Kit().ScriptAnswers({{1050, "时长已用完"}, {500, "允许进入"}});
  tapTap->StartupWithTapTap("u1");
  RunFrames(2);
  EXPECT_EQ(passes, 0);
  // A refusal must end the check too, or the second start would be ignored as a press during a
  // check.
  EXPECT_FALSE(tapTap->IsChecking());
  tapTap->StartupWithTapTap("u1");
  EXPECT_TRUE(tapTap->IsChecking());
  RunFrames(2);
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Kit().EnteredGameCount(), 1);
  std::vector<std::string> tail;
  for (const auto& line : Logs().Lines()) {
    if (line.text == "passed" || line.text.starts_with("AntiAddictionCallback")) tail.push_back(line.text);
  }
  // The refusal gives its line alone; the pass runs the callback first and logs its answer after
  // it.
  EXPECT_EQ(tail, (std::vector<std::string>{"AntiAddictionCallback: code=1050, msg=时长已用完", "passed",
                                            "AntiAddictionCallback: code=500, msg=允许进入"}));
}

TEST_F(TapTapBridge, WithoutACallbackAPassStillTellsTheKitAndIsLogged) {
  tapTap->Initialize({});
  tapTap->StartupWithTapTap("u2");
  RunFrames(2);
  EXPECT_EQ(Kit().EnteredGameCount(), 1);
  EXPECT_EQ(LinesStartingWith("AntiAddictionCallback: code=500"), 1);
  // With no callback the pass reaches the kit, but nothing takes the player into the game.
  EXPECT_EQ(GameEntry::EnterGameCount(), 0);
}

}  // namespace
}  // namespace RoadTests
