/*
 * Keeps one process-wide list of row types and checks the outer frame of a table file against it.
 * Registration adds to the list, and lookups by name or by C++ type scan it. The frame check finds
 * the type's registered name, compares it with the file's `row` and hands back the node to read
 * rows or a record from.
 */
#include "engine/content/table.h"

namespace Engine {
namespace {

std::vector<RowTypes::Entry>& Entries() {
  static std::vector<RowTypes::Entry> entries;
  return entries;
}

}  // namespace

void RowTypes::Add(Entry entry) {
  for (auto& existing : Entries()) {
    // Registering a listed type again is a no-op, while a second type under a taken name throws.
    if (existing.id == entry.id) return;
    if (existing.name == entry.name) {
      throw std::logic_error(fmt::format("two row types are registered as {}", entry.name));
    }
  }
  Entries().push_back(std::move(entry));
}

const RowTypes::Entry* RowTypes::Find(std::string_view name) {
  for (auto& entry : Entries()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

const RowTypes::Entry* RowTypes::Find(std::type_index id) {
  for (auto& entry : Entries()) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

const DataNode* TableBody(const DataDocument& document, std::type_index rowType, std::string_view body,
                          ContentErrors& errors) {
  const DataNode& top = document.root;
  const bool isRecord = body == "record";
  if (!top.IsMap()) {
    errors.At(top, "table", isRecord ? "a map of row and record" : "a map of row and rows");
    return nullptr;
  }
  const RowTypes::Entry* entry = RowTypes::Find(rowType);
  const DataNode* rows = nullptr;
  bool named = false;
  for (std::size_t i = 0; i < top.keys.size(); ++i) {
    const DataNode& key = top.keys[i];
    const DataNode& value = top.items[i];
    if (key.text == "row") {
      named = true;
      if (entry && (!value.IsScalar() || value.text != entry->name)) {
        errors.At(value, "row", entry->name);
      }
    } else if (key.text == body) {
      if (isRecord ? value.IsMap() : value.IsList()) {
        rows = &value;
      } else if (!value.IsNull()) {
        errors.At(value, key.text, isRecord ? "a map of the record's fields" : "a list of rows");
      }
    } else {
      errors.At(key, "table", isRecord ? "one of row, record" : "one of row, rows", key.Describe());
    }
  }
  if (!named) errors.At(top, "row", "the name of the table's row type", "nothing");
  static const DataNode emptyList = DataNode::List();
  static const DataNode emptyMap = DataNode::Map();
  // Only a top that is not a map gives nullptr. A missing, null or misshapen body gives an empty
  // node, static because callers such as Table keep the pointer.
  return rows ? rows : isRecord ? &emptyMap : &emptyList;
}

}  // namespace Engine
