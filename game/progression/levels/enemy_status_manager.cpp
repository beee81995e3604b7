#include "game/progression/levels/enemy_status_manager.h"

#include "framework/core/z_log.h"
#include "game/foundation/events/event_extensions.h"

namespace Managers::Levels {

using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

void EnemyStatusManager::Clear() { _fightingEnemies.clear(); }

void EnemyStatusManager::BecomeFighting(const Engine::Object* enemy) {
  if (!_fightingEnemies.insert(enemy).second || _fightingEnemies.size() != 1) return;
  ZLog::Info("Trigger PlayFightingSfx");
  Raise(true);
}

void EnemyStatusManager::StopFighting(const Engine::Object* enemy) {
  if (_fightingEnemies.erase(enemy) == 0 || !_fightingEnemies.empty()) return;
  ZLog::Info("Trigger StopFightingSfx");
  Raise(false);
}

void EnemyStatusManager::Raise(bool isFighting) {
  if (auto* bus = Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender{}, FightingStatusChangeEventArgs{isFighting}, TriggerMode::Default);
  }
}

}  // namespace Managers::Levels
