/*
 * Switches a marked effect inside a character's object, skipping a destroyed character or one
 * without the marker.
 */
#include "game/progression/roguelikes/buffs/buff_effects.h"

#include "engine/scene/entity.h"
#include "game/characters/core/character.h"

namespace Managers::Roguelikes::Buffs {

template <typename T>
void ShowEffect(Characters::Character& owner, bool shown) {
  if (owner.IsDestroyed()) return;
  if (T* effect = owner.GetEntity().GetComponentInChildren<T>(true)) effect->SetActive(shown);
}

// The template's body is visible only here, so a new effect type needs its own instantiation to
// link.
template void ShowEffect<ChargedAttackEfx>(Characters::Character&, bool);
template void ShowEffect<GoldenBellEfx>(Characters::Character&, bool);

}  // namespace Managers::Roguelikes::Buffs
