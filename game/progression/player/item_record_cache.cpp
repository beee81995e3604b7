#include "game/progression/player/item_record_cache.h"

#include <bit>

#include "framework/core/z_json.h"
#include "game/foundation/configs/configs_manager.h"

namespace Managers {
namespace {

void PutMap(const auto* map, std::vector<std::uint32_t>& out) {
  if (!map) {
    out.push_back(0xFFFFFFFFu);
    return;
  }
  out.push_back(static_cast<std::uint32_t>(map->size()));
  for (const auto& [key, value] : *map) {
    out.push_back(static_cast<std::uint32_t>(key));
    out.push_back(std::bit_cast<std::uint32_t>(value));
  }
}

}  // namespace

void ItemRecordCache::Snapshot(const Models::Item& item, const Models::Configs::ItemProtoConfigs& protos,
                               std::vector<std::uint32_t>& out) {
  out.clear();
  out.push_back(static_cast<std::uint32_t>(item.Id()));
  out.push_back(static_cast<std::uint32_t>(item.ProtoId()));
  // A piece is always one (Item::Amount's rule, without its look-up of the tables for every piece).
  const Models::Configs::ItemProto* proto = protos.Get(item.ProtoId());
  out.push_back(proto && proto->type == Models::ItemType::Equipment ? 1u : static_cast<std::uint32_t>(item.Amount()));
  const auto& properties = item.Properties();
  if (!properties) return;
  out.push_back(1);
  out.push_back(static_cast<std::uint32_t>(properties->Level()));
  PutMap(properties->MainEntryMap().get(), out);
  PutMap(properties->AdditionalEntryMap().get(), out);
  PutMap(properties->WeaponFeatureMap().get(), out);
}

std::string ItemRecordCache::Write(const std::vector<std::shared_ptr<Models::Item>>& items,
                                   const std::vector<std::string>& keptAside) {
  const auto& protos = ConfigsManager::Instance().protoConfigs;
  ++_generation;
  _texts.clear();
  std::size_t length = 2;
  for (const auto& item : items) {
    Snapshot(*item, protos, _scratch);
    Record& record = _records[item.get()];
    if (record.text.empty() || record.snapshot != _scratch) {
      record.snapshot = _scratch;
      record.text = Zorvek::Runtime::Core::ZJson::Serialize(*item);
    }
    record.generation = _generation;
    _texts.push_back(&record.text);
    length += record.text.size() + 1;
  }
  // Entries that left the inventory are forgotten.
  if (_records.size() > items.size())
    std::erase_if(_records, [&](const auto& each) { return each.second.generation != _generation; });

  std::string text;
  text.reserve(length + 64);
  text += '[';
  for (const std::string* record : _texts) {
    if (text.size() > 1) text += ',';
    text += *record;
  }
  if (!keptAside.empty()) {
    // The records kept aside go back as ItemRecords writes them (checked, unchanged).
    const std::string aside = Models::ItemRecords::Write({}, keptAside);
    if (aside.size() > 2) {
      if (text.size() > 1) text += ',';
      text.append(aside, 1, aside.size() - 2);
    }
  }
  return text + "]";
}

}  // namespace Managers
