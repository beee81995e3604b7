#pragma once

#include "game/characters/attributes/attribute_value_map.h"

namespace Characters {

/// One attribute of a fighter: four maps of contributions (base, base rate, bonus, bonus rate) and their
/// cached result, (sum base × (1 + sum base rate)) × (1 + sum bonus rate) + sum bonus. Reads are free;
/// every change through a map recomputes it.
class AttributeValue final {
 public:
  /// The key of the configured base value in `BasicMap`.
  static constexpr const char* kBasicKey = "ATTR_KEY_BASIC";

  AttributeValue();
  AttributeValue(const AttributeValue&) = delete;
  AttributeValue& operator=(const AttributeValue&) = delete;

  AttributeValueMap BasicMap;
  AttributeValueMap BasicRateMap;
  AttributeValueMap BonusMap;
  AttributeValueMap BonusRateMap;

  float Float() const { return _float; }
  void SetFloat(float value) {
    _float = value;
    if (_copy) *_copy = value;
  }
  /// Computed on each read.
  float Basic() const;
  /// Rounded to the nearest integer, halves to the even one.
  int Int() const;
  bool IsValid() const { return _float > 0; }

  void Refresh();
  /// Clears both bonus maps without their callbacks, then recomputes once.
  void RemoveAllBonuses();
  /// Keeps `slot` equal to the result from now on (the fighter's table of results, read in a fight many
  /// times a frame: one place for all of them instead of one far into each value).
  void CopyInto(float* slot) {
    _copy = slot;
    if (_copy) *_copy = _float;
  }

 private:
  float _float = 0;
  float* _copy = nullptr;
};

}  // namespace Characters
