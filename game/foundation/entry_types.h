#pragma once

namespace Game {

/// Registers the road into the game: the entry, the store-platform bridge, the progression managers the
/// entry keeps, and the start, loading, toast and dialog views. Safe to call more than once.
void RegisterEntryTypes();

}  // namespace Game
