#pragma once

#include <optional>
#include <string>
#include <utility>

#include <tsl/ordered_map.h>
#include <glm/vec3.hpp>

#include "framework/core/json_fields.h"
#include "framework/core/zorvek_manager.h"
#include "game/foundation/configs/world_configs.h"

namespace Zorvek::Runtime::Managers {
class SettingsManager;
}

namespace Managers {

/// A map point of a loaded scene: its configuration and where it stands in the world.
class PositionData final {
 public:
  PositionData(Models::Configs::PositionConfig config, glm::vec3 position)
      : _config(std::move(config)), _position(position) {}
  const Models::Configs::PositionConfig& Config() const { return _config; }
  glm::vec3 Position() const { return _position; }

 private:
  Models::Configs::PositionConfig _config;
  glm::vec3 _position;
};

/// Which map points quests have shown or hidden, by point id; saved as one record.
struct PositionShowCtrl {
  static void Describe(Zorvek::Runtime::Core::JsonFields<PositionShowCtrl>& fields) {
    fields.Add("Show", &PositionShowCtrl::Show);
  }
  tsl::ordered_map<int, bool> Show;
};

/// Announced at once whenever a quest shows or hides a point.
struct PositionShowEventArgs {
  int Id = 0;
  bool Show = false;
};

/// The registry of the map points of the loaded scenes (NPC spots, waypoints, triggers, swarms, portals) by
/// id, and the show state of the points that quests change, which covers every scene and is saved under
/// "PositionShowCtrl" only when asked.
class PositionManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  static constexpr const char* PositionShowCtrlKey = "PositionShowCtrl";

  /// False, with a warning, for id 0, an id already registered and an id the position table lacks.
  bool Register(int id, glm::vec3 pos);
  bool Unregister(int id);
  /// The registered point, or null (with a warning).
  const PositionData* Get(int id) const;
  /// Of the points registered in the current scene (of that type unless None), the nearest to `current`;
  /// the first met of equally near ones.
  const PositionData* GetNearestPos(glm::vec3 current, Models::Configs::PositionType type) const;

  /// Changes the state and tells the points at once; it is not written until SaveToDisk.
  void ShowPosition(int id, bool show);
  void ShowPositionAndSave(int id, bool show);
  /// (a state is saved, shown).
  std::pair<bool, bool> ShowState(int id) const;
  /// Writes the state when it changed since the last write.
  void SaveToDisk();
  void Load();

  const tsl::ordered_map<int, PositionData>& Positions() const { return _positions; }

 protected:
  void OnStart() override;

 private:
  Zorvek::Runtime::Managers::SettingsManager* _sm = nullptr;
  tsl::ordered_map<int, PositionData> _positions;
  PositionShowCtrl _positionShowCtrl;
  bool _cacheStale = false;
};

}  // namespace Managers
