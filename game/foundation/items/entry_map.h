#pragma once

#include <tsl/ordered_map.h>

#include "game/foundation/items/item_enums.h"

namespace Models {

/// A piece's entries and their current values, in the order they were rolled.
class EntryMap : public tsl::ordered_map<EntryType, float> {
 public:
  using ordered_map::ordered_map;
  EntryMap Clone() const { return *this; }
};

}  // namespace Models
