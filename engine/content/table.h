#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/content/fields.h"

namespace Engine {

/// The row types that table files may name (`row: EnemyConfig`), so that a table is checked against its
/// type and the content checker can load every table.
class RowTypes final {
 public:
  struct Entry {
    std::string name;
    std::type_index id = typeid(void);
    /// Reads a table file of this row type (its rows, or its one record) and writes it back, for the checker.
    std::function<bool(const DataDocument&, ContentErrors&, DataNode& written)> roundTrip;
  };

  template <typename Row>
  static void Register(std::string name);
  static const Entry* Find(std::string_view name);
  static const Entry* Find(std::type_index id);

 private:
  static void Add(Entry entry);
};

/// Reads the frame of a table file (`row:`, then `rows:` or `record:`), reporting what is wrong with it;
/// the list of rows or the record's map, or nullptr.
const DataNode* TableBody(const DataDocument& document, std::type_index rowType, std::string_view body,
                          ContentErrors& errors);

/// Reads a file that holds one record (global tuning and the like) instead of rows:
///
///     row: SystemBasicConfig
///     record: {defenseFactor: 300, knockFactor: 1.4}
template <Described T>
std::shared_ptr<const T> ReadRecord(const DataDocument& document, ContentErrors& errors) {
  const std::size_t before = errors.Size();
  const DataNode* body = TableBody(document, typeid(T), "record", errors);
  auto record = std::make_shared<T>();
  if (body) KindOf<T>().Read(*body, record.get(), ReadContext{&errors}, FieldPath{nullptr, "record"});
  if (errors.Size() != before) return nullptr;
  return record;
}

/// A record as a file would hold it.
template <Described T>
DataNode WriteRecord(std::string_view rowName, const T& record) {
  DataNode top = DataNode::Map();
  top.Set("row", DataNode::Scalar(std::string(rowName)));
  top.Set("record", KindOf<T>().Write(&record, {}));
  return top;
}

/// Design data: rows of a plain record type described by Fields, read once from a YAML file and looked up by
/// their integer `id`.
///
///     row: EnemyConfig
///     rows:
///       - {id: 1004, name: 狼, health: 120}
template <typename Row>
class Table final {
  static_assert(requires(const Row& row) { static_cast<int>(row.id); }, "a table's row type has an integer id");

 public:
  /// Reads every row, reporting every problem (a bad value, a repeated id); nullptr when there was one.
  /// The table keeps the parsed file, so that each row keeps its file and line.
  static std::shared_ptr<const Table> Read(std::shared_ptr<const DataDocument> document, std::string address,
                                           ContentErrors& errors) {
    const std::size_t before = errors.Size();
    const DataNode* rows = TableBody(*document, typeid(Row), "rows", errors);
    auto table = std::make_shared<Table>();
    table->_address = std::move(address);
    table->_document = document;
    table->_rowsNode = rows ? rows : &document->root;
    if (rows) {
      table->_rows.resize(rows->items.size());
      for (const DataNode& node : rows->items) table->_rowNodes.push_back(&node);
      const ReadContext context{&errors};
      for (std::size_t i = 0; i < rows->items.size(); ++i) {
        const FieldPath path{nullptr, "rows", -1};
        const FieldPath item = path.Item(static_cast<int>(i));
        const DataNode& node = rows->items[i];
        if (!node.IsMap()) {
          context.Fail(node, item, "a row (a map of " + FieldTableOf<Row>().Names() + ")");
          continue;
        }
        KindOf<Row>().Read(node, &table->_rows[i], context, item);
        const DataNode* id = node.Find("id");
        if (!id) {
          context.Fail(node, item.Child("id"), "a whole number (every row has an id)", "nothing");
        } else if (!table->_byId.emplace(static_cast<int>(table->_rows[i].id), i).second) {
          context.Fail(*id, item.Child("id"), "an id used once in the table", id->Describe() + " again");
        }
      }
    }
    if (errors.Size() != before) return nullptr;
    return table;
  }
  /// The same from a file parsed elsewhere, which the table copies.
  static std::shared_ptr<const Table> Read(const DataDocument& document, std::string address, ContentErrors& errors) {
    return Read(CopyDocument(document), std::move(address), errors);
  }

  const std::string& Address() const { return _address; }
  /// The row at `index` as its file wrote it, for errors that name its file and line (its fields are the
  /// map's values).
  const DataNode& RowNode(std::size_t index) const { return *_rowNodes.at(index); }
  /// The same for a row of this table.
  const DataNode& NodeOf(const Row& row) const { return RowNode(static_cast<std::size_t>(&row - _rows.data())); }
  /// The file's list of rows (its top when it has none).
  const DataNode& RowsNode() const { return *_rowsNode; }
  const std::vector<Row>& Rows() const { return _rows; }
  std::size_t Size() const { return _rows.size(); }
  const Row* Find(int id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : &_rows[it->second];
  }
  /// The row with this id; a missing one is the caller's error and throws.
  const Row& Get(int id) const {
    if (const Row* row = Find(id)) return *row;
    throw std::out_of_range(fmt::format("{} has no row with id {}", _address, id));
  }

  /// The table as a file would hold it.
  DataNode Write() const {
    DataNode top = DataNode::Map();
    const RowTypes::Entry* entry = RowTypes::Find(typeid(Row));
    top.Set("row", DataNode::Scalar(entry ? entry->name : std::string()));
    DataNode rows = DataNode::List();
    for (const Row& row : _rows) rows.Push(KindOf<Row>().Write(&row, {}));
    top.Set("rows", std::move(rows));
    return top;
  }

 private:
  std::string _address;
  std::shared_ptr<const DataDocument> _document;
  const DataNode* _rowsNode = nullptr;
  std::vector<const DataNode*> _rowNodes;
  std::vector<Row> _rows;
  std::unordered_map<int, std::size_t> _byId;
};

template <typename Row>
void RowTypes::Register(std::string name) {
  static_assert(Described<Row>, "a row type declares its fields with a static Describe");
  Add({name, typeid(Row), [name](const DataDocument& document, ContentErrors& errors, DataNode& written) {
         if (document.root.Find("record")) {
           auto record = ReadRecord<Row>(document, errors);
           if (!record) return false;
           written = WriteRecord(name, *record);
           return true;
         }
         if constexpr (requires(const Row& row) { static_cast<int>(row.id); }) {
           auto table = Table<Row>::Read(document, document.file, errors);
           if (!table) return false;
           written = table->Write();
           return true;
         } else {
           errors.At(document.root, "record", "the record of " + name + " (it has no id, so no rows)", "nothing");
           return false;
         }
       }});
}

}  // namespace Engine
