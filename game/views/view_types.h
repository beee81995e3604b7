#pragma once

namespace Game {

/// Registers the screens and their parts: the tick box, the toast stack, and the start, loading and
/// question views. Needs the framework's and the interface's types; safe to call more than once.
void RegisterViewTypes();

}  // namespace Game
