// The player's inventory: adding, removing, the queries and the hero's attributes from the worn pieces.
#include <algorithm>
#include <unordered_set>

#include "framework/core/z_json.h"
#include "framework/core/z_log.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/player/player_internal.h"
#include "game/progression/player/player_manager.h"
#include "game/views/rewards/get_item_dialog.h"
#include "game/views/rewards/get_reward_text.h"

namespace Managers {

using Models::Item;
using Models::ItemType;
using PlayerInternal::Settings;
using Zorvek::Runtime::Core::LogTag;
using Zorvek::Runtime::Core::ZLog;

namespace {

constexpr LogTag kTag{"PlayerManager"};

using ItemPtr = PlayerManager::ItemPtr;

/// The items grouped by prototype id: groups in the order of their first item, items in list order.
std::vector<std::vector<ItemPtr>> GroupByProto(const std::vector<ItemPtr>& items) {
  // Null items are dropped and a group starts with an item in it, so front() can be used
  // unchecked. Prototype ids 7, null, 3, 7 give the groups {7, 7} and {3}.
  std::vector<std::vector<ItemPtr>> groups;
  for (const ItemPtr& item : items) {
    if (!item) continue;
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& each) { return each.front()->ProtoId() == item->ProtoId(); });
    if (group == groups.end()) {
      groups.push_back({item});
    } else {
      group->push_back(item);
    }
  }
  return groups;
}

int SumOf(const std::vector<ItemPtr>& group) {
  int sum = 0;
  for (const ItemPtr& item : group) sum = PlayerInternal::SaturatingAdd(sum, item->Amount());
  return sum;
}

}  // namespace

// The items have to be read before the worn map is applied, since the flags are set by looking ids
// up in _items. The cached records are keyed by item address, so they go together with the items
// dropped here.
void PlayerManager::InitItems() {
  auto& settings = Settings();
  _items.clear();
  _keptAsideItems.clear();
  _itemRecords.Clear();
  const std::string saved = settings.Get<std::string>(KeyItems, "");
  if (!saved.empty()) {
    try {
      // Both lists are assigned only after Read has returned. If it throws a JsonError they stay
      // empty, and the key is reported to KeepUnreadable with the reason.
      Models::ItemRecords::Loaded loaded = Models::ItemRecords::Read(saved);
      _items = std::move(loaded.items);
      _keptAsideItems = std::move(loaded.keptAside);
    } catch (const Zorvek::Runtime::Core::JsonError& error) {
      settings.KeepUnreadable(KeyItems, error.what());
    }
  }
  _wornEquipments = settings.Get<PartMap>(KeyWornEquipments, PartMap{});
  // An id that finds no entry, or an entry that is no equipment, flags nothing. It stays in the
  // map, and GetWornEquipment and IsWornId disregard it in the same way.
  for (const auto& [part, id] : _wornEquipments) {
    ItemPtr item = GetItemById(id);
    if (item && item->Proto()->type == ItemType::Equipment) item->SetIsWorn(true);
  }
}

void PlayerManager::SaveItems() { Settings().Set(KeyItems, _itemRecords.Write(_items, _keptAsideItems)); }

ItemPtr PlayerManager::FindEntryOfProto(int protoId) const {
  auto found =
      std::find_if(_items.begin(), _items.end(), [&](const ItemPtr& each) { return each->ProtoId() == protoId; });
  return found == _items.end() ? nullptr : *found;
}

void PlayerManager::AddItem(const ItemPtr& item, bool showDialog, bool showToast) {
  AddItems(std::vector<ItemPtr>{item}, showDialog, showToast);
}

// Each prototype's group goes its own way: assets to their counters, mergeable items into one
// entry, the others in one by one. A refused group or piece is logged and skipped while the rest
// is still added. The dialog, the toast and the event get the list as it was handed in.
void PlayerManager::AddItems(const std::vector<ItemPtr>& items, bool showDialog, bool showToast) {
  if (items.empty()) return;
  // The ids held, gathered once for a list that brings pieces.
  std::unordered_set<int> heldIds;
  bool heldIdsGathered = false;
  const auto isHeld = [&](int id) {
    if (!heldIdsGathered) {
      for (const ItemPtr& entry : _items) heldIds.insert(entry->Id());
      heldIdsGathered = true;
    }
    return heldIds.contains(id);
  };
  for (const auto& group : GroupByProto(items)) {
    const ItemPtr& first = group.front();
    const Models::Configs::ItemProto* proto = first->Proto();
    if (!proto) {
      ZLog::WarningFormat(kTag, "Unknown item proto id: {0}", first->ProtoId());
      continue;
    }
    if (proto->type == ItemType::Asset) {
      // Assets do not enter _items. An experience group can level the player up, and IncreaseExp
      // then calls AddItems again for the reward while this loop is running; the groups and
      // heldIds are local to each call, so the two do not mix.
      AddAssetItems(group);
    } else if (proto->NeedMerge()) {
      const int sum = SumOf(group);
      if (sum <= 0) {
        ZLog::WarningFormat(kTag, "Can't add {0} of proto id: {1}", sum, first->ProtoId());
        continue;
      }
      if (ItemPtr held = FindEntryOfProto(first->ProtoId())) {
        held->SetAmount(PlayerInternal::SaturatingAdd(held->Amount(), sum));
      } else {
        // A record of its own: the caller's stays as it was handed in.
        ItemPtr entry = first->Clone();
        entry->SetIsWorn(false);
        entry->SetAmount(sum);
        _items.push_back(std::move(entry));
      }
    } else {
      for (const ItemPtr& item : group) {
        // A piece is one of a kind: the same piece twice would be worn, upgraded and sold twice.
        if (proto->type == ItemType::Equipment) {
          if (isHeld(item->Id())) {
            ZLog::WarningFormat(kTag, "Item {0} is already in inventory", item->Id());
            continue;
          }
          // Entered by hand because the ids are gathered only once; without this a second item
          // with the same id in this very list would pass isHeld.
          heldIds.insert(item->Id());
        }
        _items.push_back(item);
      }
    }
  }
  // Saved before anything is shown, so that a screen that cannot open never costs the player an item.
  SaveItems();
  if (showDialog) Components::GetItemDialog::Open(items);
  if (showToast) {
    if (auto texts = Components::GetRewardText::Instance()) texts->AddItem(items);
  }
  Raise(Player::Events::ItemsAddedEventArgs{items});
}

// Coins, diamonds, experience and energy are stored and announced by their own methods at once, so
// they are already written when AddItems reaches SaveItems.
void PlayerManager::AddAssetItems(const std::vector<ItemPtr>& items) {
  const auto& config = ConfigsManager::Instance().systemBasicConfig;
  for (const auto& group : GroupByProto(items)) {
    const int protoId = group.front()->ProtoId();
    const int sum = SumOf(group);
    if (protoId == config.coinsProtoId) {
      SetCoins(PlayerInternal::SaturatingAdd(_coins, sum));
    } else if (protoId == config.diamondsProtoId) {
      SetDiamonds(PlayerInternal::SaturatingAdd(_diamonds, sum));
    } else if (protoId == config.expProtoId) {
      IncreaseExp(sum);
    } else if (protoId == config.energyProtoId) {
      IncreaseEnergy(sum);
    } else {
      ZLog::WarningFormat(kTag, "Unknown asset proto id: {0}", protoId);
    }
  }
}

// Refusal has two stages. An unknown prototype, an asset or a worn piece anywhere in the list
// stops the whole call with nothing changed; after that each group stands alone, and one that is
// missing or too small is logged while the others still go.
void PlayerManager::RemoveItems(const std::vector<ItemPtr>& items) {
  if (items.empty()) return;
  for (const ItemPtr& item : items) {
    if (item && !item->Proto()) {
      ZLog::WarningFormat(kTag, "Unknown item proto id: {0}", item->ProtoId());
      return;
    }
  }
  if (std::any_of(items.begin(), items.end(),
                  [](const ItemPtr& item) { return item && item->Proto()->type == ItemType::Asset; })) {
    ZLog::Warning(kTag.text, "Asset item can't be removed");
    return;
  }
  // Both the flag and the worn map are asked, because the caller may hold another record of the
  // piece whose flag was not set. Mergeable items are passed over: their entries are found by
  // prototype, not by id.
  if (std::any_of(items.begin(), items.end(), [&](const ItemPtr& item) {
        return item && !item->Proto()->NeedMerge() && (item->IsWorn() || IsWornId(item->Id()));
      })) {
    ZLog::Warning(kTag.text, "Worn item can't be removed");
    return;
  }

  // Holds the addresses of the items handed in, not of the inventory's entries, which may be other
  // objects.
  std::unordered_set<const Item*> removed;
  for (const auto& group : GroupByProto(items)) {
    const ItemPtr& first = group.front();
    if (!first->Proto()->NeedMerge()) {
      for (const ItemPtr& item : group) {
        auto entry =
            std::find_if(_items.begin(), _items.end(), [&](const ItemPtr& each) { return each->Id() == item->Id(); });
        if (entry == _items.end()) {
          ZLog::WarningFormat(kTag, "Can't find item with id: {0}", item->Id());
          continue;
        }
        _items.erase(entry);
        removed.insert(item.get());
      }
      continue;
    }
    // The group is taken whole or not at all: items of 3 and 4 leave 3 when 10 are held, and take
    // nothing when 5 are held.
    const int sum = SumOf(group);
    ItemPtr held = FindEntryOfProto(first->ProtoId());
    if (!held) {
      ZLog::WarningFormat(kTag, "Can't find item with proto id: {0}", first->ProtoId());
      continue;
    }
    if (sum < 0 || held->Amount() < sum) {
      ZLog::WarningFormat(kTag, "Can't remove {0} of proto id {1}: {2} held", sum, first->ProtoId(), held->Amount());
      continue;
    }
    held->SetAmount(held->Amount() - sum);
    // An entry that is used up leaves the list, so this removal leaves no stack of 0. The local
    // held is its own shared_ptr, not a reference into _items, so it stays valid while the
    // elements shift.
    if (held->Amount() == 0) std::erase(_items, held);
    for (const ItemPtr& item : group) removed.insert(item.get());
  }
  if (removed.empty()) return;

  std::vector<ItemPtr> announced;
  // Grouping changes the order, so the caller's list is walked again: A1, B1, A2 are removed as
  // A1, A2, B1 but announced as A1, B1, A2.
  for (const ItemPtr& item : items) {
    if (item && removed.contains(item.get())) announced.push_back(item);
  }
  SaveItems();
  Raise(Player::Events::ItemsRemovedEventArgs{std::move(announced)});
}

int PlayerManager::CountWithProtoId(int protoId) const {
  int count = 0;
  for (const ItemPtr& item : _items) {
    if (item->ProtoId() == protoId) count = PlayerInternal::SaturatingAdd(count, item->Amount());
  }
  return count;
}

std::vector<ItemPtr> PlayerManager::GetItemsByProtoId(int protoId) const {
  std::vector<ItemPtr> found;
  for (const ItemPtr& item : _items) {
    if (item->ProtoId() == protoId) found.push_back(item);
  }
  return found;
}

// Searches the list from the front on each call and returns the inventory's own entry, so a change
// made to it changes the inventory and is stored at the next SaveItems.
ItemPtr PlayerManager::GetItemById(int id) const {
  auto found = std::find_if(_items.begin(), _items.end(), [&](const ItemPtr& each) { return each->Id() == id; });
  return found == _items.end() ? nullptr : *found;
}

bool PlayerManager::CheckItemExists(int id) const { return GetItemById(id) != nullptr; }

// A matching id counts only while its entry exists and is equipment, so a saved id that names some
// other item does not mark that item as worn.
bool PlayerManager::IsWornId(int id) const {
  for (const auto& [part, worn] : _wornEquipments) {
    if (worn != id) continue;
    const ItemPtr item = GetItemById(id);
    return item && item->Proto()->type == ItemType::Equipment;
  }
  return false;
}

std::vector<ItemPtr> PlayerManager::GetItemsByTypes(const std::vector<ItemType>& types, bool containsWorn) const {
  struct Keyed {
    int type;
    int grade;
    int part;
    int protoId;
    // The position among the matching entries. As the last sort key it makes every two entries
    // differ, so std::sort, which is not stable, still gives one fixed order.
    std::size_t index;
    ItemPtr item;
  };
  std::vector<Keyed> keyed;
  for (const ItemPtr& item : _items) {
    const Models::Configs::ItemProto* proto = item->Proto();
    if (!proto || std::find(types.begin(), types.end(), proto->type) == types.end()) continue;
    if (item->IsWorn() && !containsWorn) continue;
    // Entries without an equipment block come before the four parts.
    const int part = proto->equipment ? static_cast<int>(proto->equipment->part) : -1;
    keyed.push_back(
        {static_cast<int>(proto->type), static_cast<int>(proto->grade), part, proto->id, keyed.size(), item});
  }
  // Equal entries keep their inventory order.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.type != b.type) return a.type < b.type;
    // The one key that runs downwards: grade 4 comes before grade 2, while type, part and
    // prototype id run upwards.
    if (a.grade != b.grade) return a.grade > b.grade;
    if (a.part != b.part) return a.part < b.part;
    if (a.protoId != b.protoId) return a.protoId < b.protoId;
    return a.index < b.index;
  });
  std::vector<ItemPtr> sorted;
  sorted.reserve(keyed.size());
  for (Keyed& each : keyed) sorted.push_back(std::move(each.item));
  return sorted;
}

// The entries of all worn pieces are summed before they are applied, so ratios add up instead of
// compounding: two pieces with 0.1 each multiply by 1.2, not 1.21. The sums go onto a clone, which
// keeps the shared config unchanged.
Models::AttributeValues PlayerManager::GetAttributes() const {
  using Models::EntryType;
  using Models::Enums::AttributeType;
  Models::AttributeValues attributes = ConfigsManager::Instance().playerBasicConfig.attributes.Clone();
  tsl::ordered_map<EntryType, float> entries;
  for (const auto& [part, id] : _wornEquipments) {
    const ItemPtr item = GetItemById(id);
    if (!item || !item->Properties() || item->Proto()->type != ItemType::Equipment) continue;
    const Models::ItemProperties& properties = *item->Properties();
    for (const auto* map : {properties.MainEntryMap().get(), properties.AdditionalEntryMap().get()}) {
      if (!map) continue;
      for (const auto& [type, value] : *map) entries[type] += value;
    }
    if (const auto& features = properties.WeaponFeatureMap()) {
      // Added before combine runs, so a feature on AttackPower is multiplied by the attack ratio
      // together with the base value.
      for (const auto& [type, value] : *features) attributes[type] += value;
    }
  }
  const auto entry = [&](EntryType type) {
    auto found = entries.find(type);
    return found == entries.end() ? 0.0f : found->second;
  };
  const auto combine = [&](AttributeType type, EntryType basic, EntryType ratio, EntryType extra) {
    // A base of 100 with basic 20, ratio 0.5 and extra 10 gives (100 + 20) * 1.5 + 10 = 190. The
    // extra is added last, so no ratio scales it.
    attributes[type] = (attributes[type] + entry(basic)) * (1 + entry(ratio)) + entry(extra);
  };
  combine(AttributeType::AttackPower, EntryType::AttackBasic, EntryType::AttackRatio, EntryType::AttackExtra);
  combine(AttributeType::Defense, EntryType::DefenseBasic, EntryType::DefenseRatio, EntryType::DefenseExtra);
  combine(AttributeType::MaxHealth, EntryType::HealthBasic, EntryType::HealthRatio, EntryType::HealthExtra);
  attributes[AttributeType::HealthRegen] += entry(EntryType::HealthRegen);
  attributes[AttributeType::HealthSteal] += entry(EntryType::HealthSteal);
  attributes[AttributeType::CriticalRate] += entry(EntryType::CriticalRate);
  attributes[AttributeType::CriticalDamage] += entry(EntryType::CriticalDamage);
  attributes[AttributeType::Agility] += entry(EntryType::Agile);
  return attributes;
}

}  // namespace Managers
