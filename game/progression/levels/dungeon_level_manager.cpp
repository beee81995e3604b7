/*
 * Hides the waves on wake, then releases those of one difficulty in turn from a routine.
 * Initialize copies the matching waves into the list the routine walks, and the routine adds each
 * to a second list as it shows it. The wait object reads that second list through a pointer, so
 * the list must outlive the wait.
 */
#include "game/progression/levels/dungeon_level_manager.h"

#include "engine/platform/clock.h"
#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "game/views/toast.h"

namespace Managers {

WaitSwarmsAllDiedOrTimeout::WaitSwarmsAllDiedOrTimeout(const std::vector<Engine::Ref<DungeonSwarm>>& swarms,
                                                       int timeout, std::int64_t now)
    : _swarms(&swarms), _timeout(timeout), _startTime(now) {}

bool WaitSwarmsAllDiedOrTimeout::AllDied() const {
  for (const auto& swarm : *_swarms) {
    DungeonSwarm* group = swarm.TryGet();
    // A reference that no longer resolves counts as a wiped-out wave, so a removed group can't
    // hold up the dungeon.
    if (!group) continue;
    // Culled enemies are inactive but still children: they count as alive.
    for (Engine::Entity* child : group->GetEntity().Children()) {
      if (!child->IsDestroyed()) return false;
    }
  }
  return true;
}

bool WaitSwarmsAllDiedOrTimeout::MoveNext(std::int64_t now) const {
  if (_swarms->empty()) return false;
  // The limit itself still waits: started at 100 with a timeout of 30, the wait goes on at 130 and
  // ends at 131.
  if (now - _startTime > _timeout) return false;
  return !AllDied();
}

void DungeonLevelManager::OnWake() {
  LevelManager::OnWake();
  for (const auto& data : dungeonSwarmDatas) {
    for (const auto& swarm : data.dungeonSwarms) {
      if (DungeonSwarm* group = swarm.TryGet()) group->SetActive(false);
    }
  }
}

void DungeonLevelManager::Initialize(glm::vec3 pos, int difficulty) {
  LevelManager::Initialize(pos, difficulty);
  for (const auto& data : dungeonSwarmDatas) {
    if (data.difficulty != difficulty) continue;
    _currentSwarms.insert(_currentSwarms.end(), data.dungeonSwarms.begin(), data.dungeonSwarms.end());
    // The first entry of this difficulty wins; a later one with the same number is ignored.
    break;
  }
  StartRoutine(SpawnSwarm(Engine::Ref<DungeonLevelManager>(this)));
}

Engine::Routine DungeonLevelManager::SpawnSwarm(Engine::Ref<DungeonLevelManager> self) {
  Components::Toast::Add("副本开始");
  co_await Engine::WaitSeconds(2);
  Engine::Clock& clock = self->GetWorld().GetClock();
  for (std::size_t i = 0; i < self->_currentSwarms.size(); ++i) {
    Components::Toast::Add("群落刷新");
    const auto swarm = self->_currentSwarms[i];
    if (DungeonSwarm* group = swarm.TryGet()) group->SetActive(true);
    // Added before the wait is built, because an empty list would end the wait at once.
    self->_activeSwarms.push_back(swarm);
    // Each wave gets a new start time, so the interval runs from its own release, not from the
    // start of the dungeon.
    const WaitSwarmsAllDiedOrTimeout wait(self->_activeSwarms, self->refreshInterval, clock.UnixSeconds());
    co_await Engine::Until([&wait, &clock] { return !wait.MoveNext(clock.UnixSeconds()); });
  }
  // A time-out is no clear: the congratulation waits until every released wave is wiped out.
  const WaitSwarmsAllDiedOrTimeout last(self->_activeSwarms, 0, clock.UnixSeconds());
  // Polls AllDied directly, so the zero timeout given above plays no part.
  co_await Engine::Until([&last] { return last.AllDied(); });
  Components::Toast::Add("恭喜通关");
}

}  // namespace Managers
