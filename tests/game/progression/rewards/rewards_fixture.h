#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/services/event_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/rogue_like_configs.h"
#include "game/progression/player/player_events.h"
#include "game/progression/roguelikes/roguelike_manager.h"
#include "tests/game/progression/session/session_fixture.h"

namespace Components {
class BonusItem;
class BossChest;
class ExpItem;
class RoguelikeDialog;
}  // namespace Components

namespace RewardsTests {

inline constexpr const char* kBandit = "Assets/Arts/Characters/Prefabs/Bandit.prefab";
inline constexpr int kBanditId = 1002;
// Enemies the tests configure beside the shipped table.
inline constexpr int kEliteId = 9101;
inline constexpr int kBossId = 9102;
inline constexpr int kBook = 1007;

/// Hears the blessings chosen and the in-run level-ups.
class RewardEvents final
    : public Engine::Component,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Roguelikes::Events::RoguelikeApplyEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Models::Events::LevelUpEventArgs> {
 public:
  using Sender = Zorvek::Runtime::Managers::EventSender;
  void OnEvent(const Sender&, const Managers::Roguelikes::Events::RoguelikeApplyEventArgs& e) override {
    applied.push_back(e.Skill);
  }
  void OnEvent(const Sender&, const Models::Events::LevelUpEventArgs&) override { ++levelUps; }

  std::vector<const Models::Configs::RogueLikeSkill*> applied;
  int levelUps = 0;

 protected:
  void OnEnable() override;
};

/// A level with the session, its hero and the in-game interface (header, toasts) over the booted game,
/// with an elite and a boss configured beside the shipped enemies.
class Rewards : public SessionTests::Session {
 protected:
  void SetUp() override;

 public:
  /// The session of the level now (a test may make a new one).
  static Managers::GameManager& Game() { return *Managers::GameManager::Current(); }
  static Characters::Character& Hero() { return *Game().Player(); }
  RewardEvents& Heard() { return *_heard; }

  /// A bandit template under the level's enemies, made an enemy of `id` and `difficulty`.
  Characters::Character& SpawnEnemy(glm::vec3 at, int id = kBanditId, int difficulty = 0);
  /// Takes all of the character's health.
  static void Kill(Characters::Character& character);

  std::vector<Components::BonusItem*> Piles();
  std::vector<Components::ExpItem*> Orbs();
  std::vector<Components::BossChest*> Chests();
  /// The blessing choice on top of the form stack, else null.
  static Components::RoguelikeDialog* Dialog();
  /// The texts of the toasts shown now.
  static std::vector<std::string> Toasts();

  /// The bands of the in-run experience as the tests count them: [0, 100), [100, 250), [250, 500),
  /// [500, 1000).
  static void UseTestBands();
  /// A blessing that is in no table.
  static Models::Configs::RogueLikeSkill Blessing(int id, int group, Models::Enums::RogueLikeSkillType type,
                                                  bool reproducible = true, float probability = 1);

 private:
  RewardEvents* _heard = nullptr;
};

}  // namespace RewardsTests
