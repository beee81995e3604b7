#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/graphics_fields.h"
#include "game/foundation/configs/forging_weight_map.h"
#include "game/foundation/items/attribute_values.h"
#include "game/foundation/items/entry_map.h"

namespace Models::Configs {

/// What an entry of one kind starts with at level 1 and gains per level.
struct AdditionalAttrValue {
  static void Describe(Engine::Fields<AdditionalAttrValue>& fields);
  float basicValue = 0;
  float growthValue = 0;
};

/// Entry kinds with their start and growth values, in the order authored.
class EntryDictionary : public ConfigMap<EntryType, AdditionalAttrValue> {
 public:
  using Base = ConfigMap<EntryType, AdditionalAttrValue>;
  using Base::Base;
  /// Each entry at its basicValue, in this dictionary's order.
  EntryMap GetBasicValueMap() const;
};

/// The equipment block of a prototype: the part, the main entries and the look on the hero.
struct ItemEquipment {
  static void Describe(Engine::Fields<ItemEquipment>& fields);
  EquipmentParts part = EquipmentParts::Weapon;
  EntryDictionary mainEntryMap;
  WeaponType weaponType = WeaponType::Halberd;
  /// The skeleton skin the piece shows on the hero.
  std::string skin;
};

struct ItemMaterialUpgrade {
  static void Describe(Engine::Fields<ItemMaterialUpgrade>& fields);
  int exp = 0;
};

struct ItemMaterialForging {
  static void Describe(Engine::Fields<ItemMaterialForging>& fields);
  EquipmentParts part = EquipmentParts::Weapon;
};

/// A lucky material: the grade weights it adds to one forging of its part.
struct ItemMaterialLucky {
  static void Describe(Engine::Fields<ItemMaterialLucky>& fields);
  EquipmentParts part = EquipmentParts::Weapon;
  ForgingWeightMap weightMap;
};

/// An item prototype: what every item of this id is.
struct ItemProto {
  static void Describe(Engine::Fields<ItemProto>& fields);

  int id = 0;
  ItemType type = ItemType::None;
  ItemGrade grade = ItemGrade::Normal;
  std::shared_ptr<const Engine::Sprite> icon;
  std::string name;
  std::string desc;
  bool hideInBag = false;
  bool mergeSame = false;
  std::optional<ItemEquipment> equipment;
  std::optional<ItemMaterialUpgrade> materialUpgrade;
  std::optional<ItemMaterialForging> materialForging;
  std::optional<ItemMaterialLucky> materialLucky;

  /// Shown in the bag and stacked with its kind.
  bool NeedMerge() const { return !hideInBag && mergeSame; }
  /// The part of the block the type selects (equipment, forging or lucky material); none otherwise.
  std::optional<EquipmentParts> Part() const;
};

/// The item prototypes, looked up by id through a cache that only grows.
class ItemProtoConfigs {
 public:
  ItemProtoConfigs() = default;
  // A copy starts with an empty cache: the cached pointers belong to the original's list.
  ItemProtoConfigs(const ItemProtoConfigs& other) : itemProtoList(other.itemProtoList) {}
  ItemProtoConfigs& operator=(const ItemProtoConfigs& other) {
    itemProtoList = other.itemProtoList;
    _protoMap.clear();
    return *this;
  }
  ItemProtoConfigs(ItemProtoConfigs&&) = default;
  ItemProtoConfigs& operator=(ItemProtoConfigs&&) = default;

  std::vector<ItemProto> itemProtoList;

  /// The first prototype with that id, or null; a found one is cached, a missing one searched again.
  const ItemProto* Get(int id) const;
  /// Equipment prototypes of exactly that grade whose block has that part, in table order.
  std::vector<const ItemProto*> GetByPartAndGrade(EquipmentParts part, ItemGrade grade) const;
  /// The same, of that weapon type too.
  std::vector<const ItemProto*> GetWeaponProtoList(EquipmentParts part, ItemGrade grade, WeaponType weaponType) const;
  /// Prototypes whose type is exactly `type`, in table order.
  std::vector<const ItemProto*> GetByType(ItemType type) const;

 private:
  // Points into itemProtoList, which does not change once loaded.
  mutable std::unordered_map<int, const ItemProto*> _protoMap;
};

/// The fixed attribute values that every weapon of one type carries.
struct WeaponFeatureConfig {
  static void Describe(Engine::Fields<WeaponFeatureConfig>& fields);
  WeaponType weaponType = WeaponType::Halberd;
  /// Shared with every piece that carries it; never changed.
  std::shared_ptr<AttributeValues> weaponFeatureMap = std::make_shared<AttributeValues>();
};

struct WeaponFeatureConfigs {
  static void Describe(Engine::Fields<WeaponFeatureConfigs>& fields);
  std::vector<WeaponFeatureConfig> list;

  /// The first row of that weapon type, or null.
  const WeaponFeatureConfig* Get(WeaponType weaponType) const;
};

/// The start and growth values of the additional entries.
struct AdditionalAttrConfigs {
  static void Describe(Engine::Fields<AdditionalAttrConfigs>& fields);
  EntryDictionary entryMap;
};

}  // namespace Models::Configs

// Their fields are compiled once, in item_proto_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::ItemProto);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::WeaponFeatureConfigs);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::AdditionalAttrConfigs);
