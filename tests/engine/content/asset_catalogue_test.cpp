/*
 * Drives an asset catalogue through its requests and checks on which frame each one takes effect.
 * Initialise, instantiate, load and unload calls return a handle immediately, RunFrames lets the
 * world work on them, and only then are results or errors read from the handle. The scene tests
 * also read the journal, a list of lines such as "wake glade" that components leave behind, to
 * establish the order of events. Handles are asserted as succeeded before Result is used, since
 * reading the result of a failed load throws.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/content/content_fixture.h"

namespace ContentTests {
namespace {

using Engine::Entity;
using Engine::LoadMode;

class AssetCatalogueTest : public ContentFixture {
 protected:
  // Gives the position of the first matching line, or -1 when there is none. As -1 is below every
  // real position, an order check can be satisfied by an absent line unless its presence is tested
  // as well.
  std::ptrdiff_t IndexOf(const std::string& line) const {
    auto it = std::find(Journal().begin(), Journal().end(), line);
    return it == Journal().end() ? -1 : it - Journal().begin();
  }
};

TEST_F(AssetCatalogueTest, InitialisingCompletesOnALaterFrame) {
  auto ready = Catalogue().Initialize();
  EXPECT_FALSE(ready.IsDone());
  RunFrames(1);
  EXPECT_TRUE(ready.IsDone());
  EXPECT_TRUE(Catalogue().IsInitialized());
}

TEST_F(AssetCatalogueTest, InitialisingAgainCompletesAtOnceAndARoutineAwaitingItGoesOnInTheSameFrame) {
  auto first = Catalogue().Initialize();
  RunFrames(1);
  ASSERT_TRUE(first.IsDone());
  EXPECT_TRUE(Catalogue().Initialize().IsDone());

  // A start-up awaiting it runs past the wait inside the call that starts it, with no frame between.
  auto& host = World().CreateEntity("Host").AddComponent<Recorder>();
  bool past = false;
  // The coroutine is a static function taking pointers, which are copied into its frame. The
  // captures of a lambda would belong to the lambda object instead and could be gone when the
  // routine resumes.
  struct StartUp {
    static Engine::Routine Run(Engine::AssetCatalogue* catalogue, bool* past) {
      co_await catalogue->Initialize();
      *past = true;
    }
  };
  // Read before the routine starts, so that the equality below proves no frame was run to get past
  // the wait.
  const auto frame = World().Time().FrameCount();
  host.StartRoutine(StartUp::Run(&Catalogue(), &past));
  EXPECT_TRUE(past);
  EXPECT_EQ(World().Time().FrameCount(), frame);
}

TEST_F(AssetCatalogueTest, AMissingAssetFolderFailsTheInitialisation) {
  // A second catalogue beside the fixture's, over a folder that does not exist.
  auto& other = World().AddSystem<Engine::AssetCatalogue>(World(), FixtureRoot() / "Nowhere");
  auto ready = other.Initialize();
  RunFrames(1);
  // A failed initialisation is done as well. IsDone only says that waiting is over, and
  // IsInitialized tells whether it worked.
  ASSERT_TRUE(ready.IsDone());
  EXPECT_FALSE(other.IsInitialized());
}

TEST_F(AssetCatalogueTest, AnInstanceArrivesOnALaterFrameUnderItsParent) {
  Entity& holder = World().CreateEntity("Holder");
  auto load = Catalogue().Instantiate("Assets/Characters/Wolf", &holder);
  EXPECT_FALSE(load.IsDone());
  // The parent gains no placeholder child while the request is pending.
  EXPECT_EQ(holder.ChildCount(), 0u);
  RunFrames(1);
  ASSERT_TRUE(load.Succeeded());
  EXPECT_EQ(load.Result()->Parent(), &holder);
  EXPECT_EQ(load.Result()->Name(), "Wolf");
}

TEST_F(AssetCatalogueTest, AFailedLoadNamesTheAddress) {
  // The four requests are made before any frame runs, and each fails on its own without disturbing
  // the others. A missing suffix is filled in by the kind of request, ".prefab" for Instantiate
  // and ".scene" for LoadScene, while a suffix already present is kept, which is why Wolf.prefab
  // is refused as a scene under its own name.
  auto instance = Catalogue().Instantiate("Assets/Characters/Unicorn");
  auto asset = Catalogue().LoadAsset<Engine::Template>("Assets/Characters/Unicorn.prefab");
  auto scene = Catalogue().LoadScene("Assets/Scenes/Moon");
  auto notAScene = Catalogue().LoadScene("Assets/Characters/Wolf.prefab");
  RunFrames(1);
  ASSERT_TRUE(instance.Failed());
  EXPECT_TRUE(instance.ErrorMessage().starts_with("Assets/Characters/Unicorn.prefab did not load"))
      << instance.ErrorMessage();
  ASSERT_TRUE(asset.Failed());
  EXPECT_TRUE(asset.ErrorMessage().starts_with("Assets/Characters/Unicorn.prefab did not load"));
  ASSERT_TRUE(scene.Failed());
  EXPECT_TRUE(scene.ErrorMessage().starts_with("Assets/Scenes/Moon.scene did not load"));
  EXPECT_THROW(scene.Result(), Engine::ContentError);
  ASSERT_TRUE(notAScene.Failed());
  EXPECT_TRUE(notAScene.ErrorMessage().starts_with("Assets/Characters/Wolf.prefab did not load"));
  EXPECT_EQ(World().ActiveScene().Name(), "Untitled");  // a failed scene load changes nothing
}

TEST_F(AssetCatalogueTest, AFileIsParsedOnceAndSharedByEveryLoad) {
  auto first = Catalogue().GetTemplate("Assets/Characters/Wolf");
  auto second = Catalogue().GetTemplate("Assets/Characters/Wolf.prefab.yaml");
  // The short address and the full file name must lead to one shared template, not to two parses
  // of the same file.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->EntityCount(), 3u);
}

// Runs the awaiting routine and keeps its outcome in members, where the test can still read it
// after the coroutine has ended.
class Awaiter final : public Engine::Component {
 public:
  // The address is taken by value so that the coroutine frame owns a copy. The caller passes a
  // temporary string, and a reference to it would dangle after the first suspension.
  Engine::Routine Load(Engine::AssetCatalogue* catalogue, std::string address) {
    Engine::Ref<Entity> made = co_await catalogue->Instantiate(address);
    result = made;
    try {
      // A failed load is thrown from the co_await expression when the routine resumes, so an
      // ordinary try block around it is enough.
      co_await catalogue->Instantiate("Assets/Nope");
    } catch (const Engine::ContentError& e) {
      error = e.what();
    }
  }
  Engine::Ref<Entity> result;
  std::string error;
};

TEST_F(AssetCatalogueTest, ARoutineAwaitsALoadAndCatchesAFailure) {
  auto& awaiter = World().CreateEntity("Awaiter").AddComponent<Awaiter>();
  awaiter.StartRoutine(awaiter.Load(&Catalogue(), "Assets/Characters/Beast"));
  // The second load is only requested once the first has finished, so the routine needs more than
  // one frame.
  RunFrames(4);
  ASSERT_TRUE(awaiter.result);
  EXPECT_EQ(awaiter.result->Name(), "Beast");
  EXPECT_TRUE(awaiter.error.starts_with("Assets/Nope.prefab did not load")) << awaiter.error;
}

TEST_F(AssetCatalogueTest, AnAdditiveLoadWakesTheNewSceneWholeThenTheOldOneUnloads) {
  auto town = Catalogue().LoadScene("Assets/Scenes/Town");
  RunFrames(2);
  ASSERT_TRUE(town.Succeeded());
  Engine::Scene& townScene = *town.Result();
  // Drops what Town wrote while starting, so that the lines examined below come from the switch to
  // Forest.
  Journal().clear();

  auto forest = Catalogue().LoadScene("Assets/Scenes/Forest", LoadMode::Additive);
  RunFrames(1);
  ASSERT_TRUE(forest.Succeeded());
  Engine::Scene& forestScene = *forest.Result();
  EXPECT_EQ(&World().ActiveScene(), &forestScene);
  EXPECT_NE(World().FindScene("Assets/Scenes/Town.scene"), nullptr);  // both exist for a moment
  // The latest wake must come before the earliest start, which means the whole scene is awake
  // before any of it starts. A missing start line would pull the minimum down to -1 and fail the
  // comparison.
  const auto lastWake = std::max({IndexOf("wake glade"), IndexOf("wake tree"), IndexOf("wake stream")});
  const auto firstStart = std::min({IndexOf("start glade"), IndexOf("start tree"), IndexOf("start stream")});
  EXPECT_GE(IndexOf("wake glade"), 0);
  EXPECT_LT(lastWake, firstStart);

  // Unloading is spread over frames: the square is destroyed by the end of the first, and the
  // handle is done and the scene gone after the second.
  auto unloaded = Catalogue().UnloadScene(townScene);
  EXPECT_FALSE(unloaded.IsDone());
  RunFrames(1);
  EXPECT_GE(IndexOf("destroy square"), 0);
  RunFrames(1);
  EXPECT_TRUE(unloaded.IsDone());
  EXPECT_EQ(World().FindScene("Assets/Scenes/Town.scene"), nullptr);
  EXPECT_EQ(&World().ActiveScene(), &forestScene);
}

TEST_F(AssetCatalogueTest, AMarkedEntitySurvivesASingleLoadAndAnAdditiveSwitch) {
  auto town = Catalogue().LoadScene("Assets/Scenes/Town");
  RunFrames(1);
  ASSERT_TRUE(town.Succeeded());
  Entity& marked = *town.Result()->Find("Square");
  // Marking moves the entity into the persistent scene, where it is looked up after each load. The
  // comparisons use its address, so a fresh copy of Square would not pass for it.
  marked.KeepAcrossLoads();
  Engine::Ref<Entity> keeper(World().PersistentScene().Find("Keeper"));
  ASSERT_TRUE(keeper);  // marked in the scene file

  auto forest = Catalogue().LoadScene("Assets/Scenes/Forest");
  RunFrames(2);
  ASSERT_TRUE(forest.Succeeded());
  EXPECT_EQ(World().FindScene("Assets/Scenes/Town.scene"), nullptr);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(World().PersistentScene().Find("Square"), &marked);

  auto again = Catalogue().LoadScene("Assets/Scenes/Town", LoadMode::Additive);
  RunFrames(1);
  auto unloaded = Catalogue().UnloadScene(*forest.Result());
  RunFrames(2);
  EXPECT_TRUE(unloaded.IsDone());
  EXPECT_TRUE(keeper);
  EXPECT_EQ(World().PersistentScene().Find("Square"), &marked);
  // The journal is not cleared in this test, so this covers both scene changes from the start.
  EXPECT_EQ(IndexOf("destroy square"), -1);
  // The reloaded town brings a second keeper into the persistent scene; the scene file says so.
  EXPECT_EQ(World().PersistentScene().Roots().size(), 3u);
}

}  // namespace
}  // namespace ContentTests
