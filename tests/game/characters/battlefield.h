#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/characters/core/character.h"
#include "tests/game/characters/arena.h"
#include "tests/support/temp_folder.h"

namespace CharacterTests {

inline constexpr const char* kEnemies = "Assets/Arts/Characters/Prefabs/Enemies/";

/// The arena as a level: a walled field with its navigation mesh, behaviour trees, and the game session
/// with its hero, so that the real enemies wander, hunt and fight it frame by frame.
class Battlefield : public Arena {
 protected:
  static constexpr int kWalls = 6;

  void AddSystems(WorldSystems& systems) override;
  void SetUp() override;
  /// A new world, as the fixture's first.
  void Restart();

  /// A field of `size` centred on the origin, walkable for agent 0.
  void Field(glm::vec2 size);
  void Wall(const std::string& name, glm::vec2 at, glm::vec2 size);
  /// The session, which places its hero at `heroAt`.
  void StartSession(glm::vec2 heroAt);
  Characters::Character& Hero();
  void PutHero(glm::vec2 at);
  /// An enemy of the kind (a file name under the enemies' templates) born at `at`.
  Characters::Character& SpawnEnemy(const std::string& kind, glm::vec2 at);
  static void SetAttribute(Characters::Character& c, Models::Enums::AttributeType type, float value);

 private:
  Testing::TempFolder _cache;
};

/// The leaf that ran in the tree's last tick: the end of its traced path.
std::string RunningLeaf(const Characters::Character& enemy);

}  // namespace CharacterTests
