#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvek::Runtime::Core {

/// A JSON document as the saved records are written: members keep their order, numbers are 64-bit
/// integers or single floats (so 0.05f is written "0.05").
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

/// A JSON text that cannot be read, or that does not fit the type asked for; the message names what was
/// wrong and where.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where a value sits in the document being read, for error messages ("items[2].count"). Lives on the
/// stack of the reader, so a successful read builds no text.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view member;
  std::size_t index = 0;
  bool isIndex = false;

  JsonPath Member(std::string_view name) const { return {this, name, 0, false}; }
  JsonPath Index(std::size_t i) const { return {this, {}, i, true}; }
  std::string Text() const;
};

/// Throws the JsonError for a value of the wrong kind: "<path>: expected <expected>, found <kind>".
[[noreturn]] void ThrowJsonMismatch(const JsonPath& path, std::string_view expected, const Json& found);
[[noreturn]] void ThrowJsonError(const JsonPath& path, std::string_view problem);

}  // namespace Zorvek::Runtime::Core
