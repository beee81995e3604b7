#pragma once

#include <vector>

#include "engine/scene/component_list.h"
#include "engine/scene/system.h"

namespace Engine {

class Component;

/// What the effects system advances once a frame (particle systems, trails).
class SteppedEffect {
 public:
  virtual ~SteppedEffect() = default;
  /// One frame, on the effect's own clock.
  virtual void Step(World& world) = 0;
  virtual const Component& EffectComponent() const = 0;

 private:
  friend class ComponentList<SteppedEffect>;
  ListSlot _listSlot;
};

/// Advances every live particle system and trail in the fourth step of the frame, after the routines.
class EffectsSystem final : public System {
 public:
  void OnAfterUpdate(World& world) override;
  void Add(SteppedEffect& effect) { _effects.Add(effect); }
  void Remove(SteppedEffect& effect) { _effects.Remove(effect); }
  std::size_t Count() const { return _effects.Items().size(); }

 private:
  ComponentList<SteppedEffect> _effects;
  std::vector<SteppedEffect*> _walk;
};

}  // namespace Engine
