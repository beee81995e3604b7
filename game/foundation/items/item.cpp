/*
 * Implements inventory items and their saved form as a JSON array. The Describe methods tie JSON
 * keys to getters and setters, so loading and saving pass through the same amount rule as the rest
 * of the game, and that rule looks up the prototype in the configs manager. The item prototypes
 * must therefore be loaded before ItemRecords::Read runs. Records that Read can't use travel as
 * raw text in keptAside, and the caller must hand them back to Write or they are lost from the
 * save.
 */
#include "game/foundation/items/item.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/z_json.h"
#include "framework/core/z_log.h"
#include "game/foundation/configs/configs_manager.h"

namespace Models {

using Zorvek::Runtime::Core::Json;
using Zorvek::Runtime::Core::JsonFields;
using Zorvek::Runtime::Core::JsonNulls;

// The quoted names are the keys of the saved JSON, so renaming one breaks the link to existing
// saves.
void ItemProperties::Describe(JsonFields<ItemProperties>& fields) {
  fields.AddProperty("level", &ItemProperties::Level, &ItemProperties::SetLevel);
  fields.AddProperty("mainEntryMap", &ItemProperties::MainEntryMap, &ItemProperties::SetMainEntryMap, JsonNulls::Omit);
  fields.AddProperty("additionalEntryMap", &ItemProperties::AdditionalEntryMap, &ItemProperties::SetAdditionalEntryMap,
                     JsonNulls::Omit);
  fields.AddProperty("weaponFeatureMap", &ItemProperties::WeaponFeatureMap, &ItemProperties::SetWeaponFeatureMap,
                     JsonNulls::Omit);
}

// Null maps stay null in the copy. The feature map, which a piece may share with its table row,
// becomes the copy's own, so changing it there leaves the table alone.
std::shared_ptr<ItemProperties> ItemProperties::Clone() const {
  auto copy = std::make_shared<ItemProperties>();
  copy->_level = _level;
  if (_mainEntryMap) copy->_mainEntryMap = std::make_shared<EntryMap>(_mainEntryMap->Clone());
  if (_additionalEntryMap) copy->_additionalEntryMap = std::make_shared<EntryMap>(_additionalEntryMap->Clone());
  if (_weaponFeatureMap) copy->_weaponFeatureMap = std::make_shared<AttributeValues>(_weaponFeatureMap->Clone());
  return copy;
}

void Item::Describe(JsonFields<Item>& fields) {
  // Read in this order whatever the text's order: the amount's rule needs the prototype.
  fields.AddProperty("id", &Item::Id, &Item::SetId);
  fields.AddProperty("protoId", &Item::ProtoId, &Item::SetProtoId);
  fields.AddProperty("amount", &Item::Amount, &Item::SetAmount);
  fields.AddProperty("properties", &Item::Properties, &Item::SetProperties, JsonNulls::Omit);
}

// Looked up anew at each call, since the item stores only the prototype's id. Callers must handle
// null.
const Configs::ItemProto* Item::Proto() const {
  return Managers::ConfigsManager::Instance().protoConfigs.Get(_protoId);
}

bool Item::IsEquipment() const {
  const Configs::ItemProto* proto = Proto();
  return proto && proto->type == ItemType::Equipment;
}

// Answers 1 for equipment whatever _amount holds, which also covers a prototype id set after the
// amount.
int Item::Amount() const { return IsEquipment() ? 1 : _amount; }

void Item::SetAmount(int amount) {
  if (!IsEquipment()) _amount = amount;
}

std::shared_ptr<Item> Item::Clone() const {
  auto copy = std::make_shared<Item>();
  copy->_id = _id;
  copy->_protoId = _protoId;
  // Needs _protoId to be copied already, because SetAmount looks up the prototype. For equipment
  // the call stores nothing and _amount keeps its default of 1.
  copy->SetAmount(Amount());
  if (_properties) copy->_properties = _properties->Clone();
  copy->_isWorn = _isWorn;
  return copy;
}

ItemRecords::Loaded ItemRecords::Read(std::string_view json) {
  const Json document = Zorvek::Runtime::Core::ZJson::Helper().Deserialize(json);
  if (!document.is_array()) Zorvek::Runtime::Core::ThrowJsonMismatch({}, "an array of item records", document);
  // A record kept aside is carried as it was saved, so reading and writing again loses nothing of it. The
  // saved text is split into its records only when one is kept aside: splitting reads the whole text again.
  std::optional<std::vector<std::string_view>> texts;
  // The position must be that of the record in the parsed array, as the split text is indexed the
  // same way. The views point into json, and keptAside stores them as owning strings, so the
  // result may outlive the input.
  auto textOf = [&](std::size_t position) {
    if (!texts) texts = Zorvek::Runtime::Core::JsonArrayElements(json);
    return texts->at(position);
  };
  Loaded loaded;
  const auto& protos = Managers::ConfigsManager::Instance().protoConfigs;
  const Zorvek::Runtime::Core::JsonPath root;
  std::size_t index = 0;
  for (const Json& record : document) {
    // Counted before any continue, so a record kept aside doesn't shift the positions of those
    // after it.
    const std::size_t position = index++;
    const Zorvek::Runtime::Core::JsonPath at = root.Index(position);
    auto item = std::make_shared<Item>();
    try {
      Zorvek::Runtime::Core::ReadJson(record, *item, at);
      // Reached only by stackable or unconfigured items: for equipment SetAmount drops the saved
      // number and Amount gives 1, so a saved -3 passes there.
      if (item->Amount() < 0) {
        Zorvek::Runtime::Core::ThrowJsonError(
            at.Member("amount"), fmt::format("expected an amount of at least 0, found {0}", item->Amount()));
      }
    } catch (const Zorvek::Runtime::Core::JsonError& error) {
      Zorvek::Runtime::Core::ZLog::WarningFormat(Zorvek::Runtime::Core::LogTag{"Item"},
                                                 "A saved item cannot be read ({0}); its record is kept aside.",
                                                 error.what());
      loaded.keptAside.emplace_back(textOf(position));
      continue;
    }
    // Checked only after a successful read, because the prototype id comes from the record itself.
    if (!protos.Get(item->ProtoId())) {
      Zorvek::Runtime::Core::ZLog::WarningFormat(
          Zorvek::Runtime::Core::LogTag{"Item"},
          "The saved item {0} is of the prototype {1}, which is not configured; its record is kept aside.", item->Id(),
          item->ProtoId());
      loaded.keptAside.emplace_back(textOf(position));
      continue;
    }
    loaded.items.push_back(std::move(item));
  }
  return loaded;
}

// Kept-aside records go after the items, so they may change place in the array from one save to
// the next. The item pointers must not be null.
std::string ItemRecords::Write(const std::vector<std::shared_ptr<Item>>& items,
                               const std::vector<std::string>& keptAside) {
  std::string text = "[";
  for (const auto& item : items) {
    // A length above 1 means that something follows the bracket already, so a comma is due. The
    // kept-aside loop makes the same test after its check, so a dropped record leaves no stray
    // comma; with nothing to write the result is "[]".
    if (text.size() > 1) text += ',';
    text += Zorvek::Runtime::Core::ZJson::Helper().Serialize(Zorvek::Runtime::Core::WriteJson(*item));
  }
  for (const std::string& record : keptAside) {
    // Only a record that is one JSON value goes back in; anything else would spoil the whole array.
    try {
      (void)Zorvek::Runtime::Core::DefaultJsonHelper().Deserialize(record);
    } catch (const Zorvek::Runtime::Core::JsonError& error) {
      Zorvek::Runtime::Core::ZLog::WarningFormat(Zorvek::Runtime::Core::LogTag{"Item"},
                                                 "A record kept aside is no JSON value and is dropped ({0}).",
                                                 error.what());
      continue;
    }
    if (text.size() > 1) text += ',';
    text += record;
  }
  return text + "]";
}

}  // namespace Models
