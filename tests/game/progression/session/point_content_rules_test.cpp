// The content checker's rules for map points: each point configured for the scene that places it, ids
// apart from 0 and from enemy ids, and portals whose targets do not drop the hero into another portal.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "tests/support/temp_folder.h"
#include "world_assembly.h"

namespace SessionTests {
namespace {

// Two gates facing each other: the west gate's portal sends the hero onto the east gate's spot, which lies
// inside the east gate's own trigger; the east gate's portal sends it to a point placed nowhere; a stone is
// placed under an id the tables lack, and the well under an id of another scene.
constexpr const char* kGates = R"(# Two gates.
name: Gates
children:
  - name: WestGate
    position: [-4, 0]
    components:
      BoxCollider: {size: [1, 1], isTrigger: true}
      Portal: {id: 9101, targetPosId: 9102}
  - name: EastGate
    position: [4, 0]
    components:
      BoxCollider: {size: [1, 1], isTrigger: true}
      Portal: {id: 9102, targetPosId: 9199}
  - name: Stone
    components:
      Anchor: {id: 9150}
  - name: Well
    position: [0, 3]
    components:
      Position: {id: 110}
)";

class PointRules : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    for (const char* part :
         {"Assets/Configs", "Assets/Arts/Icons", "Assets/Audio", "Assets/Pages", "Assets/Arts/Scenes/Training"}) {
      std::filesystem::create_directories(_folder / part);
      std::filesystem::copy(Engine::AssetCatalogue::SourceRoot() / part, _folder / part,
                            std::filesystem::copy_options::recursive);
    }
    Append("SceneConfigs.table.yaml", "  - {id: 90, name: 两关, path: Assets/Scenes/Gates.scene}\n");
    Append("PositionConfigs.table.yaml",
           "  - {id: 9101, type: Trigger, name: 西关, sceneId: 90, nearestAnchorId: 0}\n"
           "  - {id: 9102, type: Trigger, name: 东关, sceneId: 90, nearestAnchorId: 0}\n"
           "  - {id: 9199, type: Anchor, name: 无处, sceneId: 90, nearestAnchorId: 0}\n"
           "  - {id: 1002, type: Npc, name: 山贼营, sceneId: 90, nearestAnchorId: 0}\n");
    std::filesystem::create_directories(_folder / "Assets/Scenes");
    std::ofstream(_folder / "Assets/Scenes/Gates.scene.yaml") << kGates;
  }
  void Append(const std::string& table, const std::string& rows) {
    std::ofstream(_folder / "Assets/Configs" / table, std::ios::app) << rows;
  }

  Testing::TempFolder _folder;
};

TEST_F(PointRules, EachFaultIsNamedOnceWithItsFileAndLine) {
  const auto errors = Engine::ContentChecker::Check(_folder.Path()).errors;
  const char* expected[] = {
      "Assets/Configs/PositionConfigs.table.yaml:16: rows[11].id: expected a map point id that no enemy has, found "
      "the id of enemy 1002",
      "Assets/Scenes/Gates.scene.yaml:13: Portal: expected a target placed in a scene, found point 9199 placed "
      "nowhere",
      "Assets/Scenes/Gates.scene.yaml:8: Portal: expected its target 9102 outside every portal's trigger, found it "
      "at (4, 0) inside the portal of Assets/Scenes/Gates.scene.yaml:13",
      "Assets/Scenes/Gates.scene.yaml:16: map point 9150: expected a row of Assets/Configs/PositionConfigs.table.yaml",
      "Assets/Scenes/Gates.scene.yaml:20: map point 110: expected its row's scene to be Assets/Scenes/Gates.scene, "
      "found Assets/Scenes/Parts/Part1/Main.scene",
  };
  for (const char* text : expected) {
    SCOPED_TRACE(text);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [&](const std::string& error) { return error.find(text) != std::string::npos; }),
              1)
        << ::testing::PrintToString(errors);
  }
  EXPECT_EQ(errors.size(), std::size(expected)) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace SessionTests
