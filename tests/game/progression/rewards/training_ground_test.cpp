// The training ground played from its own scene file: the hero's first bandits fall, their piles home on
// the hero and pay out, their orbs fly to the header, and the first band opens the blessing choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/services/scene_manager.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/roguelikes/roguelike_manager.h"
#include "game/views/items/bonus_item.h"
#include "game/views/items/exp_item.h"
#include "game/views/roguelike/roguelike_dialog.h"
#include "tests/game/progression/player/record_fixture.h"

namespace RewardsTests {
namespace {

constexpr const char* kTraining = "Assets/Scenes/Parts/Part0/Training.scene";
constexpr int kBanditId = 1002;

class TrainingGround : public RecordTests::Record {
 protected:
  void AddSystems(WorldSystems& systems) override {
    systems.animation = true;
    systems.behaviour = true;
    systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path();
  }
  void Screenshot(const std::string& name) {
    const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    Renderer().SaveScreenshot(folder / name);
  }
  std::vector<Characters::Character*> Bandits() {
    std::vector<Characters::Character*> bandits;
    for (auto* character : World().FindAll<Characters::Character>()) {
      if (!character->IsDestroyed() && character->Type() == Characters::Character::Types::Enemy &&
          character->Id() == kBanditId)
        bandits.push_back(character);
    }
    return bandits;
  }
  template <typename T>
  std::size_t Count() {
    std::size_t count = 0;
    for (T* each : World().FindAll<T>()) count += each->IsDestroyed() ? 0 : 1;
    return count;
  }
  static Components::RoguelikeDialog* Dialog() {
    auto* ui = Managers::GameEntry::UI();
    if (!ui || ui->FormCount() == 0) return nullptr;
    return dynamic_cast<Components::RoguelikeDialog*>(ui->Forms().back().Raw());
  }
};

TEST_F(TrainingGround, TheFirstBanditsPayAndTheFirstBandOpensTheChoice) {
  Managers::GameEntry::Scene()->LoadSceneAdditive(kTraining, Managers::GameData{});
  ASSERT_TRUE(
      RunUntil([] { return Managers::GameManager::HasInstance() && Managers::GameManager::Current()->Player(); }, 10));
  RunFrames(5);
  const int coins = Player().Coins();
  auto bandits = Bandits();
  ASSERT_EQ(bandits.size(), 2u);
  // With a bow the hero walks up to the camp and, standing still, shoots the bandits down.
  Player().WearEquipment(Give(RecordTests::kBowNormal));
  Characters::Character& hero = *Managers::GameManager::Current()->Player();
  hero.Controller()->Teleport(bandits[0]->GetEntity().Position() + glm::vec3(-1.2f, -1.8f, 0));
  ASSERT_TRUE(RunUntil([&] { return Count<Components::ExpItem>() > 0; }, 20));
  RunSeconds(0.9);
  Screenshot("training_drops.png");

  // The orbs pass the first band: the choice opens while the piles still hover, frozen with the game.
  ASSERT_TRUE(RunUntil([] { return Dialog() != nullptr; }, 10));
  ASSERT_TRUE(RunUntil([] { return Dialog()->IsStarted() && !Dialog()->IsShowing(); }, 3));
  Screenshot("training_blessing_choice.png");
  EXPECT_EQ(Managers::GameManager::Current()->CurrentExp(), 20) << "the second band's start while the choice is open";
  EXPECT_TRUE(Managers::GameManager::Current()->IsPaused());

  Tap(540, 980);
  EXPECT_EQ(Dialog(), nullptr);
  RunSeconds(0.4);
  Screenshot("training_piles.png");
  EXPECT_EQ(Managers::RoguelikeManager::Instance()->RogueLikeSkills().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return Count<Components::BonusItem>() == 0; }, 10));
  EXPECT_GE(Player().Coins(), coins);
}

}  // namespace
}  // namespace RewardsTests
