// An empty program on the framework's services, over two runs on the desktop device: it boots, opens a
// form by address, awaits a question's answer, saves it, and switches to the town behind the loading form;
// the next run finds the answer saved.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "framework/core/zorvek_manager_factory.h"
#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {
namespace {

using Zorvek::Runtime::Core::ZorvekManagerFactory;
using namespace Zorvek::Runtime::Managers;

/// The program's start-up, as a boot scene's entry would run it.
class Entry final : public Engine::Component {
 public:
  Engine::Routine Run() {
    auto resources = ZorvekManagerFactory::GetManager<ResourceManager>();
    co_await resources->InitializeAsTask();
    auto settings = ZorvekManagerFactory::GetManager<SettingsManager>();
    settings->Initialize();
    if (!settings->Get<bool>("Agreement")) {
      auto question = ZorvekManagerFactory::GetManager<UIManager>()->OpenWaitForm("Assets/Forms/Question",
                                                                                  std::string("answer now"));
      co_await question;
      settings->Set("Agreement", std::any_cast<std::string>(question.Result()) == "yes");
    }
    settings->Set("Launches", settings->Get<int>("Launches") + 1);
    co_await ZorvekManagerFactory::GetManager<SceneManager>()->LoadSceneAdditiveCoroutine("Assets/Scenes/Town");
  }
};

class EmptyProgram : public ServicesFixture {
 protected:
  void SetUp() override {
    desktop = true;
    ServicesFixture::SetUp();
    Engine::TypeCatalogue::Get().Register<Entry>("ServicesTests::Entry");
  }
  /// One run, from the boot scene to the town.
  void RunOnce() {
    Catalogue().LoadSceneNow("Assets/Scenes/Boot");
    auto& entry = World().CreateEntity("Entry").AddComponent<Entry>();
    entry.GetEntity().KeepAcrossLoads();
    entry.StartRoutine(entry.Run());
    RunUntil([&] { return Scenes().CurrentSceneName() == "Assets/Scenes/Town.scene" && !Scenes().IsLoading(); });
    RunFrames(1);
  }
};

TEST_F(EmptyProgram, BootsAsksSwitchesAndFindsItsSettingsInTheNextRun) {
  RunOnce();
  EXPECT_EQ(UI().FormCount(), 0);
  EXPECT_EQ(World().FindScene("Assets/Scenes/Boot.scene"), nullptr);
  EXPECT_FALSE(Settings().DeviceID().empty());
  EXPECT_EQ(Settings().RuntimeEnv(), Zorvek::Runtime::Managers::RuntimeEnv::Production);
  EXPECT_EQ(World().GetDevice().TargetFrameRate(), 30);

  Restart();
  RunOnce();
  EXPECT_TRUE(Settings().Get<bool>("Agreement"));
  EXPECT_EQ(Settings().Get<int>("Launches"), 2);
}

}  // namespace
}  // namespace ServicesTests
