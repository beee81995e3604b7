#pragma once

namespace Characters {

/// What removes what an enemy left behind in a fight (its summoned helpers); called when it gives up.
class ICleanEffect {
 public:
  virtual ~ICleanEffect() = default;
  virtual void CleanEffect() = 0;
};

}  // namespace Characters
