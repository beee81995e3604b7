#pragma once

namespace Characters {

/// What facing and attacks read of a character's aim: the angle toward its target, in degrees, and whether
/// that target is still there. The aim ability implements it.
class IAim {
 public:
  virtual ~IAim() = default;
  virtual float Angle() const = 0;
  /// A target is held and its object is alive.
  virtual bool HasLiveTarget() const = 0;
};

}  // namespace Characters
