// Bodies and colliders authored in content: they load into working physics, and bad shapes are errors
// that name their file and line.
#include <array>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "tests/engine/physics/arena.h"
#include "tests/support/temp_folder.h"

namespace {

// The children have colliders but no RigidBody, so their shapes belong to the raft's body. The
// Rail has two shapes, the edge switched off and the chain left on, which lets the collider count
// show that the enabled field is honoured.
constexpr const char* kRaft =
    R"(# A raft: a kinematic body with a deck and a mast, and a trigger where it can be boarded.
name: Raft
layer: 6
components:
  RigidBody: {bodyType: Kinematic, mass: 3, linearDamping: 0.5, gravityScale: 0, fixedRotation: true, interpolation: Interpolate}
  PolygonCollider: {points: [[-2, 0], [2, 0], [1.5, 0.5], [-1.5, 0.5]]}
children:
  - name: Mast
    position: [0, 1.5]
    components:
      BoxCollider: {size: [0.2, 2], offset: [0, 0.5]}
  - name: Gangway
    components:
      CircleCollider: {radius: 1, isTrigger: true, offset: [-3, 0]}
  - name: Rail
    components:
      EdgeCollider: {start: [-2, 0.5], end: [2, 0.5], enabled: false}
      ChainCollider: {points: [[-2, 0], [-2, 1], [2, 1], [2, 0]], loop: false}
)";

class AuthoredPhysics : public Testing::Arena {
 protected:
  // An ofstream does not create folders, so they are made first. The stream is a temporary, closed
  // at the end of the statement, so the text is on disk before anything loads it.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name) << text;
  }
  Testing::TempFolder folder;
};

TEST_F(AuthoredPhysics, ARaftLoadsWithItsBodyAndShapes) {
  Write("Assets/Raft.prefab.yaml", kRaft);
  // The asset is named by its path without the .yaml ending of the file.
  Engine::Entity& raft = UseAssets(folder.Path()).InstantiateNow("Assets/Raft.prefab");
  auto& body = *raft.GetComponent<Engine::RigidBody>();
  EXPECT_EQ(body.bodyType, Engine::BodyType::Kinematic);
  EXPECT_EQ(body.mass, 3);
  EXPECT_EQ(body.interpolation, Engine::BodyInterpolation::Interpolate);
  EXPECT_TRUE(body.fixedRotation);
  EXPECT_EQ(raft.Find("Gangway")->GetComponent<Engine::Collider>()->AttachedBody(), &body);
  EXPECT_TRUE(raft.Find("Gangway")->GetComponent<Engine::Collider>()->isTrigger);
  EXPECT_FALSE(raft.Find("Rail")->GetComponent<Engine::EdgeCollider>()->Enabled());
  EXPECT_EQ(Physics().ColliderCount(), 4);  // deck, mast, gangway, chain; the edge is off
  // The mast stands from 1 to 3 (its box 2 high, raised 0.5 above its entity at 1.5); a ray down meets its top.
  std::array<Engine::RaycastHit, 4> hits;
  // From y = 10 the ray meets the mast's top at 3, the chain's upper run at 1 and the deck at 0.5,
  // which gives distances 7, 9 and 9.5. The gangway's circle reaches only to x = -2 and is missed.
  // The buffer has room for 4, so a count of 3 is not a full buffer.
  ASSERT_EQ(Physics().Raycast({0, 10}, {0, -1}, 20, Engine::PhysicsLayers::kEverything, hits), 3);
  EXPECT_EQ(hits[0].entity->Name(), "Mast");
  EXPECT_NEAR(hits[0].distance, 7, 1e-4f);
  EXPECT_EQ(hits[1].entity->Name(), "Rail");
  EXPECT_EQ(hits[2].entity->Name(), "Raft");
  // The deck now spans x = 3 to 7 and the gangway 1 to 3, so the ray at x = 0 meets nothing. No
  // frame is run in between: the children's shapes must follow the kinematic body at once.
  body.MovePosition({5, 0});
  EXPECT_EQ(Physics().Raycast({0, 10}, {0, -1}, 20, Engine::PhysicsLayers::kEverything, hits), 0);
}

TEST_F(AuthoredPhysics, BadShapesAreErrorsWithTheirFileAndLine) {
  Write("Assets/Shapes.prefab.yaml", R"(name: Shapes
children:
  - components:
      PolygonCollider: {points: [[0, 0], [1, 0]]}
  - components:
      PolygonCollider: {points: [[0, 0], [2, 0], [1, 0.2], [2, 2], [0, 2]]}
  - components:
      PolygonCollider: {points: [[0, 0], [1, 0], [2, 0], [1, 1]]}
  - components:
      ChainCollider: {points: [[0, 0]]}
  - components:
      RigidBody: {bodyType: Floating}
)");
  const Engine::ContentReport report = Engine::ContentChecker::Check(folder.Path());
  // Each number is a line of the YAML above, counted from 1 at "name: Shapes", so adding a line
  // there shifts those after it. The second outline is dented by its point (1, 0.2); in the third,
  // point 1 lies on the line between its neighbours.
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "3 to 8 points ([x, y]) round a convex polygon, found 2 points"},
      {6, "found a concave outline"},
      {8, "found a straight or doubled corner at point 1"},
      {10, "a list of 2 or more points ([x, y]), found 1 points"},
      {12, "one of Dynamic, Kinematic, Static"},
  };
  // One bad shape must not stop the check, so all five are reported together. The loop below needs
  // equal sizes, as it indexes both lists.
  ASSERT_EQ(report.errors.size(), expected.size()) << ::testing::PrintToString(report.errors);
  // Errors are matched by position, so they must come in the order of the file.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(report.errors[i]);
    EXPECT_NE(report.errors[i].find("Shapes.prefab.yaml:" + std::to_string(expected[i].first) + ":"),
              std::string::npos);
    EXPECT_NE(report.errors[i].find(expected[i].second), std::string::npos);
  }
}

}  // namespace
