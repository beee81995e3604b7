#pragma once

#include <string>

#include "game/foundation/items/attribute_values.h"

namespace Characters {

/// What the hero reads of the player's record: its base attributes with the worn equipment, and the skin of
/// the worn weapon. One place, so that the characters depend on the record through two calls only.
class PlayerLink final {
 public:
  PlayerLink() = delete;

  /// The configured base attributes with what the worn equipment adds; empty without configuration.
  static Models::AttributeValues BaseAttributes();
  /// The skin of the weapon worn; empty when none is worn or it shows no skin.
  static std::string WornWeaponSkin();
};

}  // namespace Characters
