#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One value of an authored file, parsed once and kept in memory: a scalar's text, a list or a map (in the
/// order written), with the line it came from. Loading, cloning from a template and checking all read it.
struct DataNode {
  enum class Kind : std::uint8_t { Null, Scalar, List, Map };

  Kind kind = Kind::Null;
  std::string text;             // a scalar's text
  std::vector<DataNode> items;  // a list's items, or a map's values
  std::vector<DataNode> keys;   // a map's keys (scalars), index for index with items
  int line = 0;                 // from 1; 0 for a value made in memory
  const std::string* file = nullptr;

  static DataNode Scalar(std::string text);
  static DataNode List();
  static DataNode Map();

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }

  /// The value of the first entry with this key, or nullptr.
  const DataNode* Find(std::string_view key) const;
  void Set(std::string key, DataNode value);
  void Push(DataNode value) { items.push_back(std::move(value)); }

  /// "fast" (quoted), "a list", "a map" or "nothing": what an error says was found.
  std::string Describe() const;
  /// "Assets/Wolf.prefab.yaml:7".
  std::string Where() const;
};

/// The same data: kinds, texts, items and keys, lines and files aside. On a difference, `where` names it.
bool SameData(const DataNode& a, const DataNode& b, std::string* where = nullptr);

/// A parsed file: its name as errors show it ("Assets/Arts/Wolf.prefab.yaml") and its root value.
struct DataDocument {
  std::string file;
  DataNode root;
};

/// A copy of a parsed file whose values name the copy's file, so that it outlives the original.
std::shared_ptr<const DataDocument> CopyDocument(const DataDocument& document);

}  // namespace Engine
