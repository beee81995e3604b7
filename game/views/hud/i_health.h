#pragma once

#include <cmath>
#include <string>

#include <fmt/format.h>

namespace Components {

/// What a health bar shows of a character or a breakable object.
class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual float CurrentHealth() const = 0;
  virtual float MaximumHealth() const = 0;
  /// 0 when either health is 0, else current / maximum.
  virtual float Ratio() const {
    const float current = CurrentHealth(), max = MaximumHealth();
    return current == 0 || max == 0 ? 0 : current / max;
  }
  /// "current/max", each rounded up: 10.2 of 50 reads "11/50".
  virtual std::string RatioText() const {
    return fmt::format("{0}/{1}", static_cast<long long>(std::ceil(CurrentHealth())),
                       static_cast<long long>(std::ceil(MaximumHealth())));
  }
};

}  // namespace Components
