// Scene switches: from the boot scene behind a loading form, single loads, per-scene data, refusals and
// failed switches.
#include "framework/services/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/zorvek_manager_factory.h"
#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {
namespace {

using Engine::LogType;
using Trace_t = std::vector<std::string>;
using Zorvek::Runtime::Core::ZorvekManagerFactory;
using namespace Zorvek::Runtime::Managers;

// Switches scenes under a full set of managers and compares the order of form, data and load
// events in one shared trace. The boot helper loads the first scene, waits for its start form,
// hooks the loaded event and clears the trace, so that a test's trace begins with its own switch.
// A second helper runs frames until a load's future is done. The last tests build managers by hand
// on a bare world, to see what is reported when they are badly placed or lack a dependency.
constexpr const char* kBoot = "Assets/Scenes/Boot.scene";
constexpr const char* kTown = "Assets/Scenes/Town.scene";
constexpr const char* kForest = "Assets/Scenes/Forest.scene";

/// A component of the boot scene that awaits the switch away from its own scene.
class Traveller final : public Engine::Component {
 public:
  Engine::Routine Travel() {
    co_await ZorvekManagerFactory::GetManager<SceneManager>()->LoadSceneAdditiveCoroutine("Assets/Scenes/Town");
    // Reached only if the routine survives the switch; the test counts this line and expects none.
    Trace().push_back("the traveller arrived");
  }
};

class SceneSwitch : public ServicesFixture {
 public:
  /// Loads the boot scene and runs until its opener's start form is up.
  void Boot() {
    Catalogue().LoadSceneNow("Assets/Scenes/Boot");
    RunUntil([&] { return UI().FormCount() == 1; });
    // Added after the boot scene is up, so its own load leaves no line. The line names the
    // sender's current scene as well, which shows that the old scene is still current when the
    // event fires.
    Scenes().SceneLoaded().Add(Scenes(), [](SceneManager& sender, const SceneLoadedEventArgs& args) {
      Trace().push_back("loaded " + args.SceneName() + " while " + sender.CurrentScene()->Name() + " is current");
    });
    Trace().clear();
  }
  Engine::Ref<Engine::Scene> Await(Engine::Future<Engine::Ref<Engine::Scene>> load) {
    RunUntil([&] { return load.IsDone(); });
    // The wait can end without the load being done, and an unfinished future must not be read; the
    // empty reference then fails the caller's check.
    return load.IsDone() ? load.await_resume() : Engine::Ref<Engine::Scene>();
  }
  // Managers come up with the boot scene, so finding all five after a switch shows that unloading
  // that scene did not take them along.
  bool ManagersAlive() {
    return ZorvekManagerFactory::GetManager<EventManager>() && ZorvekManagerFactory::GetManager<SettingsManager>() &&
           ZorvekManagerFactory::GetManager<ResourceManager>() && ZorvekManagerFactory::GetManager<UIManager>() &&
           ZorvekManagerFactory::GetManager<SceneManager>();
  }
};

TEST_F(SceneSwitch, TheBootSceneSwitchesToTheTownBehindTheLoadingFormAndEveryFormCloses) {
  Boot();
  EXPECT_EQ(Scenes().CurrentSceneName(), kBoot);
  auto load = Scenes().LoadSceneAdditive("Assets/Scenes/Town", std::string("town-data"));
  // The name is the new one as soon as the switch begins.
  EXPECT_EQ(Scenes().CurrentSceneName(), kTown);
  auto town = Await(load);

  ASSERT_TRUE(town);
  EXPECT_EQ(town->Name(), kTown);
  // The numbers count open forms. Loading joins Start, giving 2; after the load Loading closes,
  // which uncovers Start and gives 1; then Start closes too, giving 0.
  EXPECT_EQ(Trace(), (Trace_t{"Loading OnInit", "Loading OnRecover", "Start OnCover", "changed 2",
                              // The town wakes and reads its data once.
                              "read town-data", "read nothing",
                              // The hook runs before the boot scene goes.
                              "loaded Assets/Scenes/Town.scene while Assets/Scenes/Boot.scene is current",
                              "Loading OnCover", "Start OnRecover", "changed 1", "Start OnCover", "changed 0"}));
  EXPECT_EQ(Scenes().CurrentScene().Raw(), town.Raw());
  EXPECT_EQ(World().FindScene(kBoot), nullptr);
  EXPECT_TRUE(ManagersAlive());
  EXPECT_EQ(UI().FormCount(), 0);
  // The start form took id 0 and the loading form 1.
  EXPECT_EQ(UI().OpenForm("Assets/Forms/Traced"), 2);
}

TEST_F(SceneSwitch, TheNextSwitchUnloadsTheSceneOfTheFirst) {
  Boot();
  auto town = Await(Scenes().LoadSceneAdditive("Assets/Scenes/Town"));
  auto forest = Await(Scenes().LoadSceneAdditive("Assets/Scenes/Forest"));
  RunFrames(1);
  // The reference turns false once its scene is destroyed, so holding on to it is enough to see
  // the unload.
  EXPECT_FALSE(town);
  EXPECT_TRUE(forest);
  EXPECT_EQ(Scenes().CurrentSceneName(), kForest);
  EXPECT_TRUE(ManagersAlive());
}

TEST_F(SceneSwitch, ASingleLoadLeavesTheFormsOpen) {
  Boot();
  auto forest = Await(Scenes().LoadScene("Assets/Scenes/Forest", std::string("forest-data")));
  RunFrames(1);
  ASSERT_TRUE(forest);
  // No form lines appear: a single load neither opens the loading form nor closes the start form,
  // which is the one still counted below.
  EXPECT_EQ(Trace(), (Trace_t{"read forest-data", "read nothing",
                              "loaded Assets/Scenes/Forest.scene while Assets/Scenes/Boot.scene is current"}));
  EXPECT_EQ(UI().FormCount(), 1);
  EXPECT_EQ(World().FindScene(kBoot), nullptr);
  EXPECT_TRUE(ManagersAlive());
}

TEST_F(SceneSwitch, WithoutALoadingFormTheSwitchStillClosesEveryForm) {
  Boot();
  Scenes().loadingForm.clear();
  Await(Scenes().LoadSceneAdditive("Assets/Scenes/Town"));
  // With no loading form there is nothing to cover Start during the load. It closes only after the
  // loaded event, in the same place as in a full switch.
  EXPECT_EQ(Trace(), (Trace_t{"read nothing", "read nothing",
                              "loaded Assets/Scenes/Town.scene while Assets/Scenes/Boot.scene is current",
                              "Start OnCover", "changed 0"}));
}

TEST_F(SceneSwitch, TheSwitchOutlivesTheRoutineThatAwaitsItFromTheUnloadedScene) {
  Boot();
  // Created in the active scene on purpose: the entity has to belong to the boot scene to be
  // unloaded with it.
  auto& traveller = World().ActiveScene().CreateEntity("Traveller").AddComponent<Traveller>();
  traveller.StartRoutine(traveller.Travel());
  // The future is held by the traveller's routine, which dies on the way, so the manager's own
  // loading flag is what tells that the switch is over.
  RunUntil([&] { return !Scenes().IsLoading(); });
  EXPECT_EQ(Scenes().CurrentSceneName(), kTown);
  EXPECT_EQ(UI().FormCount(), 0);
  // The traveller went with the boot scene; the switch finished without it.
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "the traveller arrived"), 0);
  EXPECT_EQ(World().FindScene(kBoot), nullptr);
}

TEST_F(SceneSwitch, ASwitchAskedForWhileOneRunsIsRefused) {
  Boot();
  auto first = Scenes().LoadSceneAdditive("Assets/Scenes/Town");
  auto second = Scenes().LoadSceneAdditive("Assets/Scenes/Forest");
  // The refusal is immediate: the future comes back finished, with an empty scene, and without a
  // frame having run. Awaiting it therefore neither hangs nor throws.
  EXPECT_TRUE(second.IsDone());
  EXPECT_FALSE(second.await_resume());
  EXPECT_TRUE(Logs().Contains(LogType::Warning,
                              "SceneManager: Scene Assets/Scenes/Forest.scene was not loaded: the load of "
                              "Assets/Scenes/Town.scene is still running."));
  EXPECT_TRUE(Await(first));
  EXPECT_EQ(Scenes().CurrentSceneName(), kTown);
  EXPECT_FALSE(Scenes().IsLoading());
}

TEST_F(SceneSwitch, AFailedSwitchClosesTheLoadingFormAndKeepsTheSceneItsNameAndData) {
  Boot();
  ExpectLog(LogType::Error, "SceneManager: Scene Assets/Scenes/Nowhere.scene did not load");
  auto load = Scenes().LoadSceneAdditive("Assets/Scenes/Nowhere", std::string("lost"));
  auto none = Await(load);
  EXPECT_FALSE(none);
  // The name changes as soon as a switch begins, so a failure has to put the old one back.
  EXPECT_EQ(Scenes().CurrentSceneName(), kBoot);
  EXPECT_EQ(Scenes().CurrentScene()->Name(), kBoot);
  // The data handed over with the failed load must be gone, or a later load of that scene could
  // pick up "lost".
  EXPECT_EQ(Scenes().GetSceneData<std::string>("Assets/Scenes/Nowhere.scene"), "");
  // The trace stops at 1: only the loading form closes and Start is uncovered again. A successful
  // switch would go on to close Start as well.
  EXPECT_EQ(Trace(), (Trace_t{"Loading OnInit", "Loading OnRecover", "Start OnCover", "changed 2", "Loading OnCover",
                              "Start OnRecover", "changed 1"}));
  // The next switch works.
  EXPECT_TRUE(Await(Scenes().LoadSceneAdditive("Assets/Scenes/Town")));
}

TEST_F(SceneSwitch, SceneDataIsTakenOnceAndALoadWithoutDataClearsTheOldOne) {
  Boot();
  Scenes().loadingForm.clear();
  // Data for a scene nobody reads yet.
  Await(Scenes().LoadScene("Assets/Scenes/Town", std::string("first")));
  Await(Scenes().LoadScene("Assets/Scenes/Forest", std::string("for the forest")));
  EXPECT_EQ(Trace()[0], "read first");
  // Cleared so that index 0 below is the first read of the second town load, not of the first.
  Trace().clear();
  Await(Scenes().LoadScene("Assets/Scenes/Town"));
  EXPECT_EQ(Trace()[0], "read nothing");
  EXPECT_EQ(Scenes().GetSceneData<std::string>(kForest), "");
}

TEST_F(SceneSwitch, DataReadAsAnotherTypeIsRefusedAndGoneAllTheSame) {
  Boot();
  ExpectLog(LogType::Exception, "OnWake of DataReader on Square: bad any_cast");
  // The data is an int, while the town's reader asks for another type. Its OnWake throws and is
  // logged, yet the load itself still succeeds.
  EXPECT_TRUE(Await(Scenes().LoadScene("Assets/Scenes/Town", 7)));
  // Asking with the right type gives 0, the default, and not 7: the failed read had already
  // removed the data.
  EXPECT_EQ(Scenes().GetSceneData<int>(kTown), 0);
}

TEST_F(SceneSwitch, ManagersLeftInTheSceneThatASwitchUnloadsAreNamed) {
  // The boot helper is left out here, so the managers live in the untitled scene that the switch
  // unloads.
  Engine::Entity& managers = World().CreateEntity("Managers");
  managers.AddComponent<EventManager>();
  managers.AddComponent<ResourceManager>();
  managers.AddComponent<UIManager>();
  auto& scenes = managers.AddComponent<SceneManager>();
  // Lets the managers start before the switch is asked for.
  RunFrames(1);
  for (const char* type : {"EventManager", "ResourceManager", "UIManager", "SceneManager"}) {
    ExpectLog(LogType::Error,
              std::string("SceneManager: ") + type + " on Managers is in Untitled, which this switch unloads");
  }
  scenes.LoadSceneAdditive("Assets/Scenes/Meadow");
  RunFrames(5);
  // The switch took the managers down with their scene; the errors name them but do not stop the
  // unload.
  EXPECT_FALSE(ZorvekManagerFactory::GetManager<UIManager>());
}

struct Missing {
  std::string what;
  std::function<void(Engine::Entity&)> make;
  std::string error;
};

// Each case adds only part of the set. Where two dependencies are missing, as with a lone
// SceneManager or UIManager, the message names ResourceManager; the next one is named once
// resources are present.
TEST_F(SceneSwitch, AManagerWhoseDependencyIsMissingSaysWhichWhenItStarts) {
  const std::vector<Missing> cases = {
      {"scenes without resources", [](Engine::Entity& e) { e.AddComponent<SceneManager>(); },
       "SceneManager depends on ResourceManager"},
      {"scenes without forms",
       [](Engine::Entity& e) {
         e.AddComponent<ResourceManager>();
         e.AddComponent<SceneManager>();
       },
       "SceneManager depends on UIManager"},
      {"forms without resources", [](Engine::Entity& e) { e.AddComponent<UIManager>(); },
       "UIManager depends on ResourceManager"},
      {"forms without the bus",
       [](Engine::Entity& e) {
         e.AddComponent<ResourceManager>();
         e.AddComponent<UIManager>();
       },
       "UIManager depends on EventManager"},
  };
  for (const Missing& each : cases) {
    SCOPED_TRACE(each.what);
    // Without the reset, managers left from an earlier case could satisfy the dependency under
    // test.
    ResetWorld();
    each.make(World().CreateEntity("Managers"));
    // Announces the exception by its opening words alone; the exact dependency is looked up in the
    // log after the frame.
    ExpectLog(LogType::Exception, "OnStart of");
    RunFrames(1);
    EXPECT_TRUE(Logs().Contains(LogType::Exception, each.error));
  }
}

}  // namespace
}  // namespace ServicesTests
