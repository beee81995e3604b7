/*
 * Turns a layer's name into its one-bit mask, throwing for an unknown or empty name.
 */
#include "engine/physics/physics_layers.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

LayerMask PhysicsLayers::MaskOf(std::string_view name) {
  const int id = IdOf(name);
  if (id < 0) throw std::invalid_argument(fmt::format("no layer is named \"{}\"", name));
  return Bit(id);
}

}  // namespace Engine
