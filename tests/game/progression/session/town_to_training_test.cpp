// A player's first walk: from the start view into the town, where the stick
// (pressed and dragged through the window's pointer events) walks the hero
// north through the town's gate portal into the training ground, which plays
// its own music. Both places are kept as screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/scene/entity.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "framework/services/ui_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/levels/level_manager.h"
#include "game/views/hud/hp_bar.h"
#include "tests/game/road_fixture.h"

namespace SessionTests {
namespace {

using Managers::GameEntry;
using Managers::GameManager;
constexpr const char* kTraining = "Assets/Scenes/Parts/Part0/Training.scene";

class TownToTraining : public RoadTests::RoadFixture {
 protected:
  void AddSystems(WorldSystems& systems) override {
    systems.animation = true;
    systems.behaviour = true;
    systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path();
    systems.audio->capture = true;
  }
  static bool InScene(const char* address) {
    auto* scenes = GameEntry::Scene();
    return scenes && !scenes->IsLoading() && scenes->CurrentScene() && scenes->CurrentScene()->Name() == address &&
           GameManager::HasInstance() && GameManager::Current()->Player();
  }
  static Characters::Character& Hero() { return *GameManager::Current()->Player(); }
  void Screenshot(const char* name) {
    const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    DrawFrame().SavePng(folder / name);
  }
};

TEST_F(TownToTraining, TheStickWalksTheHeroThroughTheGatePortalIntoTheTrainingGroundWhereItsMusicPlays) {
  BootToSignIn();
  Tap(kBoxX, kBoxY);
  Tap(kStartX, kStartY);
  ASSERT_TRUE(RunUntil(InTown, 10));
  ASSERT_TRUE(RunUntil([] { return GameEntry::UI()->FormCount() == 0 && InScene(GameEntry::kMainTownAddress); }, 5));
  EXPECT_FALSE(GameManager::Current()->IsPaused());
  const glm::vec3 start = Hero().GetEntity().Position();
  EXPECT_NEAR(start.y, -3.2f, 0.01f) << "the town's own start";
  auto* bar = Hero().GetEntity().GetComponentInChildren<Components::HpBar>(true);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->GetEntity().ActiveSelf()) << "no health bars in the town";
  RunSeconds(0.5);
  Screenshot("session_town.png");
  const int townMusic = Tools::AudioExtensions::MusicAudioID();
  EXPECT_NE(townMusic, 0) << "the town plays its tune";

  // The finger comes down on the lower half of the screen and slides up past
  // the stick's rim, and stays.
  Play("0 drag 540 1500 540 1000 8");
  RunSeconds(1.5);
  EXPECT_GT(GameManager::Current()->Movement().y, 0.5f) << "the stick points north";
  EXPECT_GT(Hero().GetEntity().Position().y, start.y + 0.2f) << "the hero walks";
  ASSERT_TRUE(RunUntil([] { return InScene(kTraining); }, 15)) << "through the north gate's portal";

  // The training ground places the hero on the portal's target point, lets go
  // of the stick, and plays.
  EXPECT_EQ(GameManager::Current()->Movement(), glm::vec2(0.0f));
  EXPECT_NEAR(Hero().GetEntity().Position().x, 0, 0.01f);
  EXPECT_NEAR(Hero().GetEntity().Position().y, -12.5f, 0.01f);
  auto level = Managers::LevelManager::Current();
  ASSERT_TRUE(Engine::IsLive(level));
  EXPECT_TRUE(level->isNewbie);
  EXPECT_EQ(GameEntry::UI()->FormCount(), 0);
  EXPECT_FALSE(GameManager::Current()->IsPaused());
  auto* trainingBar = Hero().GetEntity().GetComponentInChildren<Components::HpBar>(true);
  ASSERT_NE(trainingBar, nullptr);
  EXPECT_TRUE(trainingBar->GetEntity().ActiveSelf()) << "out of the town the bars show";

  EXPECT_EQ(GameManager::Current()->GetBgm(false).Address(), "Assets/Audio/Music/DrillYard");
  EXPECT_NE(Tools::AudioExtensions::MusicAudioID(), townMusic) << "the training ground's own tune";
  auto* engine = World().GetSystem<Engine::AudioEngine>();
  ASSERT_NE(engine, nullptr);
  RunSeconds(1.5);  // the new clip's fade-in
  engine->ClearCaptured();
  RunSeconds(3);
  const auto& samples = engine->Captured();
  ASSERT_FALSE(samples.empty());
  double sum = 0;
  float peak = 0;
  for (float s : samples) {
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::fabs(s));
  }
  const double rms = std::sqrt(sum / static_cast<double>(samples.size()));
  EXPECT_GT(rms, 0.01) << "the music is heard";
  EXPECT_LT(peak, 1.0f) << "and not clipped";
  Screenshot("session_training.png");

  // Back south through the moon gate, once the first finger is up: the town again, on its waypoint.
  RunSeconds(3);
  Play("0 drag 540 1100 540 1600 6");
  ASSERT_TRUE(RunUntil([] { return InScene(GameEntry::kMainTownAddress); }, 10))
      << "the hero stands at " << Hero().GetEntity().Position().x << ", " << Hero().GetEntity().Position().y;
  EXPECT_NEAR(Hero().GetEntity().Position().x, 1.5f, 0.01f);
  EXPECT_NEAR(Hero().GetEntity().Position().y, -1.5f, 0.01f);
  EXPECT_FALSE(GameManager::Current()->IsPaused());
}

}  // namespace
}  // namespace SessionTests
