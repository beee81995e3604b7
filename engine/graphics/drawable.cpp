/*
 * Registers a drawable with its world's renderer on enable and removes it on disable, doing
 * nothing without a renderer.
 */
#include "engine/graphics/drawable.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Engine {

void Drawable::OnEnable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Add(*this);
}

void Drawable::OnDisable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Remove(*this);
}

}  // namespace Engine
