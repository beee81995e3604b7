#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/navigation/navigation.h"
#include "tests/engine/physics/arena.h"
#include "tests/support/temp_folder.h"

namespace Testing {

/// Small levels made in the test for one behaviour each: the arena's walls and bodies on the real engine,
/// a walkable area over them, and the world's navigation with a cache folder of its own.
class Walkways : public Arena {
 public:
  static constexpr int kWater = 4;  // "Water"
  static constexpr float kRadius = 0.25f;

  Engine::Navigation& Navigation() { return Engine::Navigation::Of(World()); }
  /// A walkable area of `size` centred on `at`, for agent 0 of kRadius unless told otherwise.
  Engine::NavigationSurface& Surface(glm::vec2 size, glm::vec2 at = {0, 0},
                                     std::vector<Engine::NavigationAgent> agents = {{0, kRadius}});
  /// A closed room of walls, a loop of segments round a square of side `side`.
  Engine::Entity& Room(const std::string& name, glm::vec2 at, float side);
  const std::filesystem::path& CacheFolder() const { return _cache.Path(); }

  /// Whether no wall lies across any leg of the path.
  bool Clear(const std::vector<glm::vec2>& corners);
  /// Whether the point lies on the mesh (its nearest mesh point is itself).
  bool OnMesh(glm::vec2 point, int agent = 0);

 protected:
  void SetUp() override;
  /// Makes the world again with its physics and navigation, the same cache folder kept.
  void Again(std::uint64_t seed = 1);

 private:
  void AddNavigation();
  TempFolder _cache;
};

}  // namespace Testing
