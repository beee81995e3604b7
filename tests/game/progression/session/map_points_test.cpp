// Map points: registration by id, the show state that quests change, and when it reaches the disk.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/progression/positions/position_components.h"
#include "game/views/map/portal.h"
#include "tests/game/progression/session/session_fixture.h"

namespace SessionTests {
namespace {

using Models::Configs::PositionType;

class MapPoints : public Session {
 protected:
  // The entity is moved before the component is added, because a point registers at the place
  // where it stands.
  Components::Position& Point(int id, glm::vec3 at, bool startsHidden = false) {
    Engine::Entity& entity = World().CreateEntity("Point" + std::to_string(id));
    entity.SetPosition(at);
    return Make<Components::Position>(entity, [&](Components::Position& p) {
      p.id = id;
      p.disableAfterAwake = startsHidden;
    });
  }
};

// One valid registration comes first, so that the second case is a true duplicate. Each refusal
// returns false and logs its own warning.
TEST_F(MapPoints, RegisteringRefusesZeroDuplicatesAndUnconfiguredIdsWithTheirWarnings) {
  ASSERT_TRUE(Positions().Register(kNpc, {1, 2, 0}));
  const struct {
    int id;
    const char* warning;
  } cases[] = {{0, "[PositionManager]ID不能为0"},
               {kNpc, "[PositionManager]已存在ID为9012的点位"},
               {777, "[PositionManager]未找到ID为777的点位配置"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ExpectLog(Engine::LogType::Warning, c.warning);
    EXPECT_FALSE(Positions().Register(c.id, {5, 5, 0}));
    EXPECT_TRUE(Logs().Contains(Engine::LogType::Warning, c.warning));
  }
  // Still (1, 2, 0) from the first call and not the (5, 5, 0) of the refused one.
  EXPECT_EQ(Positions().Get(kNpc)->Position(), glm::vec3(1, 2, 0)) << "the duplicate changed nothing";
  // Looking up an unknown id warns as well as returning null, so the warning has to be announced
  // first.
  ExpectLog(Engine::LogType::Warning, "[PositionManager]不存在ID为777的点位");
  EXPECT_EQ(Positions().Get(777), nullptr);
}

TEST_F(MapPoints, APointRegistersWhereItStandsAndLeavesWithItsObject) {
  Components::Position& smith = Point(kNpc, {3, 4, 0});
  ASSERT_NE(Positions().Get(kNpc), nullptr);
  EXPECT_EQ(Positions().Get(kNpc)->Position(), glm::vec3(3, 4, 0));
  EXPECT_EQ(Positions().Get(kNpc)->Config().type, PositionType::Npc);
  smith.GetEntity().Destroy();
  // The frame lets the destruction take effect before the lookup.
  RunFrames(1);
  ExpectLog(Engine::LogType::Warning, "[PositionManager]不存在ID为9012的点位");
  EXPECT_EQ(Positions().Get(kNpc), nullptr);
}

TEST_F(MapPoints, ShowingAPointTellsItAtOnceEvenWhenItStartedHidden) {
  Components::Position& hidden = Point(kNpc, {0, 0, 0}, true);
  RunFrames(1);
  ASSERT_FALSE(hidden.GetEntity().ActiveSelf()) << "no saved state: as authored, hidden";
  ASSERT_NE(Positions().Get(kNpc), nullptr) << "a hidden point stays registered";

  // No frame runs between this call and the checks: both the event and the entity's active flag
  // must change inside it.
  Positions().ShowPosition(kNpc, true);
  ASSERT_EQ(Events().shows.size(), 1u);
  EXPECT_EQ(Events().shows[0].Id, kNpc);
  EXPECT_TRUE(Events().shows[0].Show);
  EXPECT_TRUE(hidden.GetEntity().ActiveSelf()) << "in the same call";
  // The first value tells whether a state has been recorded and the second is that state. A point
  // never touched gives (false, false), while one hidden on purpose gives (true, false).
  EXPECT_EQ(Positions().ShowState(kNpc), std::make_pair(true, true));

  Positions().ShowPosition(kNpc, false);
  EXPECT_FALSE(hidden.GetEntity().ActiveSelf());
  EXPECT_EQ(Positions().ShowState(kAnchor), std::make_pair(false, false));
}

TEST_F(MapPoints, TheStateReachesTheStoreOnlyThroughSaveToDisk) {
  // Changes the state in memory only. The commit that follows finds nothing under the key, so
  // Holds answers 0.
  Positions().ShowPosition(kNpc, false);
  Commit();
  EXPECT_EQ(Holds(Managers::PositionManager::PositionShowCtrlKey), "0");

  // The game closes before the next save point: the point is back on the next run.
  Restart();
  // The new run needs the test's rows and event recorder again.
  AddPoints();
  EXPECT_EQ(Positions().ShowState(kNpc), std::make_pair(false, false));

  Positions().ShowPosition(kNpc, false);
  Positions().ShowPosition(kAnchor, true);
  // Two steps are needed: SaveToDisk hands the states to the settings, and Commit then brings them
  // to the store.
  Positions().SaveToDisk();
  Commit();
  EXPECT_EQ(Stored(Managers::PositionManager::PositionShowCtrlKey), R"({"Show":{"9012":false,"9020":true}})");
  Restart();
  // The rows are not added again here, so the states come from the stored record alone.
  EXPECT_EQ(Positions().ShowState(kNpc), std::make_pair(true, false));
  EXPECT_EQ(Positions().ShowState(kAnchor), std::make_pair(true, true));
}

TEST_F(MapPoints, AnUnreadableRecordIsKeptAsideAndThePointsStartAsAuthored) {
  // The record breaks off after the colon, so it is not valid JSON. Id 12 can be read in it, yet
  // nothing is salvaged: its state below is (false, false).
  Settings().Set(Managers::PositionManager::PositionShowCtrlKey, std::string("{\"Show\":{\"12\":"));
  Commit();
  ExpectLog(Engine::LogType::Error, "The setting PositionShowCtrl cannot be read");
  Restart();
  AddPoints();
  EXPECT_EQ(Positions().ShowState(12), std::make_pair(false, false));
  // The broken text moves to a key with an added suffix, so a later save under the usual key does
  // not overwrite it.
  EXPECT_EQ(Holds("PositionShowCtrl.unreadable"), "1");
  Components::Position& npc = Point(kNpc, {0, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(npc.GetEntity().ActiveSelf());
}

TEST_F(MapPoints, TheNearestPointOfAKindIsTheFirstOfEquallyNearOnes) {
  Positions().Register(kNpc, {1, 0, 0});
  Positions().Register(kAnchor, {0, 5, 0});
  Positions().Register(kFarAnchor, {0, -5, 0});
  Positions().Register(kOtherScenePoint, {0, 1, 0});
  // Both anchors are 5 away. The anchor of the other scene is only 1 away and would win if scenes
  // were not compared.
  const Managers::PositionData* nearest = Positions().GetNearestPos({0, 0, 0}, PositionType::Anchor);
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(nearest->Config().id, kAnchor) << "of two equally near, the one registered first";
  // None accepts every kind, so the smith at distance 1 beats the anchors at 5.
  EXPECT_EQ(Positions().GetNearestPos({0, 0, 0}, PositionType::None)->Config().id, kNpc)
      << "a point of another scene never counts";
  EXPECT_EQ(Positions().GetNearestPos({0, 0, 0}, PositionType::Trigger), nullptr);
}

TEST_F(MapPoints, EveryWalkInOfTheHeroIsOneEntryAndAnEnemyIsNone) {
  MakeLevel();
  Managers::GameManager& game = MakeSession();
  // A trigger area and a portal (to a point that does not exist) side by side.
  auto area = [&](const char* name, float x, auto add) {
    Engine::Entity& entity = World().CreateEntity(name);
    entity.SetPosition({x, 0, 0});
    // The entity stays inactive while its collider and component are filled in, so neither wakes
    // with an id or size not yet set. Activating it comes last.
    entity.SetActive(false);
    auto& box = entity.AddComponent<Engine::BoxCollider>();
    box.size = {1, 1};
    box.isTrigger = true;
    add(entity);
    entity.SetActive(true);
  };
  area("Gate", 6, [](Engine::Entity& e) { e.AddComponent<Components::Trigger>().id = kFarAnchor; });
  area("Door", -6, [](Engine::Entity& e) {
    auto& portal = e.AddComponent<Components::Portal>();
    // The portal reports entries under its own id. Its target has no registered point, so the hero
    // stays where the test puts him.
    portal.id = kSwarm;
    portal.targetPosId = 777;
  });
  RunFrames(2);
  ASSERT_NE(Positions().Get(kFarAnchor), nullptr);
  auto entries = [&](int id) {
    // Filters by kind and id, as the recorder keeps every quest event it hears.
    return std::count_if(Events().quests.begin(), Events().quests.end(),
                         [&](const auto& e) { return e.Type == Managers::Quests::EventType::EnterArea && e.ID == id; });
  };
  // Going back to the origin between visits takes the hero out of both areas, so the next arrival
  // is a new entry. The totals must be 1 and then 2; counting feet and hitbox separately would
  // give 2 and then 4.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    for (float x : {6.0f, -6.0f}) {
      game.Player()->Controller()->Teleport({x, 0, 0});
      RunFrames(3);
      game.Player()->Controller()->Teleport({0, 0, 0});
      RunFrames(3);
    }
    EXPECT_EQ(entries(kFarAnchor), visit) << "the hero's feet and hitbox are one visitor";
    EXPECT_EQ(entries(kSwarm), visit);
  }
  ExpectLog(Engine::LogType::Warning, "not player layer");
  Engine::Entity& bandit =
      World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow("Assets/Arts/Characters/Prefabs/Bandit.prefab");
  // Puts the bandit on the gate. The area notices it, as the expected warning shows, but the count
  // stays at 2.
  bandit.SetPosition({6, 0, 0});
  RunFrames(3);
  EXPECT_EQ(entries(kFarAnchor), 2) << "an enemy is no visitor";
}

}  // namespace
}  // namespace SessionTests
