/*
 * Drives a StorePlatform over a LocalStoreKit and checks how compliance answers travel from the
 * kit to the listener. A check or a thread of the kit produces an answer, the platform holds it,
 * and a later frame hands it to the listener on the main thread. The tests therefore alternate
 * between making calls and running frames, and look at the collected answers in between. The
 * listener has to be registered through InitCompliance before a check can be answered.
 */
#include "engine/store/store_platform.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/store/local_store_kit.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::ComplianceAnswer;
using Engine::LocalStoreKit;
using Engine::StorePlatform;

// One answer as the listener received it. The thread id is stored so that a test can prove on
// which thread the listener ran.
struct Heard {
  int code;
  std::string message;
  std::thread::id thread;
};

/// The start view's part: initialise the kit, then check the device's user; answers are collected.
class StorePlatformTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    auto owned = std::make_unique<LocalStoreKit>();
    // The raw pointer is taken before ownership moves into the StorePlatform. It lets the tests
    // script and inspect the kit, and is valid only while that system lives.
    kit = owned.get();
    store = &World().AddSystem<StorePlatform>(std::move(owned));
  }

  // Bootstrap comes first, then compliance with its listener. SetUp does not call this, so a test
  // can also exercise an uninitialised kit or register a listener of its own.
  void Initialise() {
    Engine::StoreBootstrapConfig bootstrap;
    bootstrap.credentials = {"client-7f3a", "token-s3cr3t-91", "https://api.example.cn/sdk"};
    store->InitBootstrap(bootstrap);
    Engine::ComplianceConfig compliance;
    compliance.gameId = "client-7f3a";
    store->InitCompliance(compliance, [this](int code, const std::string& message) {
      heard.push_back({code, message, std::this_thread::get_id()});
    });
  }

  LocalStoreKit* kit = nullptr;
  StorePlatform* store = nullptr;
  std::vector<Heard> heard;
};

TEST_F(StorePlatformTest, ACheckAnswers500OnTheFrameLoopNotInsideTheCall) {
  Initialise();
  store->StartCompliance("a1b2c3");
  // Nothing has arrived right after the call: the answer waits for the next frame. The three
  // further frames below show that it is not delivered again.
  EXPECT_TRUE(heard.empty());
  RunFrames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, ComplianceAnswer::kEnterGame);
  EXPECT_EQ(heard[0].message, LocalStoreKit::kPassMessage);
  RunFrames(3);
  EXPECT_EQ(heard.size(), 1u) << "one answer per check";
  EXPECT_EQ(kit->CheckedUsers(), std::vector<std::string>{"a1b2c3"});
}

TEST_F(StorePlatformTest, ScriptedAnswersComeInOrderAndThenChecksPassAgain) {
  Initialise();
  // Two scripted answers serve three checks, so the third falls back to the passing code 500.
  kit->ScriptAnswers({{1030, "play time is over for today"}, {9002, "identity check closed"}});
  for (int i = 0; i < 3; ++i) {
    store->StartCompliance("a1b2c3");
    RunFrames(1);
  }
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].code, 1030);
  EXPECT_EQ(heard[0].message, "play time is over for today");
  EXPECT_EQ(heard[1].code, 9002);
  EXPECT_EQ(heard[2].code, 500);
}

TEST_F(StorePlatformTest, AnAnswerFromTheKitsOwnThreadIsHeardOnTheMainThread) {
  Initialise();
  std::thread sdk([this] { kit->AnswerNow({1050, "the kit's own screen closed"}); });
  // Joining first guarantees that the kit has already answered, so the empty list below shows that
  // the answer is waiting for a frame, not that the thread was slow.
  sdk.join();
  EXPECT_TRUE(heard.empty());
  RunFrames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 1050);
  EXPECT_EQ(heard[0].thread, std::this_thread::get_id());
}

TEST_F(StorePlatformTest, OptionsTheTestEnvironmentAndTheEnterGameNoticeReachTheKit) {
  Initialise();
  store->SetComplianceTestEnvironment(true);
  EXPECT_TRUE(kit->InTestEnvironment());
  store->SetComplianceTestEnvironment(false);
  EXPECT_FALSE(kit->InTestEnvironment());
  ASSERT_TRUE(kit->Bootstrap());
  EXPECT_EQ(kit->Bootstrap()->region, Engine::StoreRegion::China);
  // The bootstrap and compliance settings each carry their own sign-in flag, and their defaults
  // differ: true here, false in the compliance settings below.
  EXPECT_TRUE(kit->Bootstrap()->complianceUseStoreSignIn);
  EXPECT_FALSE(kit->Bootstrap()->complianceShowSwitchAccount);
  ASSERT_TRUE(kit->Compliance());
  EXPECT_EQ(kit->Compliance()->gameId, "client-7f3a");
  EXPECT_FALSE(kit->Compliance()->useStoreSignIn);
  store->NotifyEnteredGame();
  EXPECT_EQ(kit->EnteredGameCount(), 1);
}

TEST_F(StorePlatformTest, TheCredentialsNeverReachALogLine) {
  Initialise();
  store->StartCompliance("a1b2c3");
  RunFrames(2);
  for (const Testing::LogLine& line : Logs().Lines()) {
    for (const char* secret : {"client-7f3a", "token-s3cr3t-91", "api.example.cn"}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
  // The formatter tells only whether each field is set or empty, never its value, so formatting
  // the whole struct into a log line reveals nothing.
  EXPECT_EQ(fmt::format("{}", Engine::StoreCredentials{"id", "", "https://x"}),
            "client id set, client token empty, server address set");
}

TEST_F(StorePlatformTest, AListenerThatThrowsIsLoggedAndLaterAnswersStillCome) {
  store->InitCompliance({}, [this](int code, const std::string& message) {
    // The first answer, 1030, throws, and the second check gets the default 500. Both are
    // delivered in the same frame, so an exception must not drop the answers queued behind it.
    if (code == 1030) throw std::runtime_error("the start view is gone");
    heard.push_back({code, message, std::this_thread::get_id()});
  });
  ExpectLog(Engine::LogType::Exception, "the start view is gone");
  kit->ScriptAnswers({{1030, "limit"}});
  store->StartCompliance("u");
  store->StartCompliance("u");
  RunFrames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].code, 500);
}

TEST_F(StorePlatformTest, ACheckBeforeTheKitIsInitialisedIsAWarningAndNoAnswer) {
  ExpectLog(Engine::LogType::Warning, "before the kit was initialised");
  store->StartCompliance("a1b2c3");
  RunFrames(2);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
