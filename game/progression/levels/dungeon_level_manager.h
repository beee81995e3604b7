#pragma once

#include <cstdint>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/progression/levels/level_manager.h"

namespace Managers {

/// Marks a wave's group object; its children are the wave's enemies.
class DungeonSwarm final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

/// The waves of one difficulty, in release order.
struct DungeonSwarmData {
  static void Describe(Engine::Fields<DungeonSwarmData>& fields) {
    fields.Add("difficulty", &DungeonSwarmData::difficulty);
    fields.Add("dungeonSwarms", &DungeonSwarmData::dungeonSwarms);
  }
  int difficulty = 0;
  std::vector<Engine::Ref<DungeonSwarm>> dungeonSwarms;
};

/// Waits until every watched wave is wiped out or `timeout` seconds of the wall clock have passed, which
/// also pass while the game is paused. The list is watched live, so waves released later count too.
class WaitSwarmsAllDiedOrTimeout final {
 public:
  WaitSwarmsAllDiedOrTimeout(const std::vector<Engine::Ref<DungeonSwarm>>& swarms, int timeout, std::int64_t now);
  /// Whether to go on waiting, polled once a frame.
  bool MoveNext(std::int64_t now) const;
  /// Every released wave is wiped out.
  bool AllDied() const;

 private:
  const std::vector<Engine::Ref<DungeonSwarm>>* _swarms;
  int _timeout;
  std::int64_t _startTime;
};

/// A dungeon's level: besides the level's own work it keeps the waves of every difficulty hidden and
/// releases those of the chosen one, each when the released ones are wiped out or the interval has passed.
class DungeonLevelManager final : public LevelManager {
 public:
  static void Describe(Engine::Fields<DungeonLevelManager>& fields) {
    fields.Add("dungeonSwarmDatas", &DungeonLevelManager::dungeonSwarmDatas);
    fields.Add("refreshInterval", &DungeonLevelManager::refreshInterval);
  }

  void Initialize(glm::vec3 pos, int difficulty) override;
  const std::vector<Engine::Ref<DungeonSwarm>>& ActiveSwarms() const { return _activeSwarms; }

  std::vector<DungeonSwarmData> dungeonSwarmDatas;
  /// Seconds: the longest wait before the next wave.
  int refreshInterval = 0;

 protected:
  void OnWake() override;

 private:
  static Engine::Routine SpawnSwarm(Engine::Ref<DungeonLevelManager> self);

  std::vector<Engine::Ref<DungeonSwarm>> _currentSwarms;
  std::vector<Engine::Ref<DungeonSwarm>> _activeSwarms;
};

}  // namespace Managers
