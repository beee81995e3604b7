/*
 * Turns lost health into attack speed, recomputed on every update in whole steps, so the bonus
 * falls again as the hero heals.
 */
#include "game/progression/roguelikes/buffs/completely_crazy.h"

#include "game/characters/attributes/attribute_value_map.h"
#include "game/characters/core/character.h"
#include "game/progression/roguelikes/buffs/buff_parameters.h"

namespace Managers::Roguelikes::Buffs {

CompletelyCrazy::CompletelyCrazy(const Models::Configs::DataMap& parameters)
    : _increaseRatio(Parameter(parameters, "IncreaseRatio")),
      _lossRatio(Parameter(parameters, "LossRatio")),
      _guid(Characters::AttributeValueMap::NewKey()) {}

void CompletelyCrazy::Update() {
  Characters::Character* owner = Owner();
  if (!owner || _increaseRatio == 0 || _lossRatio == 0) return;
  Characters::CharacterAttributes& attrs = owner->Attributes();
  Characters::AttributeValue& speed = attrs.AttackSpeed();
  // The old share goes first, so that the return at full health leaves none behind.
  speed.BonusRateMap.RemoveValue(_guid);
  const float max = attrs.MaxHealth().Float();
  const float health = attrs.Health();
  if (health >= max) return;
  // The cast drops part steps: health 45 of 100 with a loss ratio of 0.25 gives 0.55 / 0.25 = 2.2,
  // so 2 steps.
  const int steps = static_cast<int>((max - health) / max / _lossRatio);
  speed.BonusRateMap.AddValue(_guid, _increaseRatio * static_cast<float>(steps));
}

}  // namespace Managers::Roguelikes::Buffs
