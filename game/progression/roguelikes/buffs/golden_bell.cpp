/*
 * Alternates between waiting and invincibility with two timers, of which one at most advances per
 * update. The bell's share sits under its own key, and both timers restart at each switch.
 */
#include "game/progression/roguelikes/buffs/golden_bell.h"

#include "engine/scene/world.h"
#include "game/characters/attributes/attribute_value_map.h"
#include "game/characters/core/character.h"
#include "game/progression/roguelikes/buffs/buff_effects.h"
#include "game/progression/roguelikes/buffs/buff_parameters.h"

namespace Managers::Roguelikes::Buffs {

GoldenBell::GoldenBell(const Models::Configs::DataMap& parameters)
    : _interval(Parameter(parameters, "Interval")),
      _duration(Parameter(parameters, "Duration")),
      _guid(Characters::AttributeValueMap::NewKey()) {}

void GoldenBell::Update() {
  Characters::Character* owner = Owner();
  if (!owner || _interval == 0 || _duration == 0) return;
  const float delta = owner->GetWorld().Time().DeltaTime();
  Characters::AttributeValue& invincible = owner->Attributes().Invincible();
  // Invincible from any source counts as the bell's time; the bell only ends its own share.
  if (invincible.IsValid()) {
    if (_tmpDuration <= _duration) {
      _tmpDuration += delta;
      return;
    }
    _tmpDuration = 0;
    _tmpInterval = 0;
    // Another source may still hold the hero invincible; the refresh then keeps the bell shown.
    invincible.BonusMap.RemoveValue(_guid);
    RefreshEffect(*owner);
    return;
  }
  // The timer must pass the interval, not just reach it: with 2 seconds and frames of 0.5, five
  // updates bring it to 2.5 and the sixth grants invincibility.
  if (_tmpInterval <= _interval) {
    _tmpInterval += delta;
    return;
  }
  _tmpDuration = 0;
  _tmpInterval = 0;
  invincible.BonusMap.AddValue(_guid, 1);
  RefreshEffect(*owner);
}

void GoldenBell::RefreshEffect(Characters::Character& owner) {
  ShowEffect<GoldenBellEfx>(owner, owner.Attributes().Invincible().IsValid());
}

}  // namespace Managers::Roguelikes::Buffs
