#pragma once

#include <string>

#include "framework/core/zorvek_manager.h"
#include "game/progression/player/player_manager.h"
#include "game/progression/positions/position_manager.h"

namespace Managers {

/// The bridge to the dialogue runtime; the entry only keeps it.
class DialogueManager final : public Zorvek::Runtime::Core::ZorvekManager {};

/// The quest runtime: the entry's start-up loads the saved quest progress through it.
class QuestManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  static constexpr const char* kSaveKey = "quests";
  /// Whether the traced quest shows its guidance arrow.
  static inline bool IsCurrentQuestGuiding = false;
  /// Loads the saved progress (settings key "quests").
  void Initialize();
  int InitializeCount() const { return _initializeCount; }
  const std::string& SavedProgress() const { return _saved; }

 private:
  int _initializeCount = 0;
  std::string _saved;
};

}  // namespace Managers
