#pragma once

#include <memory>
#include <string>

#include "game/foundation/items/item.h"

namespace Managers::Player::Events {

/// The pieces worn on the four parts changed (a piece put on or taken off).
struct WornEquipmentsChangedEventArgs {};

/// A worn or carried piece went up a level; the item is the inventory's own object.
struct EquipmentUpgradedEventArgs {
  std::shared_ptr<Models::Item> Item;
};

/// The hero was renamed.
struct NicknameChangedEventArgs {
  std::string Nickname;
};

/// A character's basic attributes were loaded again (it is the sender); the profile's summary reads them.
struct AttrsChangedEventArgs {};

}  // namespace Managers::Player::Events
