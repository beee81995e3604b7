#pragma once

#include <optional>
#include <string>

#include "game/foundation/items/attribute_values.h"
#include "game/foundation/items/item_enums.h"

namespace Characters {

class Character;

/// What the hero reads of the player's record: its base attributes with the worn equipment, and the worn
/// weapon's skin and type. One place, so that the characters depend on the record through these calls only.
class PlayerLink final {
 public:
  PlayerLink() = delete;

  /// The configured base attributes with what the worn equipment adds; empty without configuration.
  static Models::AttributeValues BaseAttributes();
  /// The skin of the weapon worn; empty when none is worn or it shows no skin.
  static std::string WornWeaponSkin();
  /// The type of the weapon the hero fights with: the worn weapon's, none when nothing is worn or the piece
  /// has no equipment block. Without a player's record (a scene tried on its own) the hero fights with the
  /// weapon its model is drawn with.
  static std::optional<Models::WeaponType> WornWeaponType(const Character& hero);
};

}  // namespace Characters
