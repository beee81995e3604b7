// Rays through a row of walls of every shape: order, distances, normals, masks, and where rays start.
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Engine::PhysicsLayers;
using Engine::RaycastHit;

// One hit as it should be reported: the distance is in world units from the ray's origin, not a
// fraction of its length, and the normal is of length 1.
struct Expected {
  std::string name;
  float distance;
  glm::vec2 normal;
};

// One ray and its hits, nearest first; an empty list means that the ray meets nothing.
struct RayCase {
  std::string what;
  glm::vec2 origin;
  glm::vec2 direction;
  float distance;
  Engine::LayerMask mask;
  std::vector<Expected> hits;
};

// Each part of the unit normal on the rock's faces, which slope at 45 degrees: 1 / √2.
constexpr float kHalfRoot2 = 0.70710678f;
// From √(1 - 0.5²): the pillar at x = 10 is met at 10 - 0.866 = 9.134 from the left.
constexpr float kPillarX = 0.8660254f;  // where a ray at height 0.5 meets a circle of radius 1

// A row along the x axis: a trigger puff of smoke, a crate (box), a pillar (circle, on the enemies' layer),
// a rock (diamond polygon) and a fence (edge).
class Rays : public Testing::Arena {
 protected:
  // At height 0.5 a ray meets the crate from 4 to 6, the rock from 14.5 to 15.5 and the fence at
  // 20. The smoke is only 1 high, so this ray runs along its top edge from 1.5 to 2.5, and that
  // counts as a hit.
  void SetUp() override {
    Arena::SetUp();
    smoke = &Wall("Smoke", {2, 0}, {1, 1});
    smoke->isTrigger = true;
    // The smoke was built solid, and the refresh makes its shape again as a trigger.
    smoke->Refresh();
    crate = &Wall("Crate", {5, 0}, {2, 2});
    World().Build([&] {
      auto& pillar = World().CreateEntity("Pillar");
      pillar.SetLayer(kEnemies);
      pillar.SetPosition({10, 0, 0});
      pillar.AddComponent<Engine::CircleCollider>().radius = 1;
      auto& rock = World().CreateEntity("Rock");
      rock.SetLayer(kWalls);
      rock.SetPosition({15, 0, 0});
      rock.AddComponent<Engine::PolygonCollider>().points = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
      auto& fence = World().CreateEntity("Fence");
      fence.SetLayer(kWalls);
      fence.SetPosition({20, 0, 0});
      auto& edge = fence.AddComponent<Engine::EdgeCollider>();
      edge.start = {0, -2};
      edge.end = {0, 2};
    });
  }

  // The room is the size of the buffer handed to the physics, so it caps how many hits can come
  // back.
  std::vector<RaycastHit> Cast(glm::vec2 origin, glm::vec2 direction, float distance,
                               Engine::LayerMask mask = PhysicsLayers::kEverything, int room = 8) {
    std::vector<RaycastHit> hits(room);
    // The buffer is filled first and then cut to the returned count, so its size is the number of
    // hits.
    hits.resize(Physics().Raycast(origin, direction, distance, mask, hits));
    return hits;
  }

  Engine::BoxCollider* smoke = nullptr;
  Engine::BoxCollider* crate = nullptr;
};

TEST_F(Rays, HitsComeNearestFirstWithTheirDistancesAndNormals) {
  // Wall puts its boxes on this layer by default, so the mask takes in the smoke, the crate, the
  // rock and the fence.
  const Engine::LayerMask walls = PhysicsLayers::Bit(kWalls);
  const std::vector<RayCase> cases = {
      {"along the row from the left, the trigger included",
       {0, 0.5f},
       {1, 0},
       30,
       PhysicsLayers::kEverything,
       {{"Smoke", 1.5f, {-1, 0}},
        {"Crate", 4, {-1, 0}},
        {"Pillar", 10 - kPillarX, {-kPillarX, 0.5f}},
        {"Rock", 14.5f, {-kHalfRoot2, kHalfRoot2}},
        {"Fence", 20, {-1, 0}}}},
      {"from the right, the normals facing back",
       {25, 0.5f},
       {-2, 0},  // a direction need not be of length 1
       30,
       PhysicsLayers::kEverything,
       {{"Fence", 5, {1, 0}},
        {"Rock", 9.5f, {kHalfRoot2, kHalfRoot2}},
        {"Pillar", 15 - kPillarX, {kPillarX, 0.5f}},
        {"Crate", 19, {1, 0}},
        {"Smoke", 22.5f, {1, 0}}}},
      {"a short ray stops before the pillar",
       {0, 0.5f},
       {1, 0},
       8,
       PhysicsLayers::kEverything,
       {{"Smoke", 1.5f, {-1, 0}}, {"Crate", 4, {-1, 0}}}},
      {"the mask sees only the enemies' layer",
       {0, 0.5f},
       {1, 0},
       30,
       PhysicsLayers::Bit(kEnemies),
       {{"Pillar", 10 - kPillarX, {-kPillarX, 0.5f}}}},
      {"the walls' layer leaves out the pillar",
       {0, 0.5f},
       {1, 0},
       30,
       walls,
       {{"Smoke", 1.5f, {-1, 0}},
        {"Crate", 4, {-1, 0}},
        {"Rock", 14.5f, {-kHalfRoot2, kHalfRoot2}},
        {"Fence", 20, {-1, 0}}}},
      {"from above, down onto the crate's top", {5, 5}, {0, -1}, 10, walls, {{"Crate", 4, {0, 1}}}},
      {"a ray that misses everything", {0, 5}, {1, 0}, 30, PhysicsLayers::kEverything, {}},
      // Where rays start: on an edge the edge is hit at once; inside a box or a circle that shape is not hit.
      {"starting on the fence", {20, 0.5f}, {1, 0}, 5, walls, {{"Fence", 0, {1, 0}}}},
      {"starting inside the crate",
       {5, 0.5f},
       {1, 0},
       30,
       PhysicsLayers::kEverything,
       {{"Pillar", 5 - kPillarX, {-kPillarX, 0.5f}},
        {"Rock", 9.5f, {-kHalfRoot2, kHalfRoot2}},
        {"Fence", 15, {-1, 0}}}},
      {"starting inside the pillar",
       {10, 0.5f},
       {1, 0},
       30,
       PhysicsLayers::kEverything,
       {{"Rock", 4.5f, {-kHalfRoot2, kHalfRoot2}}, {"Fence", 10, {-1, 0}}}},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hits = Cast(c.origin, c.direction, c.distance, c.mask);
    // The loop indexes both lists, so a differing count must end the test here.
    ASSERT_EQ(hits.size(), c.hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
      SCOPED_TRACE(c.hits[i].name);
      EXPECT_EQ(hits[i].entity->Name(), c.hits[i].name);
      EXPECT_EQ(&hits[i].collider->GetEntity(), hits[i].entity);
      EXPECT_NEAR(hits[i].distance, c.hits[i].distance, 1e-4f);
      EXPECT_NEAR(hits[i].normal.x, c.hits[i].normal.x, 1e-4f);
      EXPECT_NEAR(hits[i].normal.y, c.hits[i].normal.y, 1e-4f);
      // The direction is brought to length 1 before it is scaled. From x = 25 along (-2, 0), the
      // fence at distance 5 gives 25 - 5 = 20; unscaled it would give 15.
      const glm::vec2 along = c.origin + glm::normalize(c.direction) * c.hits[i].distance;
      EXPECT_NEAR(hits[i].point.x, along.x, 1e-4f);
      EXPECT_NEAR(hits[i].point.y, along.y, 1e-4f);
    }
  }
}

TEST_F(Rays, AFullBufferKeepsTheNearestHits) {
  // Five shapes lie on this ray and there is room for two, so the far ones must be the ones
  // dropped, in whatever order the search comes upon them.
  const auto hits = Cast({0, 0.5f}, {1, 0}, 30, PhysicsLayers::kEverything, 2);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].entity->Name(), "Smoke");
  EXPECT_EQ(hits[1].entity->Name(), "Crate");
}

TEST_F(Rays, SwitchedOffAndDestroyedCollidersAreNotHit) {
  crate->SetEnabled(false);
  // A ray of length 8 ends before the pillar, so the smoke and the crate are all it can meet: one
  // hit with the crate off, two with it on.
  EXPECT_EQ(Cast({0, 0.5f}, {1, 0}, 8).size(), 1u);
  crate->SetEnabled(true);
  EXPECT_EQ(Cast({0, 0.5f}, {1, 0}, 8).size(), 2u);
  // Destroying takes effect at the end of the frame, but the crate drops out of rays at once.
  crate->GetEntity().Destroy();
  const auto hits = Cast({0, 0.5f}, {1, 0}, 8);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].entity->Name(), "Smoke");
  RunFrames(1);
  // The frame has now carried out the destruction, and the answer must stay the same. The crate
  // pointer is not to be used from here on.
  EXPECT_EQ(Cast({0, 0.5f}, {1, 0}, 8).size(), 1u);
}

// The origin is half a unit from the crate's face at x = 4, so a ray taken for one of ordinary
// length would find it.
TEST_F(Rays, RaysWithoutLengthOrDirectionHitNothing) {
  // A length of 1e-7 counts as none, and a negative one does not turn the ray round.
  for (float distance : {0.0f, 1e-7f, -1.0f}) {
    SCOPED_TRACE(distance);
    EXPECT_TRUE(Cast({3.5f, 0}, {1, 0}, distance).empty());
  }
  EXPECT_TRUE(Cast({3.5f, 0}, {0, 0}, 5).empty());
  // A direction this short is treated as no direction rather than scaled up to length 1.
  EXPECT_TRUE(Cast({3.5f, 0}, {1e-8f, 0}, 5).empty());
  // The counterpart that does hit: 0.50001 just passes the face, 0.5 away.
  EXPECT_EQ(Cast({3.5f, 0}, {1, 0}, 1e-5f + 0.5f).size(), 1u);
}

// A bullet flies by casting a ray over the distance its velocity covers in the frame.
class RayBullet final : public Engine::Component {
 public:
  glm::vec2 velocity{10, 0};
  int hits = 0;

 protected:
  // Adds to the count on each frame, so the test can tell one frame's hit from none over several.
  void OnUpdate() override {
    auto& physics = Engine::Physics::Of(GetWorld());
    // With the time scale at 0 the frame's time is 0, and so is the step. The direction is
    // therefore taken from the velocity: normalising a zero step would divide by zero.
    const glm::vec2 step = velocity * GetWorld().Time().DeltaTime();
    std::array<RaycastHit, 8> found;
    hits += physics.Raycast(glm::vec2(GetEntity().Position()), glm::normalize(velocity), glm::length(step),
                            PhysicsLayers::kEverything, found);
  }
};

TEST_F(Rays, APausedBulletCastsRaysOfLengthZeroAndHitsNothing) {
  auto& bullet = World().CreateEntity("Arrow");
  // The crate's face is 0.1 ahead, and one running frame covers 10 / 60 = 0.167, so the first
  // frame after the pause must hit.
  bullet.SetPosition({3.9f, 0.5f, 0});
  auto& flight = bullet.AddComponent<RayBullet>();
  World().Time().SetTimeScale(0);
  RunFrames(5);
  EXPECT_EQ(flight.hits, 0);
  World().Time().SetTimeScale(1);
  RunFrames(1);
  EXPECT_EQ(flight.hits, 1);  // the crate, 0.1 ahead
}

// Rays are answered from the shapes where they stand now: after every kind of change, and in a world
// stretched so far that the shapes crowd a few cells.
TEST_F(Rays, RaysSeeEveryShapeWhereItStandsAfterItChanges) {
  // The ball and the cart stand beyond the reach of the rays cast along the row, which end at x =
  // 30 or before. With gravity off they stay where they are put.
  Engine::RigidBody& ball = Ball("Ball", {50, 5}, 0.5f, kWalls);
  Engine::RigidBody& cart = Body("Cart", {40, 5}, Engine::BodyType::Kinematic);
  // The box is added inside Build so that its size is set before its shape is made.
  World().Build([&] { cart.GetEntity().AddComponent<Engine::BoxCollider>().size = {1, 1}; });
  RunFrames(1);
  // One change and the ray cast after it. Changes add up from step to step, so the order of the
  // list matters; an empty change looks at the same world along another ray.
  struct Step {
    std::string what;
    std::function<void()> change;
    glm::vec2 origin;
    glm::vec2 direction;
    float distance;
    std::vector<std::string> hits;
  };
  const std::vector<Step> steps = {
      {"the crate carried up by its entity",
       [&] { crate->GetEntity().SetPosition({5, 10, 0}); },
       {0, 10},
       {1, 0},
       8,
       {"Crate"}},
      {"and gone from where it stood", [] {}, {0, 0.5f}, {1, 0}, 8, {"Smoke"}},
      {"the crate grown",
       [&] {
         // Now 6 wide around x = 5, the crate starts at 2, within the ray's 2.5. Its old face at 4
         // would be out of reach.
         crate->size = {6, 2};
         crate->Refresh();
       },
       {0, 10},
       {1, 0},
       2.5f,
       {"Crate"}},
      {"the ball rolled away by the steps",
       [&] {
         // Thirty frames are half a second, so the ball falls about 2.5, from y = 5 to 2.5. Its
         // top is then near 3, clear of the ray at height 5 and below the next one's start at 4.
         ball.SetVelocity({0, -5});
         RunFrames(30);
         ball.SetVelocity({0, 0});
         RunFrames(1);
       },
       {45, 5},
       {1, 0},
       10,
       {}},
      {"and found down its way", [] {}, {50, 4}, {0, -1}, 30, {"Ball"}},
      {"the cart moved to a place", [&] { cart.MovePosition({40, -20}); }, {35, -20}, {1, 0}, 10, {"Cart"}},
      {"the cart's entity put away", [&] { cart.GetEntity().SetActive(false); }, {35, -20}, {1, 0}, 10, {}},
      {"and brought back", [&] { cart.GetEntity().SetActive(true); }, {35, -20}, {1, 0}, 10, {"Cart"}},
      {"a heap of pebbles and a rock far away crowd the shapes into a few cells",
       [&] {
         // Thirty tiny boxes lie within 3 units, while the next line puts one 10000 units out. The
         // row must still be found in full, less the crate, which now stands at y = 10.
         for (int i = 0; i < 30; ++i) Wall("Pebble", {60 + 0.1f * static_cast<float>(i), 30}, {0.05f, 0.05f});
         Wall("Far", {10000, 10000}, {1, 1});
       },
       {0, 0.5f},
       {1, 0},
       30,
       {"Smoke", "Pillar", "Rock", "Fence"}},
      {"and is hit there", [] {}, {9990, 10000}, {1, 0}, 20, {"Far"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Run just before the cast, with no frame in between unless the change runs one itself, so the
    // rays must see the change at once.
    step.change();
    std::vector<std::string> names;
    // Names are gathered in the order of the hits, so the comparison checks nearest first as well
    // as which shapes were met.
    for (const RaycastHit& hit : Cast(step.origin, step.direction, step.distance)) names.push_back(hit.entity->Name());
    EXPECT_EQ(names, step.hits);
  }
}

}  // namespace
