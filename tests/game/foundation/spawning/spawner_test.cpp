// The pool of scene objects as the damage numbers use it: pre-warmed, handed out, given back and trimmed
// on the wall clock.
#include "game/foundation/spawning/spawner.h"

#include <gtest/gtest.h>

#include <set>

#include "game/views/other_objects.h"
#include "tests/support/world_fixture.h"

namespace {

using Components::SpawnableObject;
using Components::Spawner;

class Pools : public Testing::WorldFixture {
 protected:
  // The base set-up comes first because the later calls work on what it prepares. The asset root
  // is the tests' own fixtures folder, so the Assets/Pool addresses below are resolved there.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    UseAssets(Engine::AssetCatalogue::SourceRoot() / "tests" / "game" / "foundation" / "fixtures");
  }

  // The template and the alive time are set in the same Build that adds the component, because the
  // pool is already filled when this returns: the first test counts five objects without running a
  // frame.
  Spawner& MakeSpawner(const char* address = "Assets/Pool/Spark.prefab", int aliveTime = 60) {
    Spawner* made = nullptr;
    World().Build([&] {
      made = &World().CreateEntity("Spawner").AddComponent<Spawner>();
      made->objectTemplate = Engine::AssetRef<Engine::Template>(address);
      made->aliveTime = aliveTime;
    });
    return *made;
  }
};

TEST_F(Pools, APoolStartsWithFiveHiddenObjectsUnderTheRunTimeNode) {
  Spawner& spawner = MakeSpawner();
  ASSERT_EQ(spawner.Count(), 5u);
  for (const auto& object : spawner.Objects()) {
    EXPECT_FALSE(object->Active());
    EXPECT_FALSE(object->Used());
    EXPECT_EQ(object->LastUpdatedAt(), SpawnableObject::kNeverUpdated);
    // The pooled objects hang under a common node, not under the spawner's own entity.
    EXPECT_EQ(object->GetEntity().Parent(), Components::OtherObjects::Node());
  }
}

// Six spawns from a pool of five force one extra object. Given back, it has to outlast 59 s and be
// gone at 60.1 s, while an alive time of 0 keeps all six.
TEST_F(Pools, SpawningGrowsThePoolAndIdleTimeTrimsItOneAFrameDownToTheFloor) {
  const struct {
    const char* name;
    int aliveTime;
    std::size_t afterIdle;
  } cases[] = {{"releasing after 60 s", 60, 5}, {"an alive time of 0 never releases", 0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spawner& spawner = MakeSpawner("Assets/Pool/Spark.prefab", c.aliveTime);
    std::set<SpawnableObject*> spawned;
    for (int i = 0; i < 6; ++i) spawned.insert(spawner.Spawn<SpawnableObject>());
    EXPECT_EQ(spawned.size(), 6u);
    EXPECT_EQ(spawner.Count(), 6u);
    for (SpawnableObject* object : spawned) {
      EXPECT_TRUE(object->Used());
      EXPECT_TRUE(object->Active());
    }
    for (SpawnableObject* object : spawned) object->Despawn();
    RunSeconds(59);
    EXPECT_EQ(spawner.Count(), 6u) << "idle, but not for long enough";
    RunSeconds(1.1);
    EXPECT_EQ(spawner.Count(), c.afterIdle);
    // The five that remain have been idle just as long as the one released, so without the floor
    // these frames would go on removing them.
    RunFrames(3);
    EXPECT_EQ(spawner.Count(), c.afterIdle) << "never below the pre-warmed size";
    // Removes this case's spawner and runs a frame before the next case makes its own.
    spawner.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Pools, ThePoolShrinksByOneObjectAFrame) {
  Spawner& spawner = MakeSpawner();
  auto spawned = spawner.Spawn<SpawnableObject>(8);
  ASSERT_EQ(spawner.Count(), 8u);
  for (SpawnableObject* object : spawned) object->Despawn();
  RunSeconds(60);
  // The count is read after the wait, since trimming may already have begun at the 60 s mark. The
  // next frame has to take exactly one, and ten more are plenty for a surplus of at most three.
  const std::size_t before = spawner.Count();
  RunFrames(1);
  EXPECT_EQ(spawner.Count(), before - 1);
  RunFrames(10);
  EXPECT_EQ(spawner.Count(), 5u);
}

TEST_F(Pools, ASpawnAfterADespawnReusesTheFirstFreeObject) {
  Spawner& spawner = MakeSpawner();
  SpawnableObject* first = spawner.Spawn<SpawnableObject>();
  SpawnableObject* second = spawner.Spawn<SpawnableObject>();
  EXPECT_EQ(first, spawner.Objects()[0].Raw());
  EXPECT_EQ(second, spawner.Objects()[1].Raw());
  first->Despawn();
  // Objects 2 to 4 are free as well, so getting the first one back shows that the search starts at
  // the front of the list.
  EXPECT_EQ(spawner.Spawn<SpawnableObject>(), first);
  EXPECT_EQ(spawner.Count(), 5u);
}

// Four of the five are in use, so a request for three takes the free one at index 4 and makes two
// more: 5 + 2 = 7. The set checks that no object is handed out twice in one request.
TEST_F(Pools, SpawningSeveralTakesTheFreeOnesAndMakesTheRest) {
  Spawner& spawner = MakeSpawner();
  spawner.Spawn<SpawnableObject>(4);
  auto three = spawner.Spawn<SpawnableObject>(3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0], spawner.Objects()[4].Raw()) << "the one free object first";
  EXPECT_EQ(std::set<SpawnableObject*>(three.begin(), three.end()).size(), 3u);
  for (SpawnableObject* object : three) EXPECT_TRUE(object->Used());
  EXPECT_EQ(spawner.Count(), 7u);
}

TEST_F(Pools, ReleasingAnObjectInUseWarnsAndDestroysItAnyway) {
  Spawner& spawner = MakeSpawner();
  SpawnableObject* object = spawner.Spawn<SpawnableObject>();
  // The expected warning is announced before the call that causes it.
  ExpectLog(Engine::LogType::Warning, "[SpawnableObject]Release a used object.");
  object->OnRelease();
  EXPECT_TRUE(object->IsDestroyed());
  object->OnRelease();  // already gone: nothing more
}

// With all six in use, the destroyed one must not be handed out again, so a new object is made and
// the list holds 6 + 1 = 7 entries until the next frame drops the dead one. That takes no 60 s of
// waiting.
TEST_F(Pools, AnObjectDestroyedBehindThePoolsBackIsReplacedAndLaterDropped) {
  Spawner& spawner = MakeSpawner();
  for (int i = 0; i < 6; ++i) spawner.Spawn<SpawnableObject>();
  spawner.Objects()[0]->GetEntity().Destroy();
  SpawnableObject* made = spawner.Spawn<SpawnableObject>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(spawner.Count(), 7u);
  RunFrames(1);
  EXPECT_EQ(spawner.Count(), 6u) << "the dead entry counts as idle for ever";
}

TEST_F(Pools, ATemplateWithoutThePooledComponentWarnsAndYieldsNothing) {
  // Five warnings come from filling the pool and the sixth from the Spawn call. They are announced
  // before MakeSpawner because the filling already happens inside it.
  for (int i = 0; i < 6; ++i) ExpectLog(Engine::LogType::Warning, "[Spawner]");
  Spawner& spawner = MakeSpawner("Assets/Pool/Stone.prefab");
  EXPECT_EQ(spawner.Count(), 0u);
  EXPECT_EQ(spawner.Spawn<SpawnableObject>(), nullptr);
  EXPECT_EQ(spawner.Count(), 0u);
}

}  // namespace
