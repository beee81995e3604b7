#pragma once

#include <string>

#include "framework/core/zorvek_manager.h"

namespace Managers {

/// The persisted player: what the road into the game needs of it is that it loads its saved state when
/// the start view asks, before the store platform is started.
class PlayerManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  /// Loads the saved inventory ("KEY_ITEMS") and worn map ("KEY_WORN_EQUIPMENTS") as stored.
  void Initialize();
  bool IsInitialized() const { return _initialized; }
  const std::string& SavedItems() const { return _savedItems; }
  const std::string& SavedWornEquipments() const { return _savedWorn; }

 private:
  bool _initialized = false;
  std::string _savedItems;
  std::string _savedWorn;
};

/// The bridge to the dialogue runtime; the entry only keeps it.
class DialogueManager final : public Zorvek::Runtime::Core::ZorvekManager {};

/// The quest runtime: the entry's start-up loads the saved quest progress through it.
class QuestManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  static constexpr const char* kSaveKey = "quests";
  /// Loads the saved progress (settings key "quests").
  void Initialize();
  int InitializeCount() const { return _initializeCount; }
  const std::string& SavedProgress() const { return _saved; }

 private:
  int _initializeCount = 0;
  std::string _saved;
};

/// The map points of the loaded scenes; the entry only keeps it.
class PositionManager final : public Zorvek::Runtime::Core::ZorvekManager {};

}  // namespace Managers
