#pragma once

namespace Managers {

/// Adds to the content checker the rules of the game's tables that keep a player from getting stuck:
/// equipment for every part, grade and weapon type that forging can roll (Myth first), equipment blocks,
/// materials that merge, weapon features the hero's base attributes know, shops of a day that have begun,
/// prototype ids that are configured and icons that exist.
void AddConfigContentRules();

}  // namespace Managers
