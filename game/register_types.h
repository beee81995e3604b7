#pragma once

namespace Game {

/// Registers every type of the game, folder by folder (each folder's own file names what it registers),
/// after the framework's. Safe to call more than once.
void RegisterTypes();

}  // namespace Game
