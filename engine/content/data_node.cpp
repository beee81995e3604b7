#include "engine/content/data_node.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/content/content_error.h"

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

const DataNode* DataNode::Find(std::string_view key) const {
  if (kind != Kind::Map) return nullptr;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].text == key) return &items[i];
  }
  return nullptr;
}

void DataNode::Set(std::string key, DataNode value) {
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
      return differ(a.kind == DataNode::Kind::Map ? label + (inner.starts_with("[") ? "" : ": ") + inner
                                                  : label + ": " + inner);
    }
  }
  return true;
}

void ContentErrors::At(const DataNode& node, std::string_view field, std::string_view expected) {
  At(node, field, expected, node.Describe());
}

void ContentErrors::At(const DataNode& node, std::string_view field, std::string_view expected,
                       std::string_view found) {
  _messages.push_back(fmt::format("{}: {}: expected {}, found {}", node.Where(), field, expected, found));
}

void ContentErrors::Append(const ContentErrors& other) {
  _messages.insert(_messages.end(), other._messages.begin(), other._messages.end());
}

void ContentErrors::SortByLine(std::size_t first) {
  auto line = [](const std::string& message) {
    const auto colon = message.find(':');
    if (colon == std::string::npos) return 0;
    return std::atoi(message.c_str() + colon + 1);
  };
  if (first >= _messages.size()) return;
  std::stable_sort(_messages.begin() + static_cast<std::ptrdiff_t>(first), _messages.end(),
                   [&](const std::string& a, const std::string& b) { return line(a) < line(b); });
}

namespace {

std::string JoinMessages(std::string_view address, const std::vector<std::string>& messages) {
  std::string text = fmt::format("{} did not load", address);
  for (const auto& message : messages) text += "\n  " + message;
  return text;
}

}  // namespace

ContentError::ContentError(std::string_view address, std::vector<std::string> messages)
    : std::runtime_error(JoinMessages(address, messages)), _messages(std::move(messages)) {}

}  // namespace Engine
