#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct DataNode;

/// Collects every problem of a file, each as "file:line: field: expected E, found F", so that all of them
/// are reported before the load fails.
class ContentErrors {
 public:
  void Add(std::string message) { _messages.push_back(std::move(message)); }
  /// "file:line: field: expected E, found F", with F from the node.
  void At(const DataNode& node, std::string_view field, std::string_view expected);
  void At(const DataNode& node, std::string_view field, std::string_view expected, std::string_view found);
  bool Empty() const { return _messages.empty(); }
  std::size_t Size() const { return _messages.size(); }
  const std::vector<std::string>& Messages() const { return _messages; }
  void Append(const ContentErrors& other);
  /// Puts the messages from `first` on in the order of their lines (stable), so a file's errors read top down.
  void SortByLine(std::size_t first = 0);

 private:
  std::vector<std::string> _messages;
};

/// A file or asset did not load. The message names the address and lists every problem, one a line.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string_view address, std::vector<std::string> messages);
  const std::vector<std::string>& Messages() const { return _messages; }

 private:
  std::vector<std::string> _messages;
};

}  // namespace Engine
