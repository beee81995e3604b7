// The level runtime: the culling box around the hero, the marks placed from the seeded random source, the
// dungeon's waves, the swarms' clearance and the fighting status.
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/scene/entity.h"
#include "framework/services/ui_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/levels/dungeon_level_manager.h"
#include "game/progression/levels/enemy_status_manager.h"
#include "game/progression/levels/swarm.h"
#include "game/progression/positions/position_components.h"
#include "game/views/toast.h"
#include "tests/game/progression/session/session_fixture.h"

namespace SessionTests {
namespace {

using Managers::Levels::EnemyStatusManager;
using Models::Configs::LevelMarkTypes;

constexpr const char* kStraw = "Assets/Arts/Characters/Prefabs/StrawTarget.prefab";
constexpr const char* kBandit = "Assets/Arts/Characters/Prefabs/Bandit.prefab";

// Adds nothing to Session; it gives these tests a suite name of their own.
class LevelRuntime : public Session {};

// The cases pin down a half-open box: x from -17 up to but not including 17, and y from -30 up to
// but not including 30. So (-17, -30) is active while (17, 0) and (0, 30) are not. Depth does not
// count, as (0, 0, 5) shows.
TEST_F(LevelRuntime, CullingKeepsActiveExactlyWhatLiesInTheBoxAroundTheHero) {
  Managers::LevelManager& level = MakeLevel();
  const struct {
    glm::vec3 at;
    bool active;
  } cases[] = {{{16.9f, 29.9f, 0}, true}, {{17, 0, 0}, false},     {{-17, -30, 0}, true},
               {{0, 30, 0}, false},       {{-17.1f, 0, 0}, false}, {{0, 0, 5}, true}};
  std::vector<Engine::Entity*> things;
  for (const auto& c : cases) {
    things.push_back(&Objects().CreateChild("Thing"));
    things.back()->SetPosition(c.at);
  }
  Engine::Entity& enemy = EnemyGroup().CreateChild("Enemy");
  enemy.SetPosition({40, 0, 0});
  level.RenderPos({0, 0, 0});
  for (std::size_t i = 0; i < things.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(things[i]->ActiveSelf(), cases[i].active);
  }
  EXPECT_FALSE(enemy.ActiveSelf());
  EXPECT_TRUE(EnemyGroup().ActiveSelf()) << "the groups themselves are left alone";
  // The box now spans x from 23 to 57: the enemy at 40 comes back and the first thing, at 16.9,
  // drops out.
  level.RenderPos({40, 0, 0});
  EXPECT_TRUE(enemy.ActiveSelf());
  EXPECT_FALSE(things[0]->ActiveSelf());
}

TEST_F(LevelRuntime, CullingNeverBringsBackAPointThatAQuestHid) {
  Managers::LevelManager& level = MakeLevel();
  Engine::Entity& smith = Objects().CreateChild("Smith");
  Make<Components::Position>(smith, [](Components::Position& p) { p.id = kNpc; });
  RunFrames(1);
  Positions().ShowPosition(kNpc, false);
  // Around x = 100 the box begins at 83, so the smith at 0 is culled. The second pass has him
  // inside again and would wake him if it looked at the box alone.
  level.RenderPos({100, 0, 0});
  level.RenderPos({0, 0, 0});
  EXPECT_FALSE(smith.ActiveSelf());
  // The same trip after the point is shown again, which proves that the quest's state kept him
  // hidden and not the culling.
  Positions().ShowPosition(kNpc, true);
  level.RenderPos({100, 0, 0});
  level.RenderPos({0, 0, 0});
  EXPECT_TRUE(smith.ActiveSelf());
}

TEST_F(LevelRuntime, TheHeroMustTravelEightUnitsBeforeTheBoxIsDrawnAgain) {
  MakeLevel();
  Engine::Entity& edge = Objects().CreateChild("Edge");
  // At x = 20 the edge is outside the first box, which ends at 17, but inside one drawn around
  // 7.9, which would end at 24.9. Its flag therefore tells whether a new pass took place.
  edge.SetPosition({20, 0, 0});
  Managers::GameManager& game = MakeSession();
  Characters::Character& hero = *game.Player();
  RunFrames(1);
  ASSERT_FALSE(edge.ActiveSelf());
  hero.GetEntity().SetPosition({7.9f, 0, 0});
  RunFrames(2);
  EXPECT_FALSE(edge.ActiveSelf()) << "7.9 units: no new pass";
  // This step is only 0.1 long, yet it triggers the pass: the distance is measured from the place
  // of the last pass, and exactly 8 is enough.
  hero.GetEntity().SetPosition({8, 0, 0});
  RunFrames(2);
  EXPECT_TRUE(edge.ActiveSelf()) << "8 units: culled around the new place";
}

TEST_F(LevelRuntime, MarksPlaceTheirCountsFromTheSeededRandomSource) {
  // Chests get one template and random events get two. No row is added for statues, and the total
  // of four below shows that the statue mark places nothing.
  auto& marks = Managers::GameEntry::Configs()->levelMarkConfigs.list;
  marks.push_back({LevelMarkTypes::Chest, nullptr, {Engine::AssetRef<Engine::Template>(kStraw)}});
  marks.push_back({LevelMarkTypes::RandomEvent,
                   nullptr,
                   {Engine::AssetRef<Engine::Template>(kStraw), Engine::AssetRef<Engine::Template>(kBandit)}});
  const std::vector<glm::vec3> spots = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  // Builds a new level on each call and lists what it placed, in child order. The spots differ in
  // x, so the name and x together identify a placement.
  auto place = [&] {
    Engine::Entity& root = World().CreateEntity("Level");
    Make<Managers::LevelManager>(root, [&](Managers::LevelManager& level) {
      level.marks = {{LevelMarkTypes::Chest, spots, 2},
                     {LevelMarkTypes::RandomEvent, spots, 3},
                     {LevelMarkTypes::Statue, spots, 2}};
    });
    std::vector<std::pair<std::string, float>> placed;
    for (Engine::Entity* child : root.Find("DynamicObjects")->Children()) {
      placed.emplace_back(child->Name(), child->LocalPosition().x);
    }
    return placed;
  };
  World().GetRandom().SetSeed(7);
  const auto first = place();
  ASSERT_EQ(first.size(), 4u) << "two chests, and two random events though three were asked: only two exist";
  EXPECT_EQ(first[0].first, "StrawTarget");
  EXPECT_EQ(first[1].first, "StrawTarget");
  EXPECT_NE(first[2].first, first[3].first) << "no random event twice";
  std::set<float> chestSpots = {first[0].second, first[1].second};
  EXPECT_EQ(chestSpots.size(), 2u) << "each kept position is used once";
  // The first call has used up numbers from the source, so the seed must be set again to repeat
  // the sequence.
  World().GetRandom().SetSeed(7);
  EXPECT_EQ(place(), first) << "the same seed, the same placement";
}

/// A dungeon with two waves of straw targets for difficulty 0 and an interval of 30 s.
class Dungeon : public Session {
 protected:
  // Builds the whole tree before the manager is added, because the manager's setup takes the
  // finished list of swarms. Each wave gets two enemies, and all waves are filed under difficulty
  // 0. Wave() works only after this call has stored the dungeon.
  Managers::DungeonLevelManager& MakeDungeon(int waves = 2) {
    Engine::Entity& root = World().CreateEntity("Dungeon");
    root.CreateChild("Objects");
    Engine::Entity& enemies = root.CreateChild("Enemies");
    std::vector<Engine::Ref<Managers::DungeonSwarm>> list;
    for (int i = 0; i < waves; ++i) {
      Engine::Entity& wave = enemies.CreateChild("Wave" + std::to_string(i + 1));
      for (int j = 0; j < 2; ++j) wave.CreateChild("Enemy").SetPosition({float(j), 0, 0});
      list.emplace_back(&wave.AddComponent<Managers::DungeonSwarm>());
    }
    _dungeon = &Make<Managers::DungeonLevelManager>(root, [&](Managers::DungeonLevelManager& d) {
      d.dungeonSwarmDatas = {{0, list}};
      d.refreshInterval = 30;
    });
    return *_dungeon;
  }
  // Counts from 1: Wave(1) is the child made with i = 0. The wave must exist, as the result of
  // Find is dereferenced unchecked.
  Engine::Entity& Wave(int n) { return *_dungeon->GetEntity().Find("Enemies/Wave" + std::to_string(n)); }
  // Destroys the enemies but keeps the wave's own entity, so its active flag can still be read.
  void Wipe(Engine::Entity& wave) {
    for (Engine::Entity* enemy : wave.Children()) enemy->Destroy();
  }
  // Matches the whole text, and passes over empty slots and items without a text field.
  static bool Toasted(const std::string& text) {
    for (const auto& item : Components::Toast::Instance()->Items()) {
      if (item && item->textTip && item->textTip->GetText() == text) return true;
    }
    return false;
  }

  Managers::DungeonLevelManager* _dungeon = nullptr;
};

TEST_F(Dungeon, AWipedWaveReleasesTheNextAtOnce) {
  Managers::DungeonLevelManager& dungeon = MakeDungeon();
  EXPECT_FALSE(Wave(1).ActiveSelf());
  EXPECT_FALSE(Wave(2).ActiveSelf());
  dungeon.Initialize({0, 0, 0}, 0);
  RunSeconds(2.1);
  ASSERT_TRUE(Wave(1).ActiveSelf());
  ASSERT_FALSE(Wave(2).ActiveSelf());
  // With the 2.1 s already run this makes 10 s, a third of the interval, so only the wipe can
  // explain the second wave.
  RunSeconds(7.9);
  Wipe(Wave(1));
  RunFrames(3);
  EXPECT_TRUE(Wave(2).ActiveSelf()) << "wiped at 10 s, long before the 30 s";
  // A wiped swarm stays in the list: the count is 2 and not 1.
  EXPECT_EQ(dungeon.ActiveSwarms().size(), 2u);
}

TEST_F(Dungeon, TheIntervalRunsOnTheWallClockWhileAFormIsOpen) {
  Managers::DungeonLevelManager& dungeon = MakeDungeon();
  MakeSession();
  dungeon.Initialize({0, 0, 0}, 0);
  RunSeconds(2.1);
  ASSERT_TRUE(Wave(1).ActiveSelf());
  Managers::GameEntry::UI()->OpenForm(kDialog);
  // The form must be open and the pause in force before the measured time starts, or part of the
  // interval would pass in running time.
  ASSERT_TRUE(RunUntil([] { return Managers::GameEntry::UI()->FormCount() == 1; }));
  ASSERT_TRUE(Managers::GameManager::Current()->IsPaused());
  // 29 s fall short of the interval of 30 s and the next 2 s go past it. A clock that follows the
  // time scale would stand still for all 31.
  RunSeconds(29);
  EXPECT_FALSE(Wave(2).ActiveSelf());
  RunSeconds(2);
  EXPECT_TRUE(Wave(2).ActiveSelf()) << "31 s of the wall clock, though the game's time stood still";
}

TEST_F(Dungeon, ATimeOutIsNoClearTheCongratulationWaitsForEveryWave) {
  Managers::DungeonLevelManager& dungeon = MakeDungeon();
  dungeon.Initialize({0, 0, 0}, 0);
  RunSeconds(2.1);
  // Nobody in wave 1 has died, so the second wave is released by the interval alone.
  RunSeconds(31);
  ASSERT_TRUE(Wave(2).ActiveSelf());
  // The last wave is wiped while the first still stands. A check of the last wave alone would
  // congratulate too early.
  Wipe(Wave(2));
  RunFrames(3);
  EXPECT_FALSE(Toasted("恭喜通关")) << "wave 1 still has its enemies";
  Wipe(Wave(1));
  RunFrames(3);
  EXPECT_TRUE(Toasted("恭喜通关"));
  (void)dungeon;
}

TEST_F(LevelRuntime, TheLastTwoEnemiesOfASwarmKilledInOneFrameReportOnce) {
  MakeLevel();
  Engine::Entity& bandits = World().CreateEntity("Bandits");
  Components::Swarm& swarm = Make<Components::Swarm>(bandits, [](Components::Swarm& s) { s.id = kSwarm; });
  auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
  Engine::Entity& a = catalogue.InstantiateNow(kBandit, &bandits);
  Engine::Entity& b = catalogue.InstantiateNow(kBandit, &bandits);
  RunFrames(2);
  ASSERT_NE(Positions().Get(kSwarm), nullptr);
  // No frame runs between the two calls, so the swarm finds both enemies gone at once. Reporting
  // per death would give two events instead of one.
  a.Destroy();
  b.Destroy();
  RunFrames(3);
  ASSERT_EQ(Events().quests.size(), 1u);
  EXPECT_EQ(Events().quests[0].Type, Managers::Quests::EventType::KillSwarm);
  EXPECT_EQ(Events().quests[0].ID, kSwarm);
  EXPECT_TRUE(swarm.Reported());
}

TEST_F(LevelRuntime, TheFightBeginsWithTheFirstFighterAndEndsWithTheLast) {
  MakeLevel();
  Engine::Object first, second;
  // Repeated calls for one object count once. A plain counter would stand at 6 after the second
  // fighter joins, and the three stops below could not bring it to zero.
  for (int i = 0; i < 5; ++i) EnemyStatusManager::BecomeFighting(&first);
  EnemyStatusManager::BecomeFighting(&second);
  RunFrames(3);
  EXPECT_EQ(Events().fighting, std::vector<bool>{true});
  EnemyStatusManager::StopFighting(&first);
  // The second stop for the same object must not use up the other fighter's place, so no event is
  // expected yet.
  EnemyStatusManager::StopFighting(&first);
  RunFrames(3);
  EXPECT_EQ(Events().fighting, std::vector<bool>{true});
  EnemyStatusManager::StopFighting(&second);
  RunFrames(3);
  EXPECT_EQ(Events().fighting, (std::vector<bool>{true, false}));

  // One gone without a word never keeps the fight going: the next fighter's leaving ends it.
  auto gone = std::make_unique<Engine::Object>();
  EnemyStatusManager::BecomeFighting(gone.get());
  RunFrames(3);
  gone.reset();
  // A destroyed fighter no longer counts, and this holds at once, without a frame in between.
  EXPECT_FALSE(EnemyStatusManager::IsFighting());
  Engine::Object third;
  EnemyStatusManager::BecomeFighting(&third);
  EnemyStatusManager::StopFighting(&third);
  RunFrames(4);
  // The first two entries are from the fight above. The third is the lost fighter joining; its
  // loss raises no event, so the next fighter brings a second true in a row, and its leaving gives
  // the final false.
  EXPECT_EQ(Events().fighting, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
}  // namespace SessionTests
