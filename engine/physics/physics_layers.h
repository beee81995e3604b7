#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

/// A set of entity layers as bits: bit n stands for layer n.
using LayerMask = std::uint32_t;

/// The 32 entity layers, named in one table. An entity's layer decides what its colliders touch (the
/// ignore matrix of Physics) and which queries see them (a query's LayerMask). Unnamed layers are free.
struct PhysicsLayers {
  static constexpr int kCount = 32;
  // clang-format off
  static constexpr std::array<std::string_view, kCount> kNames = {
      "Default", "TransparentFX", "IgnoreRaycast", "Player", "Water", "UI", "Obstacles", "",  // 0 to 7
      "", "Enemies", "Collision", "Objects", "", "", "", "",                                 // 8 to 15
      "", "", "", "", "", "", "", "",                                                       // 16 to 23
      "", "", "", "", "", "", "", ""};                                                      // 24 to 31
  // clang-format on
  static constexpr LayerMask kEverything = 0xFFFFFFFFu;

  /// The layer named so, or -1.
  static constexpr int IdOf(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
      if (kNames[i] == name) return i;
    }
    return -1;
  }
  /// The mask of one layer by name; throws std::invalid_argument for an unknown name.
  static LayerMask MaskOf(std::string_view name);
  static constexpr LayerMask Bit(int layer) { return LayerMask{1} << (layer & 31); }
};

}  // namespace Engine
