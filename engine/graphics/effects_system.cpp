#include "engine/graphics/effects_system.h"

#include "engine/scene/component.h"

namespace Engine {

void EffectsSystem::OnAfterUpdate(World& world) {
  // A walk over a copy: an effect that ends may destroy its entity and others with it.
  _walk.assign(_effects.Items().begin(), _effects.Items().end());
  for (SteppedEffect* effect : _walk) {
    if (effect->EffectComponent().IsActiveAndEnabled()) effect->Step(world);
  }
}

}  // namespace Engine
