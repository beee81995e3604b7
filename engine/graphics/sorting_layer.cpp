/*
 * Maps layer names to ids and back by position in kNames, so reordering that array changes both
 * the ids and the drawing order.
 */
#include "engine/graphics/sorting_layer.h"

#include <stdexcept>
#include <string>

namespace Engine {

int SortingLayer::IdOf(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i);
  }
  return -1;
}

SortingLayer SortingLayer::Named(std::string_view name) {
  const int id = IdOf(name);
  if (id < 0) {
    std::string allowed;
    for (auto n : kNames) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    throw std::invalid_argument("unknown sorting layer '" + std::string(name) + "' (one of " + allowed + ")");
  }
  return {id};
}

// An id outside the array, such as -1, gives an empty name instead of an out-of-range read.
std::string_view SortingLayer::Name() const {
  return id >= 0 && id < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(id)] : "";
}

}  // namespace Engine
