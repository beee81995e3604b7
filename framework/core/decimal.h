#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Zorvek::Runtime::Core {

/// An exact decimal number: a whole number of units and how many of its digits lie after the point
/// (Decimal(1250, 2) is 12.50), for values that binary floats would round.
struct Decimal {
  Decimal() = default;
  Decimal(std::int64_t units, int scale = 0) : units(units), scale(scale) {}

  std::int64_t units = 0;
  int scale = 0;  // 0 to 18

  /// "12.50": the digits as stored, trailing zeros kept.
  std::string ToString() const;
  /// Equal in value: 12.5 and 12.50 are the same number.
  bool operator==(const Decimal& other) const;
};

}  // namespace Zorvek::Runtime::Core
