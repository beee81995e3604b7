#pragma once

namespace Game {

/// Registers the design tables: the configs manager, the row types of the table files under
/// Assets/Configs, and the content rules that check them. Needs the framework's types; safe to call more
/// than once.
void RegisterConfigTypes();

}  // namespace Game
