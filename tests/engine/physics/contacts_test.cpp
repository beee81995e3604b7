// Trigger enter, stay and exit, and collision enter and exit, as the hooks hear them after each step.
#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Testing::ContactLog;

// A physics step is 0.02 s, longer than a frame of 1/60 s, so a single frame may pass without a
// step.
constexpr int kStepsASecond = 50;

// A square trigger zone at the origin and a hero, a ball, standing in it.
class Contacts : public Testing::Arena {
 protected:
  // Also called by hand for each case of a loop below, so it sets all four pointers anew for the
  // new world.
  void SetUp() override {
    Arena::SetUp();
    zone = &Wall("Zone", {0, 0}, {2, 2});
    zone->isTrigger = true;
    // Wall has already built its shape as a solid one; the refresh makes the shape again as a
    // trigger.
    zone->Refresh();
    zoneLog = &Listen(zone->GetEntity());
    // A radius of 0.25 at the centre of a zone reaching from -1 to 1 puts the hero wholly inside
    // from the start.
    hero = &Ball("Hero", {0, 0}, 0.25f);
    heroLog = &Listen(hero->GetEntity());
  }

 public:
  Engine::BoxCollider* zone = nullptr;
  ContactLog* zoneLog = nullptr;
  Engine::RigidBody* hero = nullptr;
  ContactLog* heroLog = nullptr;
};

TEST_F(Contacts, ABodyAtRestInATriggerHearsStayEveryStep) {
  RunSeconds(2);
  EXPECT_FALSE(hero->IsAwake());  // Box2D put it to sleep
  EXPECT_EQ(zoneLog->Count("enter Hero"), 1);
  // Two seconds at 50 steps each give 100 stays. The count can only come out whole if stays go on
  // after the body falls asleep.
  EXPECT_EQ(zoneLog->Count("stay Hero"), 2 * kStepsASecond);
  EXPECT_EQ(heroLog->Count("enter Zone"), 1);
  EXPECT_EQ(heroLog->Count("stay Zone"), 2 * kStepsASecond);
  EXPECT_EQ(zoneLog->heard.front(), "enter Hero");
  EXPECT_EQ(zoneLog->Count("exit Hero"), 0);
}

TEST_F(Contacts, EachWayOfLeavingSendsOneExit) {
  struct Case {
    std::string what;
    std::function<void(Contacts&)> leave;
    int framesToExit;  // frames after which the exit has been heard: at once, or after the next step
  };
  const std::vector<Case> cases = {
      {"walking out", [](Contacts& t) { t.hero->GetEntity().SetPosition({5, 0, 0}); }, 2},
      {"its collider switched off",
       [](Contacts& t) { t.hero->GetEntity().GetComponent<Engine::Collider>()->SetEnabled(false); }, 0},
      {"the zone switched off", [](Contacts& t) { t.zone->SetEnabled(false); }, 0},
      {"its body switched off", [](Contacts& t) { t.hero->SetEnabled(false); }, 1},
      {"its entity destroyed", [](Contacts& t) { t.hero->GetEntity().Destroy(); }, 1},
      {"its entity deactivated", [](Contacts& t) { t.hero->GetEntity().SetActive(false); }, 0},
      {"its layer moved to one the zone ignores",
       [](Contacts& t) {
         // The hero is on layer 0, so this rule alone changes nothing for it; the move to the
         // other layer on the next line is what ends the contact.
         t.Physics().IgnoreLayerCollision(kWalls, kEnemies);
         t.hero->GetEntity().SetLayer(kEnemies);
       },
       2},
      {"the matrix changed", [](Contacts& t) { t.Physics().IgnoreLayerCollision(kWalls, 0); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new zone and hero, since the one before has moved, destroyed or switched
    // off its own.
    SetUp();
    RunSeconds(1);  // asleep by now
    // Drops the enter and the stays of the first second, so the counts below hold only what
    // follows the change.
    zoneLog->Take();
    c.leave(*this);
    // With 0 frames the exit must be heard inside the call itself. Two frames last 0.033 s, enough
    // to hold a step of 0.02 s.
    RunFrames(c.framesToExit);
    EXPECT_EQ(zoneLog->Count("exit Hero"), 1);
    // Another 25 steps, in which a repeated exit or a late stay would show.
    RunSeconds(0.5);
    EXPECT_EQ(zoneLog->Count("exit Hero"), 1);
    EXPECT_EQ(zoneLog->Count("stay Hero"), 0) << "no stay after the exit";
    TearDown();
  }
}

TEST_F(Contacts, ALayerMovedBackTouchesAgain) {
  // The zone and the hero on layer 0 still touch under this rule, so the frames after it bring the
  // first enter.
  Physics().IgnoreLayerCollision(kWalls, kEnemies);
  RunFrames(2);
  hero->GetEntity().SetLayer(kEnemies);
  RunFrames(2);
  EXPECT_EQ(zoneLog->Count("exit Hero"), 1);
  RunSeconds(1);  // it sleeps; a new layer wakes it
  hero->GetEntity().SetLayer(0);
  RunFrames(2);
  // One enter from the start and one from the return to layer 0.
  EXPECT_EQ(zoneLog->Count("enter Hero"), 2);
  // Asked with the layers the other way round from the call that set the rule: the order of the
  // pair does not matter.
  EXPECT_TRUE(Physics().IsLayerCollisionIgnored(kEnemies, kWalls));
  EXPECT_FALSE(Physics().IsLayerCollisionIgnored(0, kWalls));
}

TEST_F(Contacts, AHookMaySwitchCollidersAndDestroyThings) {
  zoneLog->onEnter = [&](Engine::Collider& other) {
    zone->SetEnabled(false);
    other.GetEntity().Destroy();
  };
  // The hero is destroyed while the frames run, so a raw pointer could not be asked about it
  // afterwards; the Ref turns false.
  Engine::Ref<Engine::Entity> heroEntity(hero->GetEntity());
  RunFrames(3);
  // The switched-off zone hears the hero leave; the destroyed hero hears nothing more.
  EXPECT_EQ(zoneLog->Take(), (std::vector<std::string>{"enter Hero", "exit Hero"}));
  EXPECT_FALSE(heroEntity);
  // With the hero gone, switching the zone on again must not bring back the old contact.
  zone->SetEnabled(true);
  RunFrames(3);
  EXPECT_TRUE(zoneLog->heard.empty());
}

TEST_F(Contacts, ABodyHearsTheContactsOfTheCollidersOnItsChildren) {
  Engine::Entity* shield = nullptr;
  // The shield has a collider but no body of its own, so its contacts go to the knight's body as
  // well. Its box is centred on x = 5 + 1 = 6, and spans 5.75 to 6.25.
  World().Build([&] {
    auto& knight = Body("Knight", {5, 0}).GetEntity();
    shield = &knight.CreateChild("Shield");
    shield->SetLocalPosition({1, 0, 0});
    auto& box = shield->AddComponent<Engine::BoxCollider>();
    box.size = {0.5f, 2};
    box.isTrigger = true;
  });
  auto& knightLog = Listen(*shield->Parent());
  auto& shieldLog = Listen(*shield);
  RunFrames(2);
  EXPECT_TRUE(knightLog.heard.empty());
  hero->GetEntity().SetPosition({6, 0, 0});  // into the shield
  RunFrames(2);
  EXPECT_EQ(shieldLog.Count("enter Hero"), 1);
  EXPECT_EQ(knightLog.Count("enter Hero"), 1);
  EXPECT_EQ(heroLog->Count("enter Shield"), 1);
  EXPECT_EQ(zoneLog->Count("exit Hero"), 1);
}

TEST_F(Contacts, SolidCollidersHearCollisionEnterAndExit) {
  // The wall's near face is at 2 - 0.5 = 1.5, so the hero, of radius 0.25, meets it with its
  // centre at 1.25, after about 0.25 s at speed 5.
  auto& wall = Wall("Wall", {2, 0}, {1, 4});
  auto& wallLog = Listen(wall.GetEntity());
  std::vector<Engine::Collision> hits;
  heroLog->onHit = [&](const Engine::Collision& c) { hits.push_back(c); };
  RunFrames(1);
  hero->SetVelocity({5, 0});
  RunUntil([&] { return !hits.empty(); }, 2);
  EXPECT_EQ(wallLog.Count("hit Hero"), 1);
  // Asserted rather than expected, because the lines below read the first hit.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits[0].other, &wall);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);  // pushes the hero back
  EXPECT_NEAR(hits[0].point.x, 1.5f, 0.02f);
  RunFrames(5);
  hero->GetEntity().SetPosition({-5, 0, 0});
  RunFrames(2);
  EXPECT_EQ(wallLog.Count("part Hero"), 1);
  EXPECT_EQ(heroLog->Count("part Wall"), 1);
  EXPECT_EQ(heroLog->Count("hit Zone"), 0) << "a trigger is never a collision";
}

}  // namespace
