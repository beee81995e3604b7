// Overlap queries over a field of pebbles: the colliders found are exactly those whose shapes meet the
// query, whether the query's layers hold many shapes or a few, and each collider is found once.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Engine::PhysicsLayers;

constexpr int kFlowers = 3;  // a layer with few shapes

class Overlaps : public Testing::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    World().Build([&] {
      // Sixty pebbles on the enemies' layer, a circle and a box each, on a grid one unit apart.
      for (int i = 0; i < 60; ++i) {
        auto& pebble = World().CreateEntity("Pebble" + std::to_string(i));
        pebble.SetLayer(kEnemies);
        pebble.SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
        pebble.AddComponent<Engine::CircleCollider>().radius = 0.2f;
        pebble.AddComponent<Engine::BoxCollider>().size = {0.1f, 0.1f};
        pebbles.push_back(&pebble);
      }
      for (int i = 0; i < 3; ++i) {
        auto& flower = World().CreateEntity("Flower" + std::to_string(i));
        flower.SetLayer(kFlowers);
        flower.SetPosition({2.5f + 3 * static_cast<float>(i), 2.5f, 0});
        flower.AddComponent<Engine::CircleCollider>().radius = 0.3f;
        flowers.push_back(&flower);
      }
    });
    RunFrames(1);
  }

  std::set<std::string> Found(glm::vec2 center, float radius, Engine::LayerMask mask) {
    std::array<Engine::Collider*, 256> found{};
    const int count = Physics().OverlapCircle(center, radius, mask, found);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(std::count(found.begin(), found.begin() + count, found[i]), 1) << "found twice";
      names.insert(found[i]->GetEntity().Name() + (dynamic_cast<Engine::BoxCollider*>(found[i]) ? "/box" : ""));
    }
    return names;
  }

  std::vector<Engine::Entity*> pebbles;
  std::vector<Engine::Entity*> flowers;
};

TEST_F(Overlaps, FindExactlyTheShapesThatMeetTheQuery) {
  struct Case {
    std::string what;
    glm::vec2 center;
    float radius;
    Engine::LayerMask mask;
    std::set<std::string> found;
  };
  const std::vector<Case> cases = {
      {"between four pebbles, touching none", {0.5f, 0.5f}, 0.4f, PhysicsLayers::Bit(kEnemies), {}},
      {"reaching the four circles but not their boxes",
       {0.5f, 0.5f},
       0.52f,
       PhysicsLayers::Bit(kEnemies),
       {"Pebble0", "Pebble1", "Pebble10", "Pebble11"}},
      {"on one pebble, its box too", {3, 3}, 0.1f, PhysicsLayers::Bit(kEnemies), {"Pebble33", "Pebble33/box"}},
      {"a wide circle over a corner of the field",
       {0, 0},
       1.1f,
       PhysicsLayers::Bit(kEnemies),
       {"Pebble0", "Pebble0/box", "Pebble1", "Pebble1/box", "Pebble10", "Pebble10/box"}},
      {"the flowers' layer alone", {4, 2.5f}, 1.3f, PhysicsLayers::Bit(kFlowers), {"Flower0", "Flower1"}},
      {"both layers", {2.5f, 2.5f}, 0.4f, PhysicsLayers::Bit(kEnemies) | PhysicsLayers::Bit(kFlowers), {"Flower0"}},
      {"outside the field", {50, 50}, 3, PhysicsLayers::kEverything, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Found(c.center, c.radius, c.mask), c.found);
  }
}

TEST_F(Overlaps, AFullBufferStopsTheSearchAndMovedShapesAreFoundWhereTheyStand) {
  std::array<Engine::Collider*, 4> few{};
  EXPECT_EQ(Physics().OverlapCircle({5, 3}, 20, PhysicsLayers::Bit(kEnemies), few), 4);

  flowers[2]->SetPosition({-5, -5, 0});
  EXPECT_EQ(Found({8.5f, 2.5f}, 0.5f, PhysicsLayers::Bit(kFlowers)), std::set<std::string>{});
  EXPECT_EQ(Found({-5, -5}, 0.5f, PhysicsLayers::Bit(kFlowers)), std::set<std::string>{"Flower2"});
  // A pebble that joins the flowers' layer is found with them, and no longer with the pebbles.
  pebbles[55]->SetLayer(kFlowers);
  EXPECT_EQ(Found({5, 5}, 0.3f, PhysicsLayers::Bit(kFlowers)), (std::set<std::string>{"Pebble55", "Pebble55/box"}));
  EXPECT_EQ(Found({5, 5}, 0.3f, PhysicsLayers::Bit(kEnemies)), std::set<std::string>{});
}

}  // namespace
