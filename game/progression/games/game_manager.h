#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_ref.h"
#include "engine/content/template.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/core/singleton_behaviour.h"
#include "framework/services/event_manager.h"
#include "framework/services/ui_manager.h"
#include "game/progression/bonus/bonus_item_factory.h"
#include "game/progression/games/death_event_args.h"
#include "game/progression/levels/enemy_status_manager.h"

namespace Characters {
class Character;
}

namespace Managers {

/// What a scene load hands to the next scene: the map point to put the hero on (0: the level's own start)
/// and the difficulty.
struct GameData {
  int TargetId = 0;
  int Difficulty = 0;
};

namespace Games::Events {
/// Raised at once when the session stops the game's time, and when it lets it run again.
struct GamePausedEventArgs {};
struct GameResumeEventArgs {};
}  // namespace Games::Events

/// The play session of one loaded scene: it spawns and places the hero, stops the game while anything holds
/// it (forms open, a dialogue, a teleport), plays calm or fighting music, moves the hero between map points
/// and tells enemy behaviour how far away the hero is.
class GameManager final
    : public Zorvek::Runtime::Core::SingletonBehaviour<GameManager>,
      public Zorvek::Runtime::Managers::IEventObserver<Zorvek::Runtime::Managers::Events::FormsChangedEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Levels::FightingStatusChangeEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Games::Events::DeathEventArgs> {
 public:
  static void Describe(Engine::Fields<GameManager>& fields) {
    fields.Add("characterPrefab", &GameManager::characterPrefab);
  }

  /// What holds the game paused. The game runs only while none holds.
  enum class PauseReason : std::uint8_t { Forms, Dialogue, Teleport };

  Characters::Character* Player() const;
  bool IsPaused() const { return _isPaused; }
  /// The joystick's direction; zero while paused.
  glm::vec2 Movement() const { return _movement; }
  void SetMovement(glm::vec2 movement);

  /// Holds the game paused for `reason` (a dialogue by default) and announces it.
  void PauseGame(PauseReason reason = PauseReason::Dialogue);
  /// Lets go of `reason`; the game runs again only when no other reason holds.
  void ResumeGame(PauseReason reason = PauseReason::Dialogue);
  bool IsHeld(PauseReason reason) const { return _holds[static_cast<std::size_t>(reason)] > 0; }

  /// Moves the hero to the map point: fading within this scene, or by loading the point's scene. Unknown
  /// points are ignored. Returns at once.
  void Teleport(int targetPosId);
  bool IsTeleporting() const { return IsHeld(PauseReason::Teleport); }
  /// The hero's distance in x and y; the largest float without a hero.
  float DistanceToPlayer(const Engine::Entity& target) const;
  /// The level's calm or fighting music, else the game's.
  Engine::AssetRef<Engine::AudioClip> GetBgm(bool isFighting) const;

  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Zorvek::Runtime::Managers::Events::FormsChangedEventArgs& e) override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Levels::FightingStatusChangeEventArgs& e) override;

  // Enemy-death rewards and the in-run experience (game_manager_rewards.cpp).
  static constexpr const char* kExpItemPath = "Assets/Arts/Components/Item/ExpItem.prefab";
  static constexpr const char* kBonusItemPath = "Assets/Arts/Components/Item/BonusItem.prefab";
  static constexpr const char* kBossChestPath = "Assets/Arts/Level/Objects/Items/Prefab/BossChest.prefab";
  static constexpr const char* kRoguelikeDialogPath = "Assets/Arts/Roguelike/Prefabs/RoguelikeDialog.prefab";
  static constexpr const char* kMaxLevelToast = "您已领悟了武神全部奥秘，无法获得更多的武神技能！";

  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender, const Games::Events::DeathEventArgs& e) override;
  /// Heals the hero by its life steal and drops the enemy's orb and piles (a boss's in a chest).
  void ProcessEnemyDeath(Characters::Character& character);
  // Fire and forget: the objects appear on later frames, at the position given.
  void DropExpItems(glm::vec3 pos, int exp);
  void DropItems(glm::vec3 pos, std::vector<Games::Bonus::BonusData> items);
  void CreateBossChest(glm::vec3 pos, std::vector<Games::Bonus::BonusData> items);
  /// Queues an amount of in-run experience; amounts are shown one after the other.
  void AddExp(int exp);
  /// Starts showing the next queued amount, unless one is being shown, the hero is dead or this is the town.
  void UpdateExp();
  int CurrentExp() const { return _currentExp; }
  bool IsMaxLevel() const { return _isMaxLevel; }
  const std::deque<int>& ExpQueue() const { return _expQueue; }
  bool IsShowingExp() const { return _updateExpCoroutine.IsRunning(); }

  Engine::AssetRef<Engine::Template> characterPrefab;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void IgnoreMoveCollision();
  void InitCharacter();
  void InitMusic();
  void PlayMusic(bool isFighting);
  /// Stops or starts the game's time by the reasons held, and announces the state.
  void Apply();
  static Engine::Routine TeleportInScene(Engine::Ref<GameManager> self, glm::vec3 position);
  static Engine::Routine DropExpItemsRoutine(Engine::Ref<GameManager> self, glm::vec3 pos, int exp);
  static Engine::Routine DropItemsRoutine(Engine::Ref<GameManager> self, glm::vec3 pos,
                                          std::vector<Games::Bonus::BonusData> items);
  static Engine::Routine CreateBossChestRoutine(Engine::Ref<GameManager> self, glm::vec3 pos,
                                                std::vector<Games::Bonus::BonusData> items);
  static Engine::Routine UpdateExpCoroutine(Engine::Ref<GameManager> self, int delta);

  Engine::Ref<Characters::Character> _player;
  glm::vec2 _movement{0.0f};
  bool _isPaused = false;
  std::array<int, 3> _holds{};
  int _currentExp = 0;
  std::deque<int> _expQueue;
  // Running while an amount is being shown; a routine that ended, however it ended, no longer holds the
  // queue.
  Engine::RoutineHandle _updateExpCoroutine;
  bool _isMaxLevel = false;
};

}  // namespace Managers
