#pragma once

namespace Game {

/// Registers the road into the game: the entry and the store platform's bridge. Needs the framework's
/// types; safe to call more than once.
void RegisterEntryTypes();

}  // namespace Game
