#include "game/characters/attributes/attribute_value.h"

#include <cmath>

namespace Characters {

AttributeValue::AttributeValue() {
  for (AttributeValueMap* map : {&BasicMap, &BasicRateMap, &BonusMap, &BonusRateMap}) {
    map->OnValuesChanged = [this] { Refresh(); };
  }
}

float AttributeValue::Basic() const { return BasicMap.Sum() * (1 + BasicRateMap.Sum()); }

int AttributeValue::Int() const {
  // The default rounding mode of the floating-point environment rounds halves to even. A value beyond the
  // integers (or not a number) is no count anyone can use: it saturates, and NaN reads as 0.
  if (std::isnan(_float)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(_float));
  if (rounded >= 2147483647.0) return 2147483647;
  if (rounded <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(rounded);
}

void AttributeValue::Refresh() {
  const float basic = Basic();
  _float = basic * (1 + BonusRateMap.Sum()) + BonusMap.Sum();
  if (_copy) *_copy = _float;
}

void AttributeValue::RemoveAllBonuses() {
  BonusMap.clear();
  BonusRateMap.clear();
  Refresh();
}

}  // namespace Characters
