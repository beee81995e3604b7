#pragma once

namespace Game {

/// Registers the game's component and table row types and adds its content rules; safe to call more than
/// once.
void RegisterTypes();

}  // namespace Game
