#pragma once

#include <bit>
#include <cstdint>

namespace Tools::Helpers {

/// One mask per physics layer of the game (bit n is layer n), and tests on masks.
class LayerHelper final {
 public:
  LayerHelper() = delete;

  static constexpr int LayerNothing = 0;
  static constexpr int LayerDefault = 1 << 0;
  static constexpr int LayerTransparentFX = 1 << 1;
  static constexpr int LayerIgnoreRayCast = 1 << 2;
  static constexpr int LayerPlayer = 1 << 3;
  static constexpr int LayerWater = 1 << 4;
  static constexpr int LayerUI = 1 << 5;
  static constexpr int LayerObstacles = 1 << 6;
  static constexpr int LayerNpc = 1 << 7;
  static constexpr int LayerBullets = 1 << 8;
  static constexpr int LayerEnemies = 1 << 9;
  static constexpr int LayerCollision = 1 << 10;
  static constexpr int LayerObjects = 1 << 11;
  static constexpr int LayerShield = 1 << 12;
  static constexpr int LayerMinimap = 1 << 13;
  static constexpr int LayerEverything = -1;

  /// Whether the mask holds the layer; the layer counts modulo 32 (41 is layer 9).
  static constexpr bool ContainsLayer(int mask, int layer) {
    return ((static_cast<std::uint32_t>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
  }
  /// The lowest layer in the mask; 0 for an empty mask, as for layer 0.
  static constexpr int GetLayerBit(int value) {
    return value == 0 ? 0 : std::countr_zero(static_cast<std::uint32_t>(value));
  }
};

}  // namespace Tools::Helpers
