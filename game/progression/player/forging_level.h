#pragma once

#include <optional>
#include <string>

#include "game/foundation/configs/forging_weight_map.h"
#include "game/foundation/items/item_enums.h"

namespace Managers {

/// Where a part stands at the smithy after a number of forgings: the level's title, the progress to the
/// next level, and the grade weights the next forging of the part draws with.
class ForgingLevel {
 public:
  /// The level row of `exp` forgings of the part; empty (no title, no text, rate 0, no weights) when no
  /// row of the table covers that many.
  ForgingLevel(Models::EquipmentParts part, int exp);

  const std::string& Title() const { return _title; }
  const std::string& Text() const { return _text; }
  float Rate() const { return _rate; }
  /// The weights of the next forging: common for the first forging and between the periods, big every
  /// `bigTimes` forgings, else small every `smallTimes`. A copy of the table's.
  const std::optional<Models::Configs::ForgingWeightMap>& WeightMap() const { return _weightMap; }

 private:
  std::string _title;
  std::string _text;
  float _rate = 0;
  std::optional<Models::Configs::ForgingWeightMap> _weightMap;
};

}  // namespace Managers
