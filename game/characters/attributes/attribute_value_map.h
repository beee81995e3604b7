#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <tsl/ordered_map.h>

namespace Characters {

/// One collection of contributions to an attribute, each under a text key: a fixed key for the configured
/// base, a buff's own id for its share, or a fresh GUID for an anonymous share that nobody takes back.
/// Every change through the operations below calls `OnValuesChanged`; a plain clear calls nothing.
class AttributeValueMap : public tsl::ordered_map<std::string, float> {
 public:
  using Base = tsl::ordered_map<std::string, float>;

  std::function<void()> OnValuesChanged;

  /// Adds the entry when the key is new (an empty key becomes a new GUID); an existing key keeps its value,
  /// and then nothing is raised.
  void AddValue(std::string_view key, float value);
  /// Always a new anonymous entry.
  void AddValue(float value) { AddValue({}, value); }
  /// Replaces the value of a present key; a missing key is ignored.
  void UpdateValue(std::string_view key, float value);
  void AddOrUpdateValue(std::string_view key, float value);
  void RemoveValue(std::string_view key);
  /// The sum of every contribution, in the order they were added.
  float Sum() const;

  /// A new anonymous key: a GUID of 36 characters. Keys are never compared across runs, so they come from a
  /// source of their own and draw nothing from the game's random numbers.
  static std::string NewKey();

 private:
  void Raise() const {
    if (OnValuesChanged) OnValuesChanged();
  }
};

}  // namespace Characters
