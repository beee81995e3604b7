#pragma once

namespace Game {

/// Registers the managers of the player's progress that the entry keeps: player, dialogue, quests and
/// positions. Needs the framework's types; safe to call more than once.
void RegisterProgressionTypes();

}  // namespace Game
