/*
 * Edits the keyed contributions and raises the callback only after the map has changed, so a
 * listener that sums them sees the new state. A refused add or a missing key raises nothing.
 */
#include "game/characters/attributes/attribute_value_map.h"

#include "engine/core/random.h"

namespace Characters {

std::string AttributeValueMap::NewKey() {
  static Engine::Random keys(0x6d6f786961);
  return keys.Guid();
}

void AttributeValueMap::AddValue(std::string_view key, float value) {
  std::string name = key.empty() ? NewKey() : std::string(key);
  if (!try_emplace(std::move(name), value).second) return;
  Raise();
}

void AttributeValueMap::UpdateValue(std::string_view key, float value) {
  auto found = find(std::string(key));
  if (found == end()) return;
  // The ordered map's iterators give read-only entries; value() is the way to write through one.
  found.value() = value;
  Raise();
}

void AttributeValueMap::AddOrUpdateValue(std::string_view key, float value) {
  std::string name = key.empty() ? NewKey() : std::string(key);
  if (contains(name)) {
    UpdateValue(name, value);
  } else {
    AddValue(name, value);
  }
}

void AttributeValueMap::RemoveValue(std::string_view key) {
  auto found = find(std::string(key));
  if (found == end()) return;
  // This erase keeps the order of the remaining entries, at a linear cost.
  erase(found);
  Raise();
}

float AttributeValueMap::Sum() const {
  float sum = 0;
  for (const auto& [key, value] : *this) sum += value;
  return sum;
}

}  // namespace Characters
