// The play session: the hero placed, the pause and the reasons that hold it, the music by the fighting
// status, teleports inside a scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/levels/enemy_status_manager.h"
#include "game/progression/positions/position_components.h"
#include "tests/game/progression/session/session_fixture.h"

namespace SessionTests {
namespace {

using Managers::GameManager;
using Reason = Managers::GameManager::PauseReason;

class GameSession : public Session {
 protected:
  static Zorvek::Runtime::Managers::UIManager& UI() { return *Managers::GameEntry::UI(); }
  // Runs frames until the requested form is counted, then returns the id that CloseForm takes. The
  // count is read after the request, so the wait relies on OpenForm adding the form on a later
  // frame.
  int OpenDialog() {
    const int id = UI().OpenForm(kDialog);
    const int before = UI().FormCount();
    RunUntil([&] { return UI().FormCount() == before + 1; });
    return id;
  }
  float TimeScale() { return World().Time().TimeScale(); }
  /// The in-game interface, whose fader covers a teleport.
  void AddInterface() {
    World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow("Assets/Arts/Components/Cameras/Cameras.prefab");
    World().GetSystem<Engine::AssetCatalogue>()->InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab");
  }
  // Drops z, so a test compares only the place in the plane.
  static glm::vec2 Where(const Characters::Character& c) { return glm::vec2(c.GetEntity().Position()); }
};

// The start travels from MakeLevel's Start child to the hero. Whole numbers this small are exact
// in a float, so plain equality is enough here.
TEST_F(GameSession, TheHeroStartsOnTheLevelsInitialPosition) {
  MakeLevel({2, -3, 0});
  GameManager& game = MakeSession();
  ASSERT_NE(game.Player(), nullptr);
  EXPECT_EQ(game.Player()->Type(), Characters::Character::Types::Player);
  EXPECT_EQ(Where(*game.Player()), glm::vec2(2, -3));
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameSession, ASceneLoadedForAMapPointPutsTheHeroOnThatPoint) {
  auto* scenes = Managers::GameEntry::Scene();
  scenes->LoadSceneAdditive("Assets/Scenes/Parts/Part0/Training.scene", Managers::GameData{230, 0});
  // The order of the conditions matters: Current() is dereferenced only once loading has ended and
  // an instance exists, and the hero may still be null after that.
  ASSERT_TRUE(RunUntil(
      [&] { return !scenes->IsLoading() && GameManager::HasInstance() && GameManager::Current()->Player(); }, 10));
  const glm::vec2 at = Where(*GameManager::Current()->Player());
  EXPECT_NEAR(at.x, 3.6f, 1e-4f) << "on the bandits' swarm point, not the level's start";
  EXPECT_NEAR(at.y, 4.0f, 1e-4f);
  // The bandits' corner of the training ground, kept for a person to look at.
  RunSeconds(1);
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  // An existing folder is no error for create_directories, so the test can run again over its
  // earlier picture.
  std::filesystem::create_directories(folder);
  DrawFrame().SavePng(folder / "training_ground.png");
}

// Builds the manager by hand with an empty setup, because MakeSession would fill in
// characterPrefab.
TEST_F(GameSession, WithoutAHeroTemplateTheSceneHasNoHero) {
  MakeLevel();
  Engine::Entity& entity = World().CreateEntity("GameManager");
  // Announced before the manager is made, since the warning may come while it starts.
  ExpectLog(Engine::LogType::Warning, "[Game]玩家预制体不存在");
  GameManager& game = Make<GameManager>(entity, [](GameManager&) {});
  RunFrames(1);
  EXPECT_EQ(game.Player(), nullptr);
  Engine::Entity& far = World().CreateEntity("Far");
  far.SetPosition({1, 1, 9});
  // With no hero the answer is the largest finite float, so a check such as distance < range fails
  // for every smaller range and needs no null test.
  EXPECT_EQ(game.DistanceToPlayer(far), 3.4028235e38f);
}

TEST_F(GameSession, DistanceToThePlayerIgnoresDepth) {
  MakeLevel();
  GameManager& game = MakeSession();
  Engine::Entity& other = World().CreateEntity("Other");
  other.SetPosition({3, 4, 100});
  // The hero stands at the origin, so 3 and 4 give 5. Counting the depth of 100 would give about
  // 100.1.
  EXPECT_FLOAT_EQ(game.DistanceToPlayer(other), 5.0f);
}

TEST_F(GameSession, FormsPauseAndResumeByCount) {
  MakeLevel();
  GameManager& game = MakeSession();
  // Event counts are compared with a snapshot taken just before each step, so pauses raised
  // earlier do not matter.
  const int pausedBefore = Events().paused;
  const int first = OpenDialog();
  EXPECT_TRUE(game.IsPaused());
  EXPECT_EQ(TimeScale(), 0.0f);
  EXPECT_GT(Events().paused, pausedBefore);
  game.SetMovement({1, 0});
  EXPECT_EQ(game.Movement(), glm::vec2(0.0f)) << "no walking while paused";

  const int pausedAfterOne = Events().paused;
  const int second = OpenDialog();
  EXPECT_GT(Events().paused, pausedAfterOne) << "a second form pauses again";
  // The older form closes first: the pause depends on how many forms are open and not on which one
  // opened last.
  UI().CloseForm(first);
  RunFrames(2);
  EXPECT_TRUE(game.IsPaused()) << "one form is still open";
  const int resumedBefore = Events().resumed;
  UI().CloseForm(second);
  RunFrames(2);
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_GT(Events().resumed, resumedBefore);
}

TEST_F(GameSession, ADialogueAndAFormHoldThePauseTogether) {
  MakeLevel();
  GameManager& game = MakeSession();
  // The dialogue and the forms are separate reasons. Time runs again only when neither holds, and
  // the two halves of this test release them in opposite orders.
  game.PauseGame(Reason::Dialogue);
  const int form = OpenDialog();
  UI().CloseForm(form);
  RunFrames(2);
  EXPECT_TRUE(game.IsPaused()) << "the dialogue still runs";
  EXPECT_EQ(TimeScale(), 0.0f);
  const int again = OpenDialog();
  game.ResumeGame(Reason::Dialogue);
  EXPECT_TRUE(game.IsPaused()) << "the form is still open";
  UI().CloseForm(again);
  RunFrames(2);
  EXPECT_FALSE(game.IsPaused());
}

TEST_F(GameSession, AFormOpenOnTheFirstFrameKeepsTheGamePaused) {
  MakeLevel();
  // The form is open and counted before the manager exists, so the manager cannot have heard it
  // open. It has to look for open forms when it starts.
  OpenDialog();
  GameManager& game = MakeSession();
  EXPECT_TRUE(game.IsPaused());
  EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(GameSession, ATeleportInTheSceneFadesMovesAndResumes) {
  AddInterface();
  MakeLevel();
  GameManager& game = MakeSession();
  Engine::Entity& stele = World().CreateEntity("Stele");
  stele.SetPosition({4, 5, 0});
  Make<Components::Positions::Anchor>(stele, [](auto& a) { a.id = kAnchor; });
  // The pause and the teleporting flag are both set within this call, before any frame runs.
  game.Teleport(kAnchor);
  EXPECT_TRUE(game.IsPaused());
  EXPECT_TRUE(game.IsTeleporting());
  RunFrames(3);
  EXPECT_NE(Where(*game.Player()), glm::vec2(4, 5)) << "it moves only once the screen is black";
  ASSERT_TRUE(RunUntil([&] { return !game.IsTeleporting(); }, 5));
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(Where(*game.Player()), glm::vec2(4, 5));
  // No point is registered under 777, so the call must leave no pause behind: no fade would follow
  // to release it.
  game.Teleport(777);
  EXPECT_FALSE(game.IsPaused()) << "an unknown point is ignored";
}

TEST_F(GameSession, ATeleportThatThrowsStillLetsTheGameRun) {
  AddInterface();
  MakeLevel();
  GameManager& game = MakeSession();
  Engine::Entity& stele = World().CreateEntity("Stele");
  Make<Components::Positions::Anchor>(stele, [](auto& a) { a.id = kAnchor; });
  game.Teleport(kAnchor);
  ASSERT_TRUE(game.IsPaused());
  // The hero disappears after the teleport has begun but before the move, so the move itself
  // touches a destroyed object and throws. The flag and the pause must be cleared on that path
  // too, or the game would stay frozen.
  game.Player()->GetEntity().Destroy();
  ExpectLog(Engine::LogType::Exception, "a reference to a destroyed object was used");
  ASSERT_TRUE(RunUntil([&] { return !game.IsTeleporting(); }, 5));
  EXPECT_FALSE(game.IsPaused());
  EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(GameSession, TheMusicFollowsTheFightingStatus) {
  Managers::LevelManager& level = MakeLevel();
  // Only the fighting clip is set. The calm one stays empty, which makes GetBgm(false) fall back
  // to the clip in the basic configuration.
  level.bgMusicFighting = Engine::AssetRef<Engine::AudioClip>("Assets/Audio/Sound/Click");
  GameManager& game = MakeSession();
  EXPECT_EQ(game.GetBgm(false).Address(), Managers::GameEntry::Configs()->systemBasicConfig.bgMusicCommon.Address())
      << "the level sets no calm clip: the game's";
  EXPECT_EQ(game.GetBgm(true).Address(), "Assets/Audio/Sound/Click");
  const int calm = Tools::AudioExtensions::MusicAudioID();
  EXPECT_NE(calm, 0);
  // A bare object is enough, as the status manager is only told who fights.
  Engine::Object bandit;
  Managers::Levels::EnemyStatusManager::BecomeFighting(&bandit);
  RunFrames(3);
  const int fighting = Tools::AudioExtensions::MusicAudioID();
  EXPECT_NE(fighting, calm);
  Managers::Levels::EnemyStatusManager::StopFighting(&bandit);
  RunFrames(3);
  // Asks only that the fighting music's id is gone, not that the earlier calm id returns.
  EXPECT_NE(Tools::AudioExtensions::MusicAudioID(), fighting);
}

}  // namespace
}  // namespace SessionTests
