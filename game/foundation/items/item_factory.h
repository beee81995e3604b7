#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/foundation/items/item.h"

namespace Managers {
class ConfigsManager;
}

namespace Models {

/// The one place where new inventory items are made: grants of a prototype, the currencies, and new
/// equipment pieces with rolled entries. It reads the tables of the registered ConfigsManager and draws
/// from its world's random source; every item it returns is the caller's.
class ItemFactory final {
 public:
  ItemFactory() = delete;

  /// The inventory tells the factory which ids its items hold, so that a new piece never takes one; a
  /// new piece's id is drawn again until it is free (of held items and of prototype ids).
  static void SetIdInUse(std::function<bool(int id)> idInUse);

  /// An unknown prototype gives none; equipment gives `amount` pieces (none for 0 or less); any other
  /// prototype one stack of `amount`.
  static std::vector<std::shared_ptr<Item>> CreateItems(int protoId, int amount);
  static std::shared_ptr<Item> CreateNonEquipmentItem(int protoId, int amount);
  static std::shared_ptr<Item> CreateCoinsItem(int coins);
  static std::shared_ptr<Item> CreateDiamondsItem(int diamonds);
  static std::shared_ptr<Item> CreateExpItem(int exp);
  static std::shared_ptr<Item> CreatEnergyItem(int energy);
  /// A new piece of a prototype drawn uniformly among those of the part, grade and weapon type; none when
  /// no prototype fits.
  static std::shared_ptr<Item> CreateEquipmentItem(EquipmentParts part, ItemGrade grade, WeaponType weaponType);
  static std::shared_ptr<Item> CreateEquipmentItem(EquipmentParts part, ItemGrade grade);
  /// The cost of the upgrade to `level`: (0, 0) for level 1, the table's formula for any other level.
  static std::pair<int, int> GetEquipmentUpgradeMaterial(int level);

 private:
  static std::shared_ptr<Item> CreateEquipmentItem(const Configs::ItemProto& proto, const std::vector<int>& taken);
  static std::shared_ptr<Item> CreateEquipmentItem(const Configs::ItemProto& proto);
  static EntryMap GenEquipmentAdditionalEntryMap(EquipmentParts part, ItemGrade grade);
  static std::shared_ptr<Item> PickEquipment(const std::vector<const Configs::ItemProto*>& candidates);
};

}  // namespace Models
