#pragma once

#include "framework/core/zorvek_behaviour.h"

namespace Characters {
class Character;
}

namespace Managers::Roguelikes::Buffs {

/// Marks the glow of a charged shot inside the hero's object; the charge buff switches it.
class ChargedAttackEfx final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

/// Marks the golden bell inside the hero's object: shown while the hero is invincible.
class GoldenBellEfx final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

/// Shows the effect of type T inside the character's object (inactive ones included) exactly when `shown`.
template <typename T>
void ShowEffect(Characters::Character& owner, bool shown);

}  // namespace Managers::Roguelikes::Buffs
