// Collider shapes under their entity's transform: children of bodies, scale, rotation, mirroring and
// scale 0, probed with small overlaps and rays.
#include <array>

#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Engine::PhysicsLayers;

// The probes ask physics about the world as it stands, so a test can change a transform and check
// the shape on the next line without running a frame.
class ColliderShapes : public Testing::Arena {
 protected:
  /// Whether anything covers the point.
  bool Covered(glm::vec2 point) {
    // Four slots are plenty, since only the count is read. The pointers can stay uninitialised.
    std::array<Engine::Collider*, 4> found;
    // The radius of 0.01 is the precision of the probe, so a test point has to lie further than
    // that from the edge it checks.
    return Physics().OverlapCircle(point, 0.01f, PhysicsLayers::kEverything, found) > 0;
  }
  /// Where a ray from far right along y = `height` first meets something, or -1.
  float FirstFromRight(float height, float from = 20) {
    // From x = 20 a ray of 40 ends at x = -20. A miss gives -1, which is also a possible x, so
    // expect only positive positions from this helper.
    std::array<Engine::RaycastHit, 4> hits;
    if (Physics().Raycast({from, height}, {-1, 0}, 40, PhysicsLayers::kEverything, hits) == 0) return -1;
    return hits[0].point.x;
  }
};

// One row of the table: a shape, the transform it is put under, and points that must or must not
// be covered. A shape that takes no part has an empty `inside`.
struct ShapeCase {
  std::string what;
  std::function<void(Engine::Entity&)> make;
  glm::vec3 scale;
  glm::vec3 rotation;  // Euler degrees
  std::vector<glm::vec2> inside;
  std::vector<glm::vec2> outside;
};

TEST_F(ColliderShapes, AShapeFollowsItsEntitysScaleRotationAndMirroring) {
  auto box = [](Engine::Entity& e) { e.AddComponent<Engine::BoxCollider>().size = {1, 1}; };
  auto circle = [](Engine::Entity& e) { e.AddComponent<Engine::CircleCollider>().radius = 1; };
  // A right triangle with its right angle at the origin, reaching 2 along x and 1 along y.
  auto triangle = [](Engine::Entity& e) {
    e.AddComponent<Engine::PolygonCollider>().points = {{0, 0}, {2, 0}, {0, 1}};
  };
  auto offsetBox = [](Engine::Entity& e) {
    auto& b = e.AddComponent<Engine::BoxCollider>();
    b.size = {1, 1};
    b.offset = {2, 0};
  };
  // The points sit just either side of an edge. The box scaled 3 by 2 ends at x = 1.5, so 1.4 is
  // in and 1.6 out. The turned box has a corner at 0.707 on the x axis, while (0.45, 0.45), inside
  // the unturned box, is now beyond its slanted side. The offset box has its centre at 2 * 2 = 4
  // and spans 3 to 5.
  const std::vector<ShapeCase> cases = {
      {"a box scaled 3 by 2", box, {3, 2, 1}, {0, 0, 0}, {{1.4f, 0}, {0, 0.9f}}, {{1.6f, 0}, {0, 1.1f}}},
      {"a circle takes the larger scale", circle, {1, 3, 1}, {0, 0, 0}, {{2.9f, 0}, {0, 2.9f}}, {{3.1f, 0}}},
      {"a box turned 45 degrees", box, {1, 1, 1}, {0, 0, 45}, {{0.65f, 0}}, {{0.45f, 0.45f}}},
      {"a triangle mirrored by a negative scale",
       triangle,
       {-1, 1, 1},
       {0, 0, 0},
       {{-1.5f, 0.1f}, {-0.1f, 0.8f}},
       {{1.5f, 0.1f}, {0.1f, 0.5f}}},
      {"a triangle mirrored by a half turn about y", triangle, {1, 1, 1}, {0, 180, 0}, {{-1.5f, 0.1f}}, {{1.5f, 0.1f}}},
      {"a triangle upside down", triangle, {1, -1, 1}, {0, 0, 0}, {{1.5f, -0.1f}}, {{1.5f, 0.1f}}},
      {"an offset box scaled 2 keeps its offset scaled",
       offsetBox,
       {2, 2, 1},
       {0, 0, 0},
       {{4, 0}, {4.9f, 0}},
       {{0, 0}, {2.9f, 0}}},
      {"a box of scale 0 takes no part", box, {0, 1, 1}, {0, 0, 0}, {}, {{0, 0}, {0.01f, 0}}},
      {"a circle of scale 0 takes no part", circle, {0, 0, 1}, {0, 0, 0}, {}, {{0, 0}}},
      {"a triangle squashed flat takes no part", triangle, {1, 0, 1}, {0, 0, 0}, {}, {{1, 0}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row has its own SetUp and TearDown on top of the pair gtest runs round the whole test.
    // A shape left from an earlier row would cover the outside points of a later one.
    SetUp();
    World().Build([&] {
      auto& e = World().CreateEntity("Thing");
      // Here the transform is set before the collider is added. The tests below change it on a
      // collider that already exists.
      e.SetLocalScale(c.scale);
      e.SetLocalEulerAngles(c.rotation);
      c.make(e);
    });
    for (glm::vec2 p : c.inside) EXPECT_TRUE(Covered(p)) << p.x << ", " << p.y;
    for (glm::vec2 p : c.outside) EXPECT_FALSE(Covered(p)) << p.x << ", " << p.y;
    // The frames come after the probes, so the points are checked on what Build alone left behind.
    RunFrames(2);
    TearDown();
  }
}

TEST_F(ColliderShapes, AShapeOfScaleZeroComesBackWithItsSize) {
  auto& wall = Wall("Wall", {0, 0}, {2, 2});
  wall.GetEntity().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(Covered({0, 0}));
  // Frames pass while the shape is gone, so it has to return after steps of the frame loop and not
  // just after two edits in a row.
  RunFrames(2);
  wall.GetEntity().SetLocalScale({1, 1, 1});
  // The wall is 2 wide and reaches x = 1, so 0.9 is covered only if the full size is back.
  EXPECT_TRUE(Covered({0.9f, 0}));
}

TEST_F(ColliderShapes, CollidersOnChildrenAreShapesOfTheBodyAboveAndFollowTheirChild) {
  Engine::Entity* shield = nullptr;
  Engine::RigidBody* knight = nullptr;
  World().Build([&] {
    knight = &Body("Knight", {0, 0});
    auto& arm = knight->GetEntity().CreateChild("Arm");
    shield = &arm.CreateChild("Shield");
    shield->SetLocalPosition({1, 0, 0});
    shield->AddComponent<Engine::BoxCollider>().size = {0.5f, 2};
  });
  const auto* collider = shield->GetComponent<Engine::Collider>();
  EXPECT_EQ(collider->AttachedBody(), knight);
  // The shield's centre is at 1 and it is 0.5 wide, so its right side is at 1 + 0.25.
  EXPECT_NEAR(FirstFromRight(0), 1.25f, 1e-4f);
  shield->SetLocalPosition({2, 0, 0});
  EXPECT_NEAR(FirstFromRight(0), 2.25f, 1e-4f);
  shield->SetLocalEulerAngles({0, 0, 90});  // now 2 wide along x
  // Turned a quarter, the height of 2 lies along x: 2 + 1 = 3.
  EXPECT_NEAR(FirstFromRight(0), 3, 1e-4f);
  shield->Parent()->SetLocalScale({2, 1, 1});  // the arm stretches: the shield sits at 4 and is 4 wide
  // The grandparent's scale doubles both the position and the width: 4 + 4 / 2 = 6.
  EXPECT_NEAR(FirstFromRight(0), 6, 1e-4f);
  // The body carries its child's shape when it moves.
  knight->SetVelocity({5, 0});
  RunUntil([&] { return Physics().StepCount() >= 10; });
  // The shield's side stays 6 ahead of the body, so the check is made relative to the body and
  // holds for whatever distance it covered.
  EXPECT_NEAR(FirstFromRight(0), 6 + knight->Position().x, 1e-3f);
  // Ten steps of 0.02 s at speed 5 come to about 1. Without this line the check above would also
  // pass for a body that never moved.
  EXPECT_GT(knight->Position().x, 0.9f);
  // A body switched off leaves its child's collider standing alone where it is.
  knight->SetEnabled(false);
  EXPECT_EQ(collider->AttachedBody(), nullptr);
  EXPECT_NEAR(FirstFromRight(0), 6 + knight->Position().x, 1e-3f);
  knight->SetEnabled(true);
  EXPECT_EQ(collider->AttachedBody(), knight);
}

TEST_F(ColliderShapes, AColliderMovedUnderAnotherBodyBecomesItsShape) {
  auto& crate = Wall("Crate", {3, 0}, {1, 1});
  Engine::RigidBody& cart = Body("Cart", {0, 0});
  EXPECT_EQ(crate.AttachedBody(), nullptr);
  // The crate keeps its place in the world when its parent changes, so its right side is at 3 +
  // 0.5 = 3.5 before and after.
  crate.GetEntity().SetParent(&cart.GetEntity());
  EXPECT_EQ(crate.AttachedBody(), &cart);
  EXPECT_NEAR(FirstFromRight(0), 3.5f, 1e-4f);
  crate.GetEntity().SetParent(nullptr);
  EXPECT_EQ(crate.AttachedBody(), nullptr);
  EXPECT_NEAR(FirstFromRight(0), 3.5f, 1e-4f);
}

TEST_F(ColliderShapes, ChainsAndEdgesAreWallsFromBothSides) {
  World().Build([&] {
    auto& room = World().CreateEntity("Room");
    auto& chain = room.AddComponent<Engine::ChainCollider>();
    chain.points = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    // The loop adds the side from the last point back to the first, here the left wall at x = -3.
    chain.loop = true;
  });
  std::array<Engine::RaycastHit, 4> hits;
  // From inside out and from outside in, each ray meets the wall it crosses once.
  ASSERT_EQ(Physics().Raycast({0, 0}, {1, 0}, 10, PhysicsLayers::kEverything, hits), 1);
  EXPECT_NEAR(hits[0].point.x, 3, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
  // A length of 8 ends the ray at x = 2, inside the room, so it can cross the right wall only. The
  // normal faces the side the ray came from.
  ASSERT_EQ(Physics().Raycast({10, 0}, {-1, 0}, 8, PhysicsLayers::kEverything, hits), 1);
  EXPECT_NEAR(hits[0].normal.x, 1, 1e-4f);
  // This ray runs on to x = -10 and crosses both the right and the left wall, which belong to one
  // chain.
  EXPECT_EQ(Physics().Raycast({10, 0}, {-1, 0}, 20, PhysicsLayers::kEverything, hits), 1) << "one hit per collider";
  // A ball thrown at the wall from inside stays inside.
  Engine::RigidBody& ball = Ball("Ball", {0, 0}, 0.4f);
  // At 30 a second the ball covers 0.6 in a step, more than its radius of 0.4, and would be far
  // outside after two seconds if a wall let it through.
  ball.SetVelocity({30, 12});
  RunSeconds(2);
  EXPECT_LT(std::abs(ball.Position().x), 3);
  EXPECT_LT(std::abs(ball.Position().y), 3);
}

}  // namespace
