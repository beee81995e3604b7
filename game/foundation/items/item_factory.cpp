/*
 * Builds inventory items from prototype ids or from a part and grade. A stack takes its
 * prototype's id as its own, while each equipment piece gets a drawn id, level 1, the prototype's
 * main entries and rolled additional ones. Drawn ids are checked against the predicate given to
 * SetIdInUse, which has to be set before pieces are made if held ids are to be avoided. All draws
 * come from the world's random source, so a change in their number or order changes later results
 * for the same seed.
 */
#include "game/foundation/items/item_factory.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "framework/core/random_helper.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/equipment_levels.h"
#include "game/foundation/items/extensions.h"

namespace Models {
namespace {

using Managers::ConfigsManager;

// A function-local static is built on first use, so the predicate can be set during start-up in
// any order. It stays empty until SetIdInUse fills it.
std::function<bool(int)>& IdInUse() {
  static std::function<bool(int)> inUse;
  return inUse;
}

Engine::Random& RandomOf(ConfigsManager& configs) { return configs.GetWorld().GetRandom(); }

}  // namespace

// The callable replaces the previous one and is kept until the next call, so whatever it captures
// must live that long.
void ItemFactory::SetIdInUse(std::function<bool(int id)> idInUse) { IdInUse() = std::move(idInUse); }

std::vector<std::shared_ptr<Item>> ItemFactory::CreateItems(int protoId, int amount) {
  const Configs::ItemProto* proto = ConfigsManager::Instance().protoConfigs.Get(protoId);
  if (!proto) return {};
  if (proto->type != ItemType::Equipment) return {CreateNonEquipmentItem(protoId, amount)};
  std::vector<std::shared_ptr<Item>> pieces;
  // Pieces of this grant are not in the inventory yet, so the held-id predicate cannot know them;
  // their ids are collected here instead.
  std::vector<int> taken;
  for (int i = 0; i < amount; ++i) {
    auto piece = CreateEquipmentItem(*proto, taken);
    // A prototype without its equipment block makes no piece (the content check reports it).
    if (!piece) continue;
    // The id is read before the move, which leaves piece null.
    taken.push_back(piece->Id());
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// Item id and prototype id are the same for a stack, which is why a drawn equipment id must not
// match any prototype. Neither argument is checked here.
std::shared_ptr<Item> ItemFactory::CreateNonEquipmentItem(int protoId, int amount) {
  auto item = std::make_shared<Item>();
  item->SetId(protoId);
  item->SetProtoId(protoId);
  item->SetAmount(amount);
  return item;
}

std::shared_ptr<Item> ItemFactory::CreateCoinsItem(int coins) {
  return CreateNonEquipmentItem(ConfigsManager::Instance().systemBasicConfig.coinsProtoId, coins);
}

std::shared_ptr<Item> ItemFactory::CreateDiamondsItem(int diamonds) {
  return CreateNonEquipmentItem(ConfigsManager::Instance().systemBasicConfig.diamondsProtoId, diamonds);
}

std::shared_ptr<Item> ItemFactory::CreateExpItem(int exp) {
  return CreateNonEquipmentItem(ConfigsManager::Instance().systemBasicConfig.expProtoId, exp);
}

std::shared_ptr<Item> ItemFactory::CreatEnergyItem(int energy) {
  return CreateNonEquipmentItem(ConfigsManager::Instance().systemBasicConfig.energyProtoId, energy);
}

std::shared_ptr<Item> ItemFactory::CreateEquipmentItem(EquipmentParts part, ItemGrade grade, WeaponType weaponType) {
  return PickEquipment(ConfigsManager::Instance().protoConfigs.GetWeaponProtoList(part, grade, weaponType));
}

std::shared_ptr<Item> ItemFactory::CreateEquipmentItem(EquipmentParts part, ItemGrade grade) {
  return PickEquipment(ConfigsManager::Instance().protoConfigs.GetByPartAndGrade(part, grade));
}

// A single candidate is taken without a draw, leaving the random sequence untouched. With three
// candidates the index must be 0 to 2, so this relies on Range leaving out its upper bound.
std::shared_ptr<Item> ItemFactory::PickEquipment(const std::vector<const Configs::ItemProto*>& candidates) {
  if (candidates.empty()) return nullptr;
  const int index =
      candidates.size() == 1 ? 0 : RandomOf(ConfigsManager::Instance()).Range(0, static_cast<int>(candidates.size()));
  return CreateEquipmentItem(*candidates[static_cast<std::size_t>(index)]);
}

std::shared_ptr<Item> ItemFactory::CreateEquipmentItem(const Configs::ItemProto& proto) {
  return CreateEquipmentItem(proto, {});
}

std::shared_ptr<Item> ItemFactory::CreateEquipmentItem(const Configs::ItemProto& proto, const std::vector<int>& taken) {
  if (!proto.equipment) return nullptr;
  ConfigsManager& configs = ConfigsManager::Instance();
  const Configs::ItemEquipment& block = *proto.equipment;

  auto properties = std::make_shared<ItemProperties>();
  properties->SetLevel(1);
  // Only weapons carry a feature map; if the weapon type has no row, the property is left unset.
  if (block.part == EquipmentParts::Weapon) {
    if (const auto* feature = configs.weaponFeatureConfigs.Get(block.weaponType)) {
      properties->SetWeaponFeatureMap(feature->weaponFeatureMap);
    }
  }
  // The piece gets a map object of its own, built from the prototype's basic values.
  properties->SetMainEntryMap(std::make_shared<EntryMap>(block.mainEntryMap.GetBasicValueMap()));
  properties->SetAdditionalEntryMap(
      std::make_shared<EntryMap>(GenEquipmentAdditionalEntryMap(block.part, proto.grade)));

  // The id is drawn again until no held item, no piece of this grant and no prototype has it.
  Engine::Random& random = RandomOf(configs);
  const auto& idInUse = IdInUse();
  int id = 0;
  // An unset predicate is skipped, while the other two tests still apply. Each rejected id costs
  // one more draw.
  do {
    id = Zorvek::Runtime::Core::RandomHelper::GenInt(random);
  } while ((idInUse && idInUse(id)) || std::find(taken.begin(), taken.end(), id) != taken.end() ||
           configs.protoConfigs.Get(id));

  auto item = std::make_shared<Item>();
  item->SetId(id);
  item->SetProtoId(proto.id);
  item->SetProperties(std::move(properties));
  return item;
}

// Draws without replacement, so an entry type appears at most once. If the count is 3 but the part
// has only 2 candidates, both are taken and the loop ends.
EntryMap ItemFactory::GenEquipmentAdditionalEntryMap(EquipmentParts part, ItemGrade grade) {
  ConfigsManager& configs = ConfigsManager::Instance();
  Engine::Random& random = RandomOf(configs);
  std::vector<EntryType> candidates = Extensions::GetEntries(part);
  const int count = Extensions::RandEntryCount(grade, random);
  EntryMap map;
  const auto& values = configs.additionalAttrConfigs.entryMap;
  for (int i = 0; i < count && !candidates.empty(); ++i) {
    const int pick = random.Range(0, static_cast<int>(candidates.size()));
    const EntryType type = candidates[static_cast<std::size_t>(pick)];
    candidates.erase(candidates.begin() + pick);
    auto configured = values.find(type);
    // A type without a configured row still uses up one of the rolled entries, with the value 0.
    map.insert_or_assign(type, configured == values.end() ? 0.0f : configured->second.basicValue);
  }
  return map;
}

std::pair<int, int> ItemFactory::GetEquipmentUpgradeMaterial(int level) { return EquipmentLevels::UpgradeCost(level); }

}  // namespace Models
