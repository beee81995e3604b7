#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/services/event_manager.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/levels/level_manager.h"
#include "game/progression/positions/position_manager.h"
#include "game/progression/quests/quest_event_args.h"
#include "tests/game/progression/player/record_fixture.h"

namespace SessionTests {

namespace Games = Managers::Games::Events;

// Map points the tests configure beside the shipped table, in a scene of the tests' own.
inline constexpr int kTestScene = 99;
inline constexpr int kNpc = 9012;
inline constexpr int kAnchor = 9020;
inline constexpr int kFarAnchor = 9021;
inline constexpr int kSwarm = 9030;
inline constexpr int kOtherScenePoint = 9040;
inline constexpr const char* kDialog = "Assets/Arts/Components/Dialog/UniversalDialog.prefab";

/// Hears what the session, the points and the fights announce.
class SessionEvents final
    : public Engine::Component,
      public Zorvek::Runtime::Managers::IEventObserver<Games::GamePausedEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Games::GameResumeEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::PositionShowEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Quests::QuestEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Levels::FightingStatusChangeEventArgs> {
 public:
  using Sender = Zorvek::Runtime::Managers::EventSender;
  void OnEvent(const Sender&, const Games::GamePausedEventArgs&) override { ++paused; }
  void OnEvent(const Sender&, const Games::GameResumeEventArgs&) override { ++resumed; }
  void OnEvent(const Sender&, const Managers::PositionShowEventArgs& e) override { shows.push_back(e); }
  void OnEvent(const Sender&, const Managers::Quests::QuestEventArgs& e) override { quests.push_back(e); }
  void OnEvent(const Sender&, const Managers::Levels::FightingStatusChangeEventArgs& e) override {
    fighting.push_back(e.IsFighting);
  }

  int paused = 0;
  int resumed = 0;
  std::vector<Managers::PositionShowEventArgs> shows;
  std::vector<Managers::Quests::QuestEventArgs> quests;
  std::vector<bool> fighting;

 protected:
  void OnEnable() override;
};

/// The booted game with its player loaded, a few map points configured in a scene named after the current
/// one, and helpers that lay out a level as its scene file would.
class Session : public RecordTests::Record {
 protected:
  void SetUp() override;

 public:
  static Managers::PositionManager& Positions() { return *Managers::GameEntry::Position(); }
  SessionEvents& Events() { return *_heard; }
  /// The tests' points and scene beside the shipped tables, and a listener (again after a Restart).
  void AddPoints();

  /// An entity with a component whose fields are set before it wakes, as a scene file does.
  template <typename T, typename F>
  T& Make(Engine::Entity& entity, F&& set) {
    entity.SetActive(false);
    T& component = entity.AddComponent<T>();
    set(component);
    entity.SetActive(true);
    return component;
  }
  /// A level root with its three groups; enemies go into the group "Group".
  Managers::LevelManager& MakeLevel(glm::vec3 initial = glm::vec3(0.0f));
  /// A session over the level that spawns the shipped hero.
  Managers::GameManager& MakeSession();
  Engine::Entity& Objects() { return *_level->Find("Objects"); }
  Engine::Entity& EnemyGroup() { return *_level->Find("Enemies/Group"); }
  Engine::Entity& Level() { return *_level; }

 private:
  SessionEvents* _heard = nullptr;
  Engine::Entity* _level = nullptr;
};

}  // namespace SessionTests
