/*
 * Builds, searches, copies and compares the tree of values that a parsed file becomes. Maps are
 * two parallel vectors searched from the front, which keeps the written order and makes the first
 * of two equal keys the one found. Nodes only point at their file's name, so a document that is
 * copied needs its pointers moved as well.
 */
#include "engine/content/data_node.h"

#include <fmt/format.h>

namespace Engine {

DataNode DataNode::Scalar(std::string text) {
  DataNode node;
  node.kind = Kind::Scalar;
  node.text = std::move(text);
  return node;
}

DataNode DataNode::List() {
  DataNode node;
  node.kind = Kind::List;
  return node;
}

DataNode DataNode::Map() {
  DataNode node;
  node.kind = Kind::Map;
  return node;
}

namespace {

// Nodes made in memory have no file and keep none; the others all get the new name.
void PointAt(DataNode& node, const std::string* file) {
  if (node.file) node.file = file;
  for (DataNode& item : node.items) PointAt(item, file);
  for (DataNode& key : node.keys) PointAt(key, file);
}

}  // namespace

std::shared_ptr<const DataDocument> CopyDocument(const DataDocument& document) {
  // The plain copy still points at the old document's name. It is re-aimed only once it sits in
  // its shared block, where the name's address no longer changes.
  auto copy = std::make_shared<DataDocument>(document);
  PointAt(copy->root, &copy->file);
  return copy;
}

const DataNode* DataNode::Find(std::string_view key) const {
  if (kind != Kind::Map) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].text == key) return &items[i];
  }
  return nullptr;
}

void DataNode::Set(std::string key, DataNode value) {
  // A Null node becomes a map here. An existing key keeps its place and its own line and only its
  // value is replaced.
  kind = Kind::Map;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].text == key) {
      items[i] = std::move(value);
      return;
    }
  }
  keys.push_back(Scalar(std::move(key)));
  items.push_back(std::move(value));
}

std::string DataNode::Describe() const {
  switch (kind) {
    case Kind::Null:
      return "nothing";
    case Kind::Scalar:
      return fmt::format("\"{}\"", text);
    case Kind::List:
      return "a list";
    case Kind::Map:
      return "a map";
  }
  return "nothing";
}

std::string DataNode::Where() const { return fmt::format("{}:{}", file ? *file : std::string("(memory)"), line); }

// Order counts in maps too: {a, b} against {b, a} differs at the first key.
bool SameData(const DataNode& a, const DataNode& b, std::string* where) {
  auto differ = [&](std::string what) {
    if (where) *where = std::move(what);
    return false;
  };
  if (a.kind != b.kind) return differ(fmt::format("{} against {}", a.Describe(), b.Describe()));
  if (a.kind == DataNode::Kind::Scalar && a.text != b.text) {
    return differ(fmt::format("{} against {}", a.Describe(), b.Describe()));
  }
  if (a.items.size() != b.items.size()) {
    return differ(fmt::format("{} entries against {}", a.items.size(), b.items.size()));
  }
  for (std::size_t i = 0; i < a.items.size(); ++i) {
    std::string label = a.kind == DataNode::Kind::Map ? a.keys[i].text : fmt::format("[{}]", i);
    if (a.kind == DataNode::Kind::Map && a.keys[i].text != b.keys[i].text) {
      return differ(fmt::format("key \"{}\" against \"{}\"", a.keys[i].text, b.keys[i].text));
    }
    std::string inner;
    if (!SameData(a.items[i], b.items[i], &inner)) {
      // The path is put together on the way out: a differing text under "name" in the first child
      // ends as children[0]: name: "Wolf" against "Fox".
      return differ(a.kind == DataNode::Kind::Map ? label + (inner.starts_with("[") ? "" : ": ") + inner
                                                  : label + ": " + inner);
    }
  }
  return true;
}

}  // namespace Engine
