#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace Engine {

/// The seeded random source handed to the engine: the same seed gives the same sequence on every machine.
class Random final {
 public:
  explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

  void SetSeed(std::uint64_t seed);
  std::uint64_t Seed() const { return _seed; }

  /// 64 raw bits.
  std::uint64_t Next();
  /// Uniform in [min, max], both bounds included.
  float Range(float min, float max);
  /// Uniform in [min, max): the upper bound is excluded; returns min when max <= min.
  int Range(int min, int max);
  /// Uniform in [0, 1], both bounds included.
  float Value();
  /// A point uniformly inside the unit circle.
  glm::vec2 InsideUnitCircle();
  /// A version-4 GUID as 36 lower-case characters with hyphens.
  std::string Guid();

 private:
  std::uint64_t _seed = 1;
  std::uint64_t _state[4] = {};
};

}  // namespace Engine
