#pragma once

#include "engine/core/random.h"
#include "game/foundation/configs/config_map.h"
#include "game/foundation/items/item_enums.h"

namespace Models::Configs {

/// Grade weights of a forging draw, in the order authored.
class ForgingWeightMap : public ConfigMap<ItemGrade, int> {
 public:
  using Base = ConfigMap<ItemGrade, int>;
  using Base::Base;
  ForgingWeightMap Clone() const { return *this; }

  /// A grade drawn by weight from this map with the weights of `weightMap` (may be null) added, new grades
  /// appended; Normal when no weight is positive.
  ItemGrade Rand(const ForgingWeightMap* weightMap, Engine::Random& random) const;
};

}  // namespace Models::Configs
