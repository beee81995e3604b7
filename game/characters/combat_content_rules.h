#pragma once

namespace Characters {

/// Adds the content checker's rules for fighting: the hero's rig has every animation its weapon forms play,
/// each form's blow has its "Attack" event, and the vine trap's rig closes and opens.
void AddCombatContentRules();

}  // namespace Characters
