#pragma once

namespace Game {

/// Registers the characters' components: the character, its body and model, its buffs and abilities.
void RegisterCharacterTypes();

}  // namespace Game
