#include "framework/core/decimal.h"

#include <cstdlib>

#include <fmt/format.h>

namespace Zorvek::Runtime::Core {

std::string Decimal::ToString() const {
  if (scale <= 0) return fmt::format("{}", units);
  // Work on the magnitude so that -0.05 keeps its sign though its whole part is 0.
  const unsigned long long magnitude =
      units < 0 ? 0ULL - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
  std::string digits = fmt::format("{:0{}}", magnitude, scale + 1);
  digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
  return units < 0 ? "-" + digits : digits;
}

bool Decimal::operator==(const Decimal& other) const {
  // Compare as 128-bit numbers brought to the same scale, so that no product overflows.
  __int128 a = units;
  __int128 b = other.units;
  for (int s = scale; s < other.scale; ++s) a *= 10;
  for (int s = other.scale; s < scale; ++s) b *= 10;
  return a == b;
}

}  // namespace Zorvek::Runtime::Core
