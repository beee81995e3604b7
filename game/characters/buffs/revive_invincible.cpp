/*
 * Keeps its owner invincible for a set time by putting a bonus under its own key into the shared
 * invincibility attribute. Update adds the bonus when nothing else provides it, and takes it out
 * when the time is over.
 */
#include "game/characters/buffs/revive_invincible.h"

#include "engine/scene/world.h"
#include "game/characters/attributes/attribute_value_map.h"
#include "game/characters/core/character.h"
#include "game/progression/roguelikes/buffs/buff_effects.h"

namespace Characters {

// A key of its own lets the buff remove its bonus without touching those of other sources.
ReviveInvincible::ReviveInvincible(float duration) : _uniqueId(AttributeValueMap::NewKey()), _duration(duration) {}

void ReviveInvincible::Update() {
  Character* owner = Owner();
  if (!owner) return;
  AttributeValue& invincible = Attrs().Invincible();
  if (_lastedTime <= _duration) {
    // Time runs even while another source provides the invincibility. If that source ends early, a
    // later frame adds this buff's bonus for the time left.
    _lastedTime += owner->GetWorld().Time().DeltaTime();
    // Invincible from elsewhere (a golden bell) already: nothing to add this frame.
    if (invincible.IsValid()) return;
    invincible.BonusMap.AddValue(_uniqueId, 1);
    RefreshEffect(*owner);
    return;
  }
  _lastedTime = 0;
  // Must come before RefreshEffect, which shows the effect by what invincibility remains.
  invincible.BonusMap.RemoveValue(_uniqueId);
  End();
  RefreshEffect(*owner);
}

void ReviveInvincible::RefreshEffect(Character& owner) {
  // The golden bell's effect shows any invincibility.
  Managers::Roguelikes::Buffs::ShowEffect<Managers::Roguelikes::Buffs::GoldenBellEfx>(
      owner, owner.Attributes().Invincible().IsValid());
}

}  // namespace Characters
