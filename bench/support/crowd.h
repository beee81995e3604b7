#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class World;
}
namespace Characters {
class Character;
}

namespace Bench {

/// Characters standing on a grid 15 wide and 1.2 apart, in a world with physics (no gravity), skeletons, the
/// event bus and the tables: the hero first, then bandits and straw targets by turns. No frame has run yet, so
/// a benchmark can switch abilities off before the characters start.
struct Crowd {
  /// `placeOf(i)` is the grid cell of the i-th character (the hero is 0).
  explicit Crowd(int count, const std::function<int(int)>& placeOf = [](int i) { return i; });

  std::unique_ptr<Engine::World> world;
  std::vector<Characters::Character*> characters;
};

}  // namespace Bench
