// The content checker's rule for levels with a walkable area: the level bakes, and the points the game
// declares walkable lie on the mesh; each fault is named by file, line and point.
#include <fstream>

#include <gmock/gmock.h>

#include "engine/content/content_checker.h"
#include "engine/content/type_catalogue.h"
#include "engine/navigation/navigation_content_rule.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Stands for a point the game walks to: an enemy's spawn point, say.
class SpawnMark final : public Engine::Component {
 public:
  // No fields to describe, so the scene text gives the component as an empty map.
  static void Describe(Engine::Fields<SpawnMark>&) {}
};

constexpr const char* kHills = R"(# Hills with a rock in the middle and two spawn points.
name: Hills
children:
  - name: Walkable
    components:
      NavigationSurface: {size: [10, 10]}
  - name: Rock
    layer: 6
    components:
      BoxCollider: {size: [2, 2]}
  - name: OnTheGrass
    position: [3, 3]
    components:
      SpawnMark: {}
  - name: InTheRock
    position: [0.5, 0]
    components:
      SpawnMark: {}
)";

// The rock reaches 3 units from the centre and the surface only 2, so the whole surface is
// covered.
constexpr const char* kCave = R"(# A cave filled with rock: nothing to walk on.
name: Cave
children:
  - name: Walkable
    components:
      NavigationSurface: {size: [4, 4]}
  - name: Rock
    layer: 6
    components:
      BoxCollider: {size: [6, 6]}
)";

class NavigationRule : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    // The scenes write the bare name SpawnMark, although the type is registered with its
    // namespace.
    auto& spawn = Engine::TypeCatalogue::Get().Register<SpawnMark>("Testing::SpawnMark");
    // Needs the value returned by Register, so the type has to be registered first.
    Engine::NavigationContentRule::RequireOnMesh(spawn);
    Engine::NavigationContentRule::Add();
  }
  void Write(const std::string& name, const char* text) {
    std::filesystem::create_directories((_root / name).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before a check
    // reads it.
    std::ofstream(_root / name) << text;
  }
  Testing::TempFolder _root;
};

TEST_F(NavigationRule, APointOffTheMeshIsNamedByFileLineAndPoint) {
  Write("Assets/Scenes/Hills.scene.yaml", kHills);
  const auto report = Engine::ContentChecker::Check(_root.Path());
  // One matcher in ElementsAre also proves that OnTheGrass raises no error. The rock's east face
  // is at x = 1, so (0.5, 0) is inside it and the nearest point expected is 0.30 beyond that face.
  EXPECT_THAT(report.errors, ElementsAre(AllOf(HasSubstr("Assets/Scenes/Hills.scene.yaml:18: SpawnMark on InTheRock"),
                                               HasSubstr("expected a point on the navigation mesh, found (0.5, 0)"),
                                               HasSubstr("from its nearest point (1.30, 0.00)"))));
}

TEST_F(NavigationRule, ALevelThatDoesNotBakeIsNamedByFileAndLine) {
  Write("Assets/Scenes/Cave.scene.yaml", kCave);
  const auto report = Engine::ContentChecker::Check(_root.Path());
  // The fault is placed at the surface's own line, the sixth of the text, and not at the rock that
  // covers it.
  EXPECT_THAT(report.errors, ElementsAre(AllOf(HasSubstr("Assets/Scenes/Cave.scene.yaml:6: NavigationSurface"),
                                               HasSubstr("nothing is left to walk on"))));
}

}  // namespace
