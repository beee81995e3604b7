#pragma once

namespace Components {

/// The screen that meets the hero's death without a revival left.
class GameOverDialog final {
 public:
  static constexpr const char* kAddress = "Assets/Arts/Components/Dialog/GameOverDialog.prefab";

  /// Opens the dialog by its address and returns at once; nothing without a form stack.
  static void Open();
};

}  // namespace Components
