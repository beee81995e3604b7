/*
 * Keeps one static list of fighting enemies and raises an event when it goes from empty to
 * occupied or back. Joining and leaving both drop destroyed fighters first or along the way, so
 * the size tests that decide on an event see only living ones.
 */
#include "game/progression/levels/enemy_status_manager.h"

#include <algorithm>

#include "engine/core/ref.h"
#include "framework/core/z_log.h"
#include "game/foundation/events/event_extensions.h"

namespace Managers::Levels {

using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

bool EnemyStatusManager::Fighter::Alive() const {
  // The lock fails once the life flag is gone, so the object pointer is never followed to find
  // out.
  const auto alive = life.lock();
  return alive && *alive;
}

bool EnemyStatusManager::ForgetDead() {
  return std::erase_if(_fightingEnemies, [](const Fighter& f) { return !f.Alive(); }) > 0;
}

// Empties the list without raising an event.
void EnemyStatusManager::Clear() { _fightingEnemies.clear(); }

bool EnemyStatusManager::IsFighting() {
  return std::any_of(_fightingEnemies.begin(), _fightingEnemies.end(), [](const Fighter& f) { return f.Alive(); });
}

std::size_t EnemyStatusManager::Count() {
  return static_cast<std::size_t>(
      std::count_if(_fightingEnemies.begin(), _fightingEnemies.end(), [](const Fighter& f) { return f.Alive(); }));
}

void EnemyStatusManager::BecomeFighting(const Engine::Object* enemy) {
  if (!enemy) return;
  // Must precede the search: entries are matched by address, and a new enemy could reuse that of a
  // destroyed one. It also makes the size test right: a list holding only a dead fighter shrinks
  // to 0 and then grows to 1, which raises a start.
  ForgetDead();
  const bool known = std::any_of(_fightingEnemies.begin(), _fightingEnemies.end(),
                                 [&](const Fighter& f) { return f.object == enemy; });
  if (known) return;
  _fightingEnemies.push_back({enemy, enemy->Life()});
  if (_fightingEnemies.size() != 1) return;
  ZLog::Info("Trigger PlayFightingSfx");
  Raise(true);
}

void EnemyStatusManager::StopFighting(const Engine::Object* enemy) {
  const bool left = std::erase_if(_fightingEnemies, [&](const Fighter& f) { return f.object == enemy; }) > 0;
  const bool forgotten = ForgetDead();
  // Something must have been removed by this call, so a stop for an unknown enemy on an empty list
  // raises nothing.
  if ((!left && !forgotten) || !_fightingEnemies.empty()) return;
  ZLog::Info("Trigger StopFightingSfx");
  Raise(false);
}

void EnemyStatusManager::Raise(bool isFighting) {
  if (auto* bus = Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender{}, FightingStatusChangeEventArgs{isFighting}, TriggerMode::Default);
  }
}

}  // namespace Managers::Levels
