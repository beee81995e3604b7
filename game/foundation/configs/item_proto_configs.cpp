/*
 * Searches the loaded item tables and tells the engine which fields their rows have. The searches
 * walk the lists in table order and hand out pointers into them, so a result is usable only while
 * its list stays unchanged. Get by id keeps what it finds in a cache, while the searches by part,
 * grade or type walk the whole list on every call. A prototype's type and its optional blocks are
 * separate data, so code that needs a block tests both.
 */
#include "game/foundation/configs/item_proto_configs.h"

namespace Models::Configs {

EntryMap EntryDictionary::GetBasicValueMap() const {
  EntryMap map;
  // An entry with basicValue 10 and growthValue 2 goes in as 10; the growth is not read here.
  for (const auto& [type, value] : *this) map.insert_or_assign(type, value.basicValue);
  return map;
}

std::optional<EquipmentParts> ItemProto::Part() const {
  // The type alone decides which block is read. A MaterialLucky prototype without its
  // materialLucky block gives nullopt, even if its equipment block names a part.
  switch (type) {
    case ItemType::Equipment:
      if (equipment) return equipment->part;
      break;
    case ItemType::MaterialForging:
      if (materialForging) return materialForging->part;
      break;
    case ItemType::MaterialLucky:
      if (materialLucky) return materialLucky->part;
      break;
    default:
      break;
  }
  return std::nullopt;
}

const ItemProto* ItemProtoConfigs::Get(int id) const {
  if (auto cached = _protoMap.find(id); cached != _protoMap.end()) return cached->second;
  for (const ItemProto& proto : itemProtoList) {
    if (proto.id == id) {
      // This writes to the cache inside a const method, so calls from several threads need a lock
      // outside. The stored address also requires that itemProtoList is filled before the first
      // lookup and not resized afterwards.
      _protoMap.emplace(id, &proto);
      return &proto;
    }
  }
  return nullptr;
}

std::vector<const ItemProto*> ItemProtoConfigs::GetByPartAndGrade(EquipmentParts part, ItemGrade grade) const {
  std::vector<const ItemProto*> found;
  for (const ItemProto& proto : itemProtoList) {
    if (proto.type == ItemType::Equipment && proto.grade == grade && proto.equipment && proto.equipment->part == part) {
      found.push_back(&proto);
    }
  }
  return found;
}

std::vector<const ItemProto*> ItemProtoConfigs::GetWeaponProtoList(EquipmentParts part, ItemGrade grade,
                                                                   WeaponType weaponType) const {
  std::vector<const ItemProto*> found;
  for (const ItemProto* proto : GetByPartAndGrade(part, grade)) {
    // The block can be read without a test because GetByPartAndGrade returns only prototypes that
    // have one. weaponType starts as Halberd for every part, so it says little unless the part is
    // filtered too.
    if (proto->equipment->weaponType == weaponType) found.push_back(proto);
  }
  return found;
}

std::vector<const ItemProto*> ItemProtoConfigs::GetByType(ItemType type) const {
  std::vector<const ItemProto*> found;
  for (const ItemProto& proto : itemProtoList) {
    if (proto.type == type) found.push_back(&proto);
  }
  return found;
}

// Rows are searched afresh on each call; if two share a weapon type, the later one is never
// returned.
const WeaponFeatureConfig* WeaponFeatureConfigs::Get(WeaponType weaponType) const {
  for (const WeaponFeatureConfig& config : list) {
    if (config.weaponType == weaponType) return &config;
  }
  return nullptr;
}

}  // namespace Models::Configs

namespace Models::Configs {

void AdditionalAttrValue::Describe(Engine::Fields<AdditionalAttrValue>& fields) {
  fields.Add("basicValue", &AdditionalAttrValue::basicValue);
  fields.Add("growthValue", &AdditionalAttrValue::growthValue);
}

void ItemEquipment::Describe(Engine::Fields<ItemEquipment>& fields) {
  fields.Add("part", &ItemEquipment::part);
  fields.Add("mainEntryMap", &ItemEquipment::mainEntryMap);
  fields.Add("weaponType", &ItemEquipment::weaponType);
  fields.Add("skin", &ItemEquipment::skin);
}

void ItemMaterialUpgrade::Describe(Engine::Fields<ItemMaterialUpgrade>& fields) {
  fields.Add("exp", &ItemMaterialUpgrade::exp);
}

void ItemMaterialForging::Describe(Engine::Fields<ItemMaterialForging>& fields) {
  fields.Add("part", &ItemMaterialForging::part);
}

void ItemMaterialLucky::Describe(Engine::Fields<ItemMaterialLucky>& fields) {
  fields.Add("part", &ItemMaterialLucky::part);
  fields.Add("weightMap", &ItemMaterialLucky::weightMap);
}

void ItemProto::Describe(Engine::Fields<ItemProto>& fields) {
  fields.Add("id", &ItemProto::id);
  fields.Add("type", &ItemProto::type);
  fields.Add("grade", &ItemProto::grade);
  fields.Add("icon", &ItemProto::icon);
  fields.Add("name", &ItemProto::name);
  fields.Add("desc", &ItemProto::desc);
  fields.Add("hideInBag", &ItemProto::hideInBag);
  fields.Add("mergeSame", &ItemProto::mergeSame);
  // Nothing here ties the four optional blocks to type: a prototype may carry none, one or several
  // of them.
  fields.Add("equipment", &ItemProto::equipment);
  fields.Add("materialUpgrade", &ItemProto::materialUpgrade);
  fields.Add("materialForging", &ItemProto::materialForging);
  fields.Add("materialLucky", &ItemProto::materialLucky);
}

void WeaponFeatureConfig::Describe(Engine::Fields<WeaponFeatureConfig>& fields) {
  fields.Add("weaponType", &WeaponFeatureConfig::weaponType);
  fields.Add("weaponFeatureMap", &WeaponFeatureConfig::weaponFeatureMap);
}

void WeaponFeatureConfigs::Describe(Engine::Fields<WeaponFeatureConfigs>& fields) {
  fields.Add("list", &WeaponFeatureConfigs::list);
}

void AdditionalAttrConfigs::Describe(Engine::Fields<AdditionalAttrConfigs>& fields) {
  fields.Add("entryMap", &AdditionalAttrConfigs::entryMap);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::ItemProto);
// Each of these lines pairs with an ENGINE_FIELDS_ELSEWHERE line in the header, so change both
// together.
ENGINE_FIELDS_INSTANCE(Models::Configs::WeaponFeatureConfigs);
ENGINE_FIELDS_INSTANCE(Models::Configs::AdditionalAttrConfigs);
