#include "game/progression/player/item_record_cache.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>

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

void PutNumber(std::string& out, std::int64_t value) {
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

/// A float as the JSON layer writes it (the same conversion: shortest digits, ".0" on whole numbers,
/// null for what is not finite).
void PutFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  std::array<char, 64> buffer{};
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), end);
}

template <typename Map>
void PutObject(std::string& out, const char* name, const Map* map) {
  if (!map) return;
  out += ",\"";
  out += name;
  out += "\":{";
  bool first = true;
  for (const auto& [key, value] : *map) {
    if (!first) out += ',';
    first = false;
    out += '"';
    // Entry and attribute names are plain identifiers; a number that names none is written in decimal.
    out += Zorvek::Runtime::Core::WriteJsonKey(key);
    out += "\":";
    PutFloat(out, value);
  }
  out += '}';
}

}  // namespace

std::string ItemRecordCache::WriteRecord(const Models::Item& item, std::uint32_t amount) {
  std::string out;
  out.reserve(256);
  out += "{\"id\":";
  PutNumber(out, item.Id());
  out += ",\"protoId\":";
  PutNumber(out, item.ProtoId());
  out += ",\"amount\":";
  PutNumber(out, static_cast<std::int32_t>(amount));
  if (const auto& properties = item.Properties()) {
    out += ",\"properties\":{\"level\":";
    PutNumber(out, properties->Level());
    PutObject(out, "mainEntryMap", properties->MainEntryMap().get());
    PutObject(out, "additionalEntryMap", properties->AdditionalEntryMap().get());
    PutObject(out, "weaponFeatureMap", properties->WeaponFeatureMap().get());
    out += '}';
  }
  out += '}';
  return out;
}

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
  // The direct writer stands in for the default JSON helper only; another helper writes its own way.
  const bool direct = dynamic_cast<Zorvek::Runtime::Core::DefaultJsonHelper*>(&Zorvek::Runtime::Core::ZJson::Helper());
  ++_generation;
  _texts.clear();
  std::size_t length = 2;
  for (const auto& item : items) {
    Snapshot(*item, protos, _scratch);
    Record& record = _records[item.get()];
    if (record.text.empty() || record.snapshot != _scratch) {
      record.snapshot = _scratch;
      record.text = direct ? WriteRecord(*item, _scratch[2]) : Zorvek::Runtime::Core::ZJson::Serialize(*item);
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
