#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json_fields.h"
#include "framework/core/json_value.h"

namespace Zorvek::Runtime::Core {

/// Turns JSON text into a document and back; replaceable, so that another writer or reader can be put
/// behind ZJson.
class IJsonHelper {
 public:
  virtual ~IJsonHelper() = default;
  /// Throws JsonError for text that cannot be read.
  virtual Json Deserialize(std::string_view json) = 0;
  virtual std::string Serialize(const Json& value) = 0;
};

/// The helper used unless another is installed: compact text, members in order, and a refusal, as a
/// JsonError, of malformed or absurdly deep text.
class DefaultJsonHelper final : public IJsonHelper {
 public:
  static constexpr int kMaximumDepth = 256;

  Json Deserialize(std::string_view json) override;
  std::string Serialize(const Json& value) override;
};

/// The framework's JSON facade: any value with a JSON form (numbers, booleans, text, enumerations, lists,
/// sets, maps, optionals, shared records and records with a Describe) to text and back.
class ZJson final {
 public:
  ZJson() = delete;

  static IJsonHelper& Helper();
  /// Replaces the helper; nullptr brings the default back on the next call.
  static void SetJsonHelper(std::shared_ptr<IJsonHelper> helper);

  template <typename T>
  static std::string Serialize(const T& value) {
    return Helper().Serialize(WriteJson(value));
  }
  /// Throws JsonError for malformed text and for text that does not fit T, naming the place.
  template <typename T>
  static T Deserialize(std::string_view json) {
    T value{};
    ReadJson(Helper().Deserialize(json), value, JsonPath{});
    return value;
  }
};

/// The texts of the elements of a JSON array exactly as written, byte for byte (digits, big integers and
/// repeated members untouched), for text that the default helper reads as an array; throws JsonError
/// otherwise.
std::vector<std::string_view> JsonArrayElements(std::string_view json);

template <typename T>
std::string ToJson(const T& item) {
  return ZJson::Serialize(item);
}

template <typename T>
T FromJson(std::string_view json) {
  return ZJson::Deserialize<T>(json);
}

}  // namespace Zorvek::Runtime::Core
