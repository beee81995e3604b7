// Scene singletons found or made on demand, and the persistent singleton kept across loads.
#include "framework/core/singleton_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "framework/core/register_types.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::Entity;
using Engine::LoadMode;
using Engine::Ref;
using Engine::Scene;
using Zorvek::Runtime::Core::PersistentSingletonBehaviour;
using Zorvek::Runtime::Core::SingletonBehaviour;
using Zorvek::Runtime::Core::ZorvekBehaviour;

// Each class passes itself to the template, so each has a base class of its own.
class GUIManager : public SingletonBehaviour<GUIManager> {};
class OtherObjects : public SingletonBehaviour<OtherObjects> {};
class GameEntry : public PersistentSingletonBehaviour<GameEntry> {};

/// Asks for a singleton while it is being destroyed, as a view's teardown might.
class AsksOnDestroy : public ZorvekBehaviour {
 public:
  // Both pointers must be set before the component is destroyed, because OnDestroy writes through
  // them. They point at locals of the test, which can still be read once the component is gone.
  bool* asked = nullptr;
  bool* gotOne = nullptr;

 protected:
  void OnDestroy() override {
    *asked = true;
    *gotOne = static_cast<bool>(OtherObjects::Instance());
  }
};

class Singletons : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Core::RegisterTypes();
    auto& catalogue = Engine::TypeCatalogue::Get();
    catalogue.Register<GUIManager, ZorvekBehaviour>("Game::GUIManager");
    catalogue.Register<OtherObjects, ZorvekBehaviour>("Game::OtherObjects");
    catalogue.Register<GameEntry, ZorvekBehaviour>("Game::GameEntry");
  }

  // Looks at root entities only, over the scenes the world has loaded, and adds 1 for each name
  // that matches exactly.
  int EntitiesNamed(const std::string& name) {
    int count = 0;
    for (Scene* scene : World().Scenes()) {
      for (Entity* root : scene->Roots()) count += root->Name() == name;
    }
    return count;
  }
};

TEST_F(Singletons, InstanceMakesOneAutoCreatedObjectWhenNoneExists) {
  EXPECT_FALSE(GUIManager::HasInstance());
  Ref<GUIManager> made = GUIManager::Instance();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetEntity().Name(), "GUIManager_AutoCreated");
  EXPECT_EQ(&made->GetEntity().GetScene(), &World().ActiveScene());
  EXPECT_EQ(GUIManager::Instance(), made);
  // Asks again after a frame, so the same instance must hold both before and after the world has
  // run. The count then shows that no second object was made on the way.
  RunFrames(1);
  EXPECT_EQ(GUIManager::Instance(), made);
  EXPECT_EQ(EntitiesNamed("GUIManager_AutoCreated"), 1);
  EXPECT_TRUE(GUIManager::HasInstance());
}

// The only GUIManager sits on an inactive entity, so HasInstance is false and Instance makes a new
// object instead of returning the hidden one.
TEST_F(Singletons, InstanceFindsAnActiveOneAndSkipsInactiveObjects) {
  Entity& hidden = World().CreateEntity("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<GUIManager>();
  EXPECT_FALSE(GUIManager::HasInstance());
  EXPECT_EQ(GUIManager::Instance()->GetEntity().Name(), "GUIManager_AutoCreated");
}

TEST_F(Singletons, TheInstanceOfANewlyLoadedSceneTakesOverWithoutHarmToTheFirst) {
  Ref<GUIManager> town;
  World().LoadScene("Town", [&](Scene& scene) { town = &scene.CreateEntity("GUI").AddComponent<GUIManager>(); });
  EXPECT_EQ(GUIManager::Instance(), town);

  Ref<GUIManager> dungeon;
  World().LoadScene(
      "Dungeon", [&](Scene& scene) { dungeon = &scene.CreateEntity("GUI").AddComponent<GUIManager>(); },
      LoadMode::Additive);
  RunFrames(1);
  // The instance that arrived last wins. The first is replaced but stays alive, unlike the
  // persistent kind below, where the later one is destroyed.
  EXPECT_EQ(GUIManager::Instance(), dungeon);
  EXPECT_TRUE(town);
  EXPECT_FALSE(town->IsDestroyed());
}

TEST_F(Singletons, ADestroyedInstanceIsStillCurrentButInstanceLooksAgain) {
  Ref<GUIManager> first = &World().CreateEntity("GUI").AddComponent<GUIManager>();
  first->GetEntity().Destroy();
  // No frame has run since Destroy, yet HasInstance is already false. Current still returns the
  // last instance, destroyed or not, while Instance makes a replacement.
  EXPECT_FALSE(GUIManager::HasInstance());
  EXPECT_EQ(GUIManager::Current(), first);
  Ref<GUIManager> second = GUIManager::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetEntity().Name(), "GUIManager_AutoCreated");
}

TEST_F(Singletons, APersistentSingletonSurvivesAnAdditiveSwitchAndDestroysLaterDuplicates) {
  Ref<GameEntry> entry;
  Scene& boot = World().LoadScene("Boot", [&](Scene& scene) {
    Entity& holder = scene.CreateEntity("Boot").CreateChild("GameEntry");
    holder.CreateChild("Settings");
    entry = &holder.AddComponent<GameEntry>();
    // Set inside the setup callback, so that it is in place when the component wakes. The checks
    // after the load show the result: the entity has left its parent "Boot" and is in the
    // persistent scene.
    entry->autoUnbindOnWake = true;
  });
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->SingletonEnabled());
  EXPECT_EQ(entry->GetEntity().Parent(), nullptr);
  EXPECT_TRUE(entry->GetEntity().GetScene().IsPersistent());

  // The scene manager's additive switch: load the town beside the boot scene, then unload the boot scene.
  World().LoadScene("Town", [](Scene& scene) { scene.CreateEntity("Square"); }, LoadMode::Additive);
  // The entry would go down with the boot scene if it had not been moved out of it.
  World().UnloadScene(boot);
  RunFrames(2);
  ASSERT_TRUE(entry);
  EXPECT_EQ(GameEntry::Instance(), entry);

  Ref<Entity> duplicateHolder;
  Ref<Entity> duplicateChild;
  Ref<GameEntry> duplicate;
  World().LoadScene("Town", [&](Scene& scene) {
    Entity& holder = scene.CreateEntity("GameEntry");
    duplicateChild = &holder.CreateChild("Settings");
    duplicate = &holder.AddComponent<GameEntry>();
    duplicateHolder = &holder;
  });
  // The duplicate component is already marked destroyed when LoadScene returns, but references to
  // its entity and child only turn empty after a frame. The checks therefore stand on both sides
  // of RunFrames.
  EXPECT_TRUE(duplicate->IsDestroyed());
  EXPECT_FALSE(duplicate->SingletonEnabled());
  RunFrames(1);
  EXPECT_FALSE(duplicateHolder);
  EXPECT_FALSE(duplicateChild);
  EXPECT_EQ(GameEntry::Instance(), entry);
  EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(Singletons, ASceneTeardownMakesNoSingletons) {
  // Both flags start as the opposite of the expected result, so the test fails if OnDestroy does
  // not run.
  bool asked = false;
  bool gotOne = true;
  Scene& level = World().LoadScene("Level", [&](Scene& scene) {
    scene.CreateEntity("Nodes").AddComponent<OtherObjects>();
    auto& asker = scene.CreateEntity("Enemy").AddComponent<AsksOnDestroy>();
    asker.asked = &asked;
    asker.gotOne = &gotOne;
  });
  // Keeps another scene loaded while the level is taken down, so an object made during the unload
  // would have a place to land and EntitiesNamed could count it.
  World().LoadScene("Town", [](Scene&) {}, LoadMode::Additive);
  World().UnloadScene(level);
  RunFrames(1);
  EXPECT_TRUE(asked);
  EXPECT_FALSE(gotOne);
  EXPECT_EQ(EntitiesNamed("OtherObjects_AutoCreated"), 0);
}

TEST_F(Singletons, TheWorldsTeardownMakesNoSingletons) {
  bool asked = false;
  bool gotOne = true;
  auto& asker = World().CreateEntity("Enemy").AddComponent<AsksOnDestroy>();
  asker.asked = &asked;
  asker.gotOne = &gotOne;
  // The whole world goes here, not one scene. OnDestroy runs inside this call, so both flags can
  // be read straight after it.
  ResetWorld();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(gotOne);
}

}  // namespace
