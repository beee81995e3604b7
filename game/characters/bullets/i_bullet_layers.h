#pragma once

namespace Characters {

/// What a new bullet damages and what stops it, as layer masks; every attack that fires bullets has them.
class IBulletLayers {
 public:
  virtual ~IBulletLayers() = default;
  virtual int AttackLayer() const = 0;
  virtual int ImpassableLayer() const = 0;
};

}  // namespace Characters
