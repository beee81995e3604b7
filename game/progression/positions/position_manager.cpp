/*
 * Keeps two maps by point id: the places of the points registered at present, and the show states,
 * which are loaded from the settings store at start. Scene objects fill and empty the first;
 * ShowPosition changes the second and announces the change, but it reaches the store only through
 * SaveToDisk. The two are independent, so a show state can be set for a point that is not
 * registered.
 */
#include "game/progression/positions/position_manager.h"

#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"

namespace Managers {

using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

namespace {

// Null both without a configs manager and without a row for the id, so Register refuses the point
// in either case.
const Models::Configs::PositionConfig* FindConfig(int id) {
  auto* configs = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<ConfigsManager>().TryGet();
  return configs ? configs->positionConfigs.Get(id) : nullptr;
}

}  // namespace

void PositionManager::OnStart() {
  _sm = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Managers::SettingsManager>().TryGet();
  if (!_sm) throw std::runtime_error("PositionManager depends on SettingsManager");
  Load();
}

void PositionManager::Load() {
  if (!_sm) return;
  // An unreadable record is logged and kept aside by the store; the points then start as authored.
  _positionShowCtrl = _sm->Get<PositionShowCtrl>(PositionShowCtrlKey, PositionShowCtrl{});
  _cacheStale = false;
}

bool PositionManager::Register(int id, glm::vec3 pos) {
  if (id == 0) {
    ZLog::Warning("[PositionManager]ID不能为0");
    return false;
  }
  // A second object with the same id does not move the point: the first registration stands until
  // Unregister.
  if (_positions.contains(id)) {
    ZLog::WarningFormat("[PositionManager]已存在ID为{0}的点位", id);
    return false;
  }
  const auto* config = FindConfig(id);
  if (!config) {
    ZLog::WarningFormat("[PositionManager]未找到ID为{0}的点位配置", id);
    return false;
  }
  _positions.emplace(id, PositionData(*config, pos));
  return true;
}

bool PositionManager::Unregister(int id) {
  if (_positions.erase(id) == 0) {
    ZLog::WarningFormat("[PositionManager]不存在ID为{0}的点位", id);
    return false;
  }
  return true;
}

const PositionData* PositionManager::Get(int id) const {
  const auto found = _positions.find(id);
  if (found == _positions.end()) {
    ZLog::WarningFormat("[PositionManager]不存在ID为{0}的点位", id);
    return nullptr;
  }
  return &found->second;
}

// Only points of the current scene count, and type None accepts every type. The distance includes
// z. With candidates at 5, 3 and 3, the first of the two at 3 to be met in the map is returned, as
// only a strictly smaller distance replaces it.
const PositionData* PositionManager::GetNearestPos(glm::vec3 current, Models::Configs::PositionType type) const {
  auto* configs = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<ConfigsManager>().TryGet();
  const auto* scene = configs ? configs->sceneConfigs.GetCurrentScene() : nullptr;
  if (!scene) return nullptr;
  const PositionData* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& [id, data] : _positions) {
    if (data.Config().sceneId != scene->id) continue;
    if (type != Models::Configs::PositionType::None && data.Config().type != type) continue;
    const float distance = glm::distance(current, data.Position());
    if (!best || distance < bestDistance) {
      best = &data;
      bestDistance = distance;
    }
  }
  return best;
}

void PositionManager::ShowPosition(int id, bool show) {
  ZLog::InfoFormat("[PositionManager]ShowPosition id:{0} show:{1}", id, show);
  // Stored before the event goes out, so a handler that asks ShowState gets the new value.
  _positionShowCtrl.Show[id] = show;
  _cacheStale = true;
  if (auto* bus = Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender(this), PositionShowEventArgs{id, show}, TriggerMode::RightNow);
  }
}

void PositionManager::ShowPositionAndSave(int id, bool show) {
  ShowPosition(id, show);
  SaveToDisk();
}

// The first value tells whether a state is stored at all; a stored false would otherwise look like
// none.
std::pair<bool, bool> PositionManager::ShowState(int id) const {
  const auto found = _positionShowCtrl.Show.find(id);
  if (found == _positionShowCtrl.Show.end()) return {false, false};
  return {true, found->second};
}

void PositionManager::SaveToDisk() {
  // Nothing is written when no state was set since the last load or save.
  if (!_cacheStale || !_sm) return;
  _sm->Set(PositionShowCtrlKey, _positionShowCtrl);
  _cacheStale = false;
}

}  // namespace Managers
