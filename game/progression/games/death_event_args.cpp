/*
 * Pairs a reference to the character with its entity's tag, held as the record's own string.
 */
#include "game/progression/games/death_event_args.h"

#include "game/characters/core/character.h"

namespace Managers::Games::Events {

DeathEventArgs::DeathEventArgs(Characters::Character& character)
    : Character(&character), Tag(character.GetEntity().Tag()) {}

}  // namespace Managers::Games::Events
