#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/foundation/configs/item_proto_configs.h"
#include "game/foundation/items/item.h"

namespace Managers {

/// Writes the saved inventory ("KEY_ITEMS") as ItemRecords::Write does, byte for byte, but turns into JSON
/// only the entries that changed since the last write: the inventory is saved whole on every change, and
/// a big one would otherwise spend milliseconds rewriting pieces nobody touched. An entry counts as changed
/// when any value its record holds differs, however it was changed.
class ItemRecordCache {
 public:
  std::string Write(const std::vector<std::shared_ptr<Models::Item>>& items, const std::vector<std::string>& keptAside);
  void Clear() { _records.clear(); }

  /// One item's record as ZJson writes it, byte for byte, with the amount the record shows; made directly,
  /// several times faster than through the general JSON tree.
  static std::string WriteRecord(const Models::Item& item, std::uint32_t amount);

 private:
  /// Every value of an item that its record shows, in a form compared exactly.
  static void Snapshot(const Models::Item& item, const Models::Configs::ItemProtoConfigs& protos,
                       std::vector<std::uint32_t>& out);

  struct Record {
    std::vector<std::uint32_t> snapshot;
    std::string text;
    /// The write that last found the entry in the inventory.
    std::uint64_t generation = 0;
  };
  std::unordered_map<const Models::Item*, Record> _records;
  std::uint64_t _generation = 0;
  std::vector<std::uint32_t> _scratch;
  std::vector<const std::string*> _texts;
};

}  // namespace Managers
