#pragma once

#include "framework/services/settings_manager.h"

namespace Managers::PlayerInternal {

/// The settings store the player's record is kept in; "PlayerManager depends on SettingsManager" without
/// one.
Zorvek::Runtime::Managers::SettingsManager& Settings();

/// a + b, held at the ends of the 32-bit range instead of wrapping.
int SaturatingAdd(int a, int b);

}  // namespace Managers::PlayerInternal
