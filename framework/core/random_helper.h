#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/random.h"
#include "framework/core/collection_helper.h"

namespace Zorvek::Runtime::Core {

/// Random numbers, shuffles and the ring of grid points that the navigation helpers try around a target;
/// every draw comes from the caller's random source.
class RandomHelper final {
 public:
  RandomHelper() = delete;

  static std::int64_t GenLong(Engine::Random& random) { return static_cast<std::int64_t>(random.Next()); }
  static std::int32_t GenInt(Engine::Random& random) { return static_cast<std::int32_t>(random.Next() >> 32); }

  template <typename List>
  static void ShuffleList(List& list, Engine::Random& random) {
    CollectionHelper::Shuffle(list, random);
  }

  /// The (2 radius + 1)^2 - 1 points of the square around `offset` at whole steps, the centre left out,
  /// in shuffled order; none for a radius of 0 or less.
  static std::vector<glm::vec2> GenAroundPoints(int radius, glm::vec2 offset, Engine::Random& random);
  static std::vector<glm::vec2> GenAroundPoints(int radius, Engine::Random& random) {
    return GenAroundPoints(radius, {0, 0}, random);
  }
};

}  // namespace Zorvek::Runtime::Core
