#include "game/foundation/configs/item_proto_configs.h"

namespace Models::Configs {

EntryMap EntryDictionary::GetBasicValueMap() const {
  EntryMap map;
  for (const auto& [type, value] : *this) map.insert_or_assign(type, value.basicValue);
  return map;
}

std::optional<EquipmentParts> ItemProto::Part() const {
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

const WeaponFeatureConfig* WeaponFeatureConfigs::Get(WeaponType weaponType) const {
  for (const WeaponFeatureConfig& config : list) {
    if (config.weaponType == weaponType) return &config;
  }
  return nullptr;
}

}  // namespace Models::Configs
