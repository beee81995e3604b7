// The worn equipment, the smithy's operations on pieces, the forging counts and the waypoint anchors.
#include <algorithm>
#include <unordered_set>

#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/enums_extension.h"
#include "game/foundation/items/equipment_levels.h"
#include "game/foundation/items/extensions.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/player/player_internal.h"
#include "game/progression/player/player_manager.h"

namespace Managers {

using Models::EquipmentParts;
using Models::ItemType;
using PlayerInternal::Settings;
using Zorvek::Runtime::Core::LogTag;
using Zorvek::Runtime::Core::ZLog;

namespace {

// The tag under which the formatted warnings of this file are logged; the plain ones pass its text
// alone.
constexpr LogTag kTag{"PlayerManager"};

// A null item and an unknown prototype both count as no equipment, so callers may use
// item->Proto() without a null check once this has returned true.
bool IsEquipment(const PlayerManager::ItemPtr& item) {
  const Models::Configs::ItemProto* proto = item ? item->Proto() : nullptr;
  return proto && proto->type == ItemType::Equipment;
}

std::string TypeName(const PlayerManager::ItemPtr& item) {
  const Models::Configs::ItemProto* proto = item ? item->Proto() : nullptr;
  return proto ? std::string(Engine::EnumName(proto->type)) : std::string("None");
}

}  // namespace

// Only the map from part to item id is stored here; InitItems puts the worn flags back on the
// entries from it.
void PlayerManager::SaveWorn() { Settings().Set(KeyWornEquipments, _wornEquipments); }

// One piece is worn per part: the piece that held the part loses its flag before the new id
// replaces the old one. The refusals come first, so a refused call changes neither the flags nor
// the map.
void PlayerManager::WearEquipment(const ItemPtr& item) {
  if (!IsEquipment(item)) {
    ZLog::WarningFormat(kTag, "Can't wear item with type: {0}", TypeName(item));
    return;
  }
  // The inventory's own entry is the one worn, whichever record of it the caller holds.
  const ItemPtr entry = GetItemById(item->Id());
  if (item->IsWorn() || (entry && entry->IsWorn())) {
    ZLog::Warning(kTag.text, "Item is already worn");
    return;
  }
  // IsEquipment has ruled out a null prototype, but not an equipment prototype that lacks its
  // equipment block, which the part is read from.
  const Models::Configs::ItemProto* proto = item->Proto();
  if (!proto->equipment) {
    ZLog::Warning(kTag.text, "Item proto has no equipment info");
    return;
  }
  if (!entry) {
    ZLog::Warning(kTag.text, "Item is not in inventory");
    return;
  }
  const EquipmentParts part = proto->equipment->part;
  if (auto worn = _wornEquipments.find(part); worn != _wornEquipments.end()) {
    if (ItemPtr previous = GetItemById(worn->second)) previous->SetIsWorn(false);
  }
  entry->SetIsWorn(true);
  _wornEquipments.insert_or_assign(part, entry->Id());
  SaveWorn();
  Raise(Player::Events::WornEquipmentsChangedEventArgs{});
}

PlayerManager::ItemPtr PlayerManager::GetWornEquipment(EquipmentParts part) const {
  auto worn = _wornEquipments.find(part);
  if (worn == _wornEquipments.end()) return nullptr;
  // A saved id may name an entry that is no piece (an edited save): then nothing is worn there.
  ItemPtr entry = GetItemById(worn->second);
  return IsEquipment(entry) ? entry : nullptr;
}

// Works on the inventory's entry found by id, not on the caller's record, and only while that
// piece is worn. No price is checked or taken here; a caller that charges for the level has to do
// so itself.
bool PlayerManager::UpgradeEquipment(const ItemPtr& item) {
  if (!IsEquipment(item)) {
    ZLog::WarningFormat(kTag, "Can't upgrade item with type: {0}", TypeName(item));
    return false;
  }
  const ItemPtr entry = GetItemById(item->Id());
  if (!entry || !IsWornId(entry->Id())) {
    ZLog::Warning(kTag.text, "Item is not worn");
    return false;
  }
  const Models::Configs::ItemProto* proto = entry->Proto();
  if (!proto->equipment) {
    ZLog::Warning(kTag.text, "Item proto has no equipment info");
    return false;
  }
  if (!entry->Properties()) entry->SetProperties(std::make_shared<Models::ItemProperties>());
  Models::ItemProperties& properties = *entry->Properties();
  if (properties.Level() >= Models::Extensions::GetEquipmentMaxLevel(proto->grade)) {
    ZLog::Warning(kTag.text, "Item is already max level");
    return false;
  }

  properties.SetLevel(properties.Level() + 1);
  if (!properties.MainEntryMap()) properties.SetMainEntryMap(std::make_shared<Models::EntryMap>());
  // Each main entry of the prototype adds its growthValue once per level, and an entry the piece
  // lacks starts from 0. With a growth of 3, an entry at 12 stands at 15 after one upgrade.
  for (const auto& [type, value] : proto->equipment->mainEntryMap)
    (*properties.MainEntryMap())[type] += value.growthValue;
  const int level = properties.Level();
  const auto& additional = properties.AdditionalEntryMap();
  // The step to level 10, 20, 30 or 40 also raises one additional entry drawn at random: going
  // from 9 to 10 draws, from 10 to 11 does not. The map must not be empty, as there would be
  // nothing to pick. A type the configs don't list grows by 0.
  if (level <= 40 && level % 10 == 0 && additional && !additional->empty()) {
    const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(additional->size()));
    auto chosen = additional->begin() + pick;
    const auto& configured = ConfigsManager::Instance().additionalAttrConfigs.entryMap;
    auto growth = configured.find(chosen->first);
    chosen.value() += growth == configured.end() ? 0.0f : growth->second.growthValue;
  }
  SaveItems();
  Raise(Player::Events::EquipmentUpgradedEventArgs{entry});
  return true;
}

bool PlayerManager::ResetEquipment(const ItemPtr& item) {
  if (!IsEquipment(item)) {
    ZLog::WarningFormat(kTag, "Can't reset item with type: {0}", TypeName(item));
    return false;
  }
  const ItemPtr entry = GetItemById(item->Id());
  if (item->IsWorn() || (entry && IsWornId(entry->Id()))) {
    ZLog::Warning(kTag.text, "Item is worn");
    return false;
  }
  if (!entry) {
    ZLog::Warning(kTag.text, "Item is not in inventory");
    return false;
  }
  // Missing properties count as level 1 and are refused just below, which is why the properties
  // can be dereferenced without a check further on.
  const int level = entry->Properties() ? entry->Properties()->Level() : 1;
  if (level <= 1) {
    ZLog::Warning(kTag.text, "Item is already level 1");
    return false;
  }
  const Models::Configs::ItemProto* proto = entry->Proto();
  if (!proto->equipment) {
    ZLog::Warning(kTag.text, "Item proto has no equipment info");
    return false;
  }

  // A level above MaxLevel is refunded as MaxLevel, so the lookup is not asked for a level beyond
  // it.
  const auto [material, coins] =
      Models::EquipmentLevels::GetResetMaterialAndCoins(std::min(level, Models::EquipmentLevels::MaxLevel));
  const ConfigsManager& configs = ConfigsManager::Instance();
  std::vector<ItemPtr> refund =
      Models::ItemFactory::CreateItems(configs.systemBasicConfig.upgradeMaterialProtoId, material);
  refund.push_back(Models::ItemFactory::CreateCoinsItem(coins));
  // The refund is shown in the dialog, without a toast. The entry is held by a shared_ptr of its
  // own, so it stays valid while AddItems grows the inventory list.
  AddItems(refund, true, false);

  Models::ItemProperties& properties = *entry->Properties();
  properties.SetLevel(1);
  properties.SetMainEntryMap(std::make_shared<Models::EntryMap>(proto->equipment->mainEntryMap.GetBasicValueMap()));
  // The additional entries keep their types but lose what upgrades added: each goes back to its
  // configured basicValue, or to 0 for a type the configs don't list. The new map is filled while
  // the old one is read, then takes its place.
  auto basic = std::make_shared<Models::EntryMap>();
  if (const auto& additional = properties.AdditionalEntryMap()) {
    const auto& configured = configs.additionalAttrConfigs.entryMap;
    for (const auto& [type, value] : *additional) {
      auto found = configured.find(type);
      basic->insert_or_assign(type, found == configured.end() ? 0.0f : found->second.basicValue);
    }
  }
  properties.SetAdditionalEntryMap(std::move(basic));
  SaveItems();
  Raise(Player::Events::ItemResetEventArgs{entry});
  return true;
}

// The checks run over the whole list before anything changes, so one unfit piece refuses the lot.
// The equipment check has to come first: it rejects null items, and the later checks dereference
// each one.
bool PlayerManager::DisassembleEquipments(const std::vector<ItemPtr>& items) {
  if (items.empty()) return false;
  if (!std::all_of(items.begin(), items.end(), IsEquipment)) {
    ZLog::Warning(kTag.text, "Can't disassemble non-equipment item");
    return false;
  }
  if (std::any_of(items.begin(), items.end(),
                  [&](const ItemPtr& item) { return item->IsWorn() || IsWornId(item->Id()); })) {
    ZLog::Warning(kTag.text, "Can't disassemble worn equipment");
    return false;
  }
  if (!std::all_of(items.begin(), items.end(), [&](const ItemPtr& item) { return CheckItemExists(item->Id()); })) {
    ZLog::Warning(kTag.text, "Can't disassemble equipment that is not in inventory");
    return false;
  }
  // One piece named twice is salvaged once.
  std::vector<ItemPtr> pieces;
  std::unordered_set<int> ids;
  int material = 0;
  for (const ItemPtr& item : items) {
    // The insert reports false for an id already seen: {A, A, B} pays for A and B, and RemoveItems
    // gets two pieces.
    if (!ids.insert(item->Id()).second) continue;
    pieces.push_back(item);
    material += Models::Extensions::GetEquipmentDisassembleCount(item->Proto()->grade);
  }
  RemoveItems(pieces);
  AddItems(
      Models::ItemFactory::CreateItems(ConfigsManager::Instance().systemBasicConfig.upgradeMaterialProtoId, material),
      true, false);
  return true;
}

void PlayerManager::InitForging() { _forgingTimes = Settings().Get<PartMap>(KeyForgingTimes, PartMap{}); }

int PlayerManager::ForgingTimes(EquipmentParts part) const {
  auto found = _forgingTimes.find(part);
  return found == _forgingTimes.end() ? 0 : std::max(found->second, 0);
}

ForgingLevel PlayerManager::GetForgingLevel(EquipmentParts part) const {
  return ForgingLevel(part, ForgingTimes(part));
}

bool PlayerManager::CanForge(EquipmentParts part, Models::ItemGrade grade) const {
  return !ConfigsManager::Instance().protoConfigs.GetByPartAndGrade(part, grade).empty();
}

PlayerManager::ItemPtr PlayerManager::Forging(EquipmentParts part, Models::ItemGrade grade) {
  ItemPtr piece = Models::ItemFactory::CreateEquipmentItem(part, grade);
  if (!piece) {
    ZLog::WarningFormat(kTag, "No equipment proto for part {0} and grade {1}", Engine::EnumName(part),
                        Engine::EnumName(grade));
    return nullptr;
  }
  // Counted only once a piece has been made. ForgingTimes supplies the old count and reads a
  // negative one as 0, so a stored -3 becomes 1; the count stops at the largest int.
  _forgingTimes.insert_or_assign(part, PlayerInternal::SaturatingAdd(ForgingTimes(part), 1));
  Settings().Set(KeyForgingTimes, _forgingTimes);
  AddItem(piece, true, false);
  return piece;
}

void PlayerManager::InitAnchors() {
  _anchors.clear();
  for (int id : Settings().Get<std::vector<int>>(KeyAnchor, {})) _anchors.insert(id);
}

// The insert reports false for an anchor already held; the caller then gets false and nothing is
// written.
bool PlayerManager::UnlockAnchor(int anchorId) {
  if (!_anchors.insert(anchorId).second) return false;
  Settings().Set(KeyAnchor, _anchors);
  return true;
}

}  // namespace Managers
