#pragma once

#include <functional>
#include <string>

#include "engine/scene/entity.h"
#include "engine/ui/listeners.h"

namespace Managers {

/// Small interface helpers that every screen uses.
class GUIExtension final {
 public:
  GUIExtension() = delete;

  /// Adds a listener that plays the interface click on the "UI_Sound" group, then calls `action` (which
  /// may be empty). Earlier listeners stay.
  static void AddListenerWithSfx(Engine::Listeners<>& onClick, std::function<void()> action);
  /// Destroys, at the end of the frame, every active descendant of the entity; an inactive child (a
  /// list's template row) and what lies under it survive.
  static void RemoveAllChildren(Engine::Entity& transform);
  /// Plain decimal below 100000, else thousands with a "K" ("123K"; millions stay in "K").
  static std::string FormattedValue(int value);
  /// The same from 1000 on: item counts.
  static std::string FormattedItemValue(int value);
};

}  // namespace Managers
