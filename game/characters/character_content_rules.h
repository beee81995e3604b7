#pragma once

namespace Characters {

/// Adds to the content checker what the characters would otherwise divide by at run time: a defence
/// factor above 0, no negative defence, and a positive attack speed and bullet speed on every character
/// that attacks, the hero's and each enemy's at every difficulty.
void AddCharacterContentRules();

}  // namespace Characters
