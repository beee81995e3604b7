#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json_fields.h"
#include "game/foundation/items/attribute_values.h"
#include "game/foundation/items/entry_map.h"

namespace Models::Configs {
struct ItemProto;
}

namespace Models {

/// The state of an equipment piece: its level and its entry values.
class ItemProperties {
 public:
  static void Describe(Zorvek::Runtime::Core::JsonFields<ItemProperties>& fields);

  int Level() const { return _level; }
  void SetLevel(int level) { _level = level; }
  /// Main entries and their current values; present on every piece.
  const std::shared_ptr<EntryMap>& MainEntryMap() const { return _mainEntryMap; }
  void SetMainEntryMap(std::shared_ptr<EntryMap> map) { _mainEntryMap = std::move(map); }
  /// Additional entries and their values; present on every piece, maybe empty.
  const std::shared_ptr<EntryMap>& AdditionalEntryMap() const { return _additionalEntryMap; }
  void SetAdditionalEntryMap(std::shared_ptr<EntryMap> map) { _additionalEntryMap = std::move(map); }
  /// The fixed values of the weapon type, shared with its table row; only on weapons whose type has one.
  const std::shared_ptr<AttributeValues>& WeaponFeatureMap() const { return _weaponFeatureMap; }
  void SetWeaponFeatureMap(std::shared_ptr<AttributeValues> map) { _weaponFeatureMap = std::move(map); }

  /// A deep copy: both entry maps copied, the feature map copied when present.
  std::shared_ptr<ItemProperties> Clone() const;

 private:
  int _level = 0;
  std::shared_ptr<EntryMap> _mainEntryMap;
  std::shared_ptr<EntryMap> _additionalEntryMap;
  std::shared_ptr<AttributeValues> _weaponFeatureMap;
};

/// An inventory entry: a stack of one prototype (its id is the prototype's) or one equipment piece (its id
/// is its own, its amount always 1).
class Item {
 public:
  static void Describe(Zorvek::Runtime::Core::JsonFields<Item>& fields);

  int Id() const { return _id; }
  void SetId(int id) { _id = id; }
  int ProtoId() const { return _protoId; }
  void SetProtoId(int protoId) { _protoId = protoId; }
  /// 1 for equipment; the stored amount otherwise (also for a prototype that is not configured).
  int Amount() const;
  /// Stored unless the prototype is equipment, which keeps 1.
  void SetAmount(int amount);
  /// None for stackable items.
  const std::shared_ptr<ItemProperties>& Properties() const { return _properties; }
  void SetProperties(std::shared_ptr<ItemProperties> properties) { _properties = std::move(properties); }
  /// Set at run time by the player's inventory; never saved.
  bool IsWorn() const { return _isWorn; }
  void SetIsWorn(bool isWorn) { _isWorn = isWorn; }

  /// The configured prototype, or null when the id is not in the table.
  const Configs::ItemProto* Proto() const;

  /// The same id, prototype, amount and worn flag, and a deep copy of the properties.
  std::shared_ptr<Item> Clone() const;

 private:
  bool IsEquipment() const;

  std::int32_t _id = 0;
  std::int32_t _protoId = 0;
  std::int32_t _amount = 1;
  std::shared_ptr<ItemProperties> _properties;
  bool _isWorn = false;
};

/// The saved inventory: a JSON array of item records. A record whose prototype is no longer configured
/// does not break the load; it is logged and kept aside, as its raw text, and written back with the rest.
class ItemRecords final {
 public:
  struct Loaded {
    std::vector<std::shared_ptr<Item>> items;
    /// Records of prototypes that are not configured, as they were saved.
    std::vector<std::string> keptAside;
  };

  ItemRecords() = delete;

  /// Throws Zorvek::Runtime::Core::JsonError for text that is no array of item records.
  static Loaded Read(std::string_view json);
  /// The items, then the kept-aside records unchanged.
  static std::string Write(const std::vector<std::shared_ptr<Item>>& items,
                           const std::vector<std::string>& keptAside = {});
};

}  // namespace Models
