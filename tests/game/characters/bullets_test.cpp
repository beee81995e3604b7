// Bullets in flight on a shooting range with real physics: one table of shots, each run at 30, 60 and 144
// frames a second with the same seed, must leave the same hit log (target, damage, order); and the flight
// rules that a log cannot show, checked frame by frame.
#include "game/characters/bullets/bullet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/frame_time.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/body/character_model.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/buffs/potion_debuff.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "tests/game/characters/range.h"

namespace CharacterTests {
namespace {

using Characters::Bullet;
using Characters::BulletWhirlingAxe;
using Characters::Character;
using Models::Enums::AttributeType;

// Step lengths in seconds, handed to RestartAt. An arrow of speed 10 advances about 0.33, 0.17 or
// 0.07 units in one step, so a rule that depends on where a step happens to end shows up as a hit
// log that differs between the rates.
constexpr double kFrameRates[] = {1.0 / 30, 1.0 / 60, 1.0 / 144};

class Bullets : public Range {
 public:
  /// A corridor of two edge walls along x, at y = ±1.
  void Corridor() {
    // An arrow fired from the origin at 45° meets the upper wall at x = 1, crosses the axis at x =
    // 2, meets the lower wall at x = 3 and crosses the axis again at x = 4. The posts of the
    // bounce tests stand on these points, so moving the walls means moving the posts.
    AddEdge({-2, 1}, {30, 1});
    AddEdge({-2, -1}, {30, -1});
  }
};

// One row of the table. setUp places the targets and fires, seconds has to outlast the last
// expected hit, and expected lists the hits in the order in which they land.
struct Shot {
  const char* name;
  std::function<void(Bullets&)> setUp;
  double seconds;
  std::vector<Hit> expected;
};

// The shooter's attack power is 10: a full hit logs 10, a child's or a ricochet's 5.
TEST_F(Bullets, EveryShotLeavesTheSameHitLogAtEveryFrameRate) {
  const std::vector<Shot> shots = {
      {"three volleys of the three-way shot and the rear arrow: full damage at 0 and 180 in the first only",
       [](Bullets& r) {
         Character& hero = r.Shooter();
         Characters::AttackAction& action = r.Arm(hero);
         r.SetAttribute(hero, AttributeType::MultiShot, 3);
         r.SetAttribute(hero, AttributeType::Quorvel, 1);
         r.SetAttribute(hero, AttributeType::RearArrow, 1);
         r.SetAttribute(hero, AttributeType::BulletSpeed, 12);
         r.SetAttribute(hero, AttributeType::BulletRange, 16);
         r.RunFrames(1);
         // One post on each line of the fan, each further than the last by 0.35 s of flight: a post's three
         // hits, 0.1 s apart, come before the next post's, whatever the frame and wherever the bow is drawn.
         const glm::vec3 muzzle = hero.Model()->GetBulletSpawn();
         const std::pair<const char*, float> posts[] = {{"Ahead", 0}, {"Up15", 15}, {"Down15", -15}, {"Behind", 180}};
         // With 0.35 s at speed 12 making 4.2 units, the posts stand 2.8, 7, 11.2 and 15.4 from
         // the muzzle. The last one is still inside the bullet range of 16; a wider gap would need
         // a longer range and a longer run.
         float distance = 2.8f;
         for (const auto& [name, degrees] : posts) {
           const float a = glm::radians(degrees);
           r.AddPost(name, {muzzle.x + distance * std::cos(a), muzzle.y + distance * std::sin(a)}, 0.4f);
           distance += 0.35f * 12;
         }
         // The attack is a routine, so its volleys are spread over the frames that RunSeconds
         // plays after setUp has returned.
         hero.StartRoutine(action.WaitAttack());
       },
       2.4,
       {{"Ahead", 10},
        {"Ahead", 5},
        {"Ahead", 5},
        {"Up15", 5},
        {"Up15", 5},
        {"Up15", 5},
        {"Down15", 5},
        {"Down15", 5},
        {"Down15", 5},
        {"Behind", 10},
        {"Behind", 5},
        {"Behind", 5}}},
      {"an enemy is decided before a nearer wall of the same step",
       [](Bullets& r) {
         // The wall's near face is at 0.275 and the enemy's at 0.5. At speed 150 even the shortest
         // step covers 1.04 units, so both are met in the first step at every frame rate and only
         // the order of deciding them can save the hit.
         r.AddWall({0.3f, 0}, {0.05f, 2});
         r.AddPost("Enemy", {0.7f, 0}, 0.2f);
         r.Fire(kArrow, {0, 0}, 0, 150, 10);
       },
       0.2,
       {{"Enemy", 10}}},
      {"a plain arrow stops at the first enemy",
       [](Bullets& r) {
         r.AddPost("First", {2, 0});
         r.AddPost("Second", {4, 0});
         r.Fire(kArrow, {0, 0}, 0, 10, 10);
       },
       1,
       {{"First", 10}}},
      {"a piercing arrow passes three enemies, each hit once",
       [](Bullets& r) {
         // The posts stand at 2, 4 and 6 on one line within the range of 10. The run of 1.2 s
         // outlasts the whole flight, so a second hit on a post already passed would also be
         // logged.
         r.SetAttribute(r.Shooter(), AttributeType::PiercingShot, 1);
         r.AddPost("First", {2, 0});
         r.AddPost("Second", {4, 0});
         r.AddPost("Third", {6, 0});
         r.Fire(kArrow, {0, 0}, 0, 10, 10);
       },
       1.2,
       {{"First", 10}, {"Second", 10}, {"Third", 10}}},
      {"two bounces restart the range and reach the third leg",
       [](Bullets& r) {
         // The path to the post at x = 4 is 5.66 long, far over the range of 3, while the longest
         // leg from wall to wall is 2.83. The hit is therefore possible only if each bounce starts
         // the range anew.
         r.SetAttribute(r.Shooter(), AttributeType::BouncyWall, 2);
         r.Corridor();
         r.AddPost("ThirdLeg", {4, 0}, 0.1f);
         r.Fire(kArrow, {0, 0}, 45, 10, 3);
       },
       1.5,
       {{"ThirdLeg", 10}}},
      {"one bounce ends at the second wall",
       [](Bullets& r) {
         // The second leg of 2.83 is shorter than the range of 3, so it is the wall at x = 3 and
         // not the range that ends this arrow.
         r.SetAttribute(r.Shooter(), AttributeType::BouncyWall, 1);
         r.Corridor();
         r.AddPost("ThirdLeg", {4, 0}, 0.1f);
         r.Fire(kArrow, {0, 0}, 45, 10, 3);
       },
       1.5,
       {}},
      {"a piercing arrow that hits an enemy at a wall in one step still bounces off the wall",
       [](Bullets& r) {
         r.SetAttribute(r.Shooter(), AttributeType::PiercingShot, 1);
         r.SetAttribute(r.Shooter(), AttributeType::BouncyWall, 1);
         r.Corridor();
         // Met 0.12 before the wall: within one step at every frame rate at this speed.
         r.AddPost("AtTheWall", {1, 1}, 0.12f);
         // This post stands on the reflected leg, so its hit is the proof of the bounce. An arrow
         // that let the enemy hide the wall would fly on above the corridor and miss it.
         r.AddPost("SecondLeg", {2, 0}, 0.1f);
         r.Fire(kArrow, {0, 0}, 45, 30, 10);
       },
       1,
       {{"AtTheWall", 10}, {"SecondLeg", 10}}},
      {"a powerful arrow never bounces",
       [](Bullets& r) {
         r.SetAttribute(r.Shooter(), AttributeType::BouncyWall, 2);
         r.Corridor();
         r.AddPost("ThirdLeg", {4, 0}, 0.1f);
         // A ratio above 1 makes the arrow powerful. Otherwise the shot is the one that reaches
         // ThirdLeg with two bounces, so the empty log comes from the ratio alone. The value is
         // set after Fire returns but before the first frame of the run.
         r.Fire(kArrow, {0, 0}, 45, 10, 3).Args().DamageRatio = 2;
       },
       1.5,
       {}},
      {"a ricochet turns to an enemy 5 away with half damage",
       [](Bullets& r) {
         // This row and the next differ only in the distance from the first enemy to the second, 5
         // against 6, and so pin the reach of a ricochet between the two.
         r.SetAttribute(r.Shooter(), AttributeType::Ricochet, 1);
         r.AddPost("First", {3, 0});
         r.AddPost("Near", {3, 5});
         r.Fire(kArrow, {0, 0}, 0, 10, 10);
       },
       1.5,
       {{"First", 10}, {"Near", 5}}},
      {"no ricochet to an enemy 6 away",
       [](Bullets& r) {
         r.SetAttribute(r.Shooter(), AttributeType::Ricochet, 1);
         r.AddPost("First", {3, 0});
         r.AddPost("Far", {3, 6});
         r.Fire(kArrow, {0, 0}, 0, 10, 10);
       },
       1.5,
       {{"First", 10}}},
      {"a piercing ricochet sends a copy and flies on",
       [](Bullets& r) {
         r.SetAttribute(r.Shooter(), AttributeType::PiercingShot, 1);
         r.SetAttribute(r.Shooter(), AttributeType::Ricochet, 2);
         r.AddPost("First", {3, 0});
         r.AddPost("Near", {3, 4});
         // Beyond is 6 from First and about 7.2 from Near, so neither is within reach of the
         // ricochet that is left when the arrow gets here. The range of 12 lets the piercing arrow
         // come this far.
         r.AddPost("Beyond", {9, 0});
         r.Fire(kArrow, {0, 0}, 0, 10, 12);
       },
       1.5,
       // The copy reaches Near at 0.6 s; the piercing arrow reaches Beyond at 0.87 s and, with one
       // ricochet left, sends another copy back to First, 6 away: too far, so none.
       {{"First", 10}, {"Near", 5}, {"Beyond", 10}}},
      {"a child arrow deals half",
       [](Bullets& r) {
         r.AddPost("Target", {2, 0});
         r.Fire(kArrow, {0, 0}, 0, 10, 10).Args().IsChildBullet = true;
       },
       0.5,
       {{"Target", 5}}},
      {"a powerful arrow deals its ratio",
       [](Bullets& r) {
         r.AddPost("Target", {2, 0});
         r.Fire(kArrow, {0, 0}, 0, 10, 10).Args().DamageRatio = 2.5f;
       },
       0.5,
       {{"Target", 25}}},
      {"a ricocheting arrow crosses walls",
       [](Bullets& r) {
         r.SetAttribute(r.Shooter(), AttributeType::Ricochet, 1);
         r.AddPost("First", {3, 0});
         // The wall covers x from 1 to 5 at y = 2, right across the line from First to the post at
         // y = 4. That post is within the reach of a ricochet, so only the wall could prevent the
         // hit.
         r.AddWall({3, 2}, {4, 0.2f});
         r.AddPost("BehindTheWall", {3, 4});
         r.Fire(kArrow, {0, 0}, 0, 10, 10);
       },
       1.5,
       {{"First", 10}, {"BehindTheWall", 5}}},
      {"a vine traps with full damage whatever its ratio",
       [](Bullets& r) {
         r.AddPost("Caught", {2, 0});
         // The child flag halves an arrow's 10 to 5, but the vine still logs 10.
         r.Fire(kVine, {0, 0}, 0, 10, 10).Args().IsChildBullet = true;
       },
       0.5,
       {{"Caught", 10}}},
      {"a vine ends at a wall",
       [](Bullets& r) {
         r.AddWall({1, 0}, {0.2f, 2});
         r.AddPost("Behind", {2, 0});
         r.Fire(kVine, {0, 0}, 0, 10, 10);
       },
       0.5,
       {}},
      {"an axe hits an enemy once out and once back",
       [](Bullets& r) {
         // The axe starts at the shooter's own position, so its way out and its way back run along
         // the same line through the post. With a range of 4 it turns beyond the post at 2, which
         // is then met a second time.
         const glm::vec3 hand = r.Shooter().Position();
         r.AddPost("Passed", {hand.x + 2, hand.y});
         r.Fire(kWhirlingAxe, {hand.x, hand.y}, 0, 10, 4);
       },
       1.5,
       {{"Passed", 10}, {"Passed", 10}}},
      {"a wall turns the axe back",
       [](Bullets& r) {
         const glm::vec3 hand = r.Shooter().Position();
         r.AddPost("Before", {hand.x + 1.5f, hand.y});
         r.AddWall({hand.x + 2.5f, hand.y}, {0.2f, 2});
         r.AddPost("Behind", {hand.x + 3.5f, hand.y});
         // The range of 6 would carry the axe past the post at 3.5. That Behind is missing from
         // the log, while Before appears twice, shows that the turn came at the wall.
         r.Fire(kWhirlingAxe, {hand.x, hand.y}, 0, 10, 6);
       },
       1.5,
       {{"Before", 10}, {"Before", 10}}},
  };
  for (const Shot& shot : shots) {
    for (double frame : kFrameRates) {
      SCOPED_TRACE(testing::Message() << shot.name << " at 1/" << std::lround(1 / frame) << " s");
      RestartAt(frame);
      // The log is emptied before setUp so that the comparison below sees the hits of this shot at
      // this rate alone.
      hits.clear();
      shot.setUp(*this);
      RunSeconds(shot.seconds);
      // The vectors are compared element by element, so a wrong order fails as well as a wrong
      // target or damage. EXPECT rather than ASSERT lets the remaining rates and shots run after a
      // failure.
      EXPECT_EQ(hits, shot.expected);
    }
  }
}

TEST_F(Bullets, AnArrowMovesItsSpeedAndEndsInTheFrameItsRangeIsExceeded) {
  RestartAt(0.1);
  Bullet& arrow = Fire(kArrow, {0, 0}, 0, 10, 2.5f);
  // The reference is weak: it turns false once the bullet is gone. After the third frame only ref
  // may be asked, because the plain reference arrow no longer refers to a living object.
  const Engine::Ref<Bullet> ref(&arrow);
  RunFrames(1);
  EXPECT_NEAR(arrow.GetEntity().Position().x, 1, 1e-5f);
  RunFrames(1);
  EXPECT_NEAR(arrow.GetEntity().Position().x, 2, 1e-5f);
  // At 0.1 s and speed 10 each frame adds 1 unit. Two units are still within 2.5, and the arrow is
  // not cut short at 2.5 but ends in the frame that brings it to 3.
  EXPECT_TRUE(ref);
  RunFrames(1);
  EXPECT_FALSE(ref) << "3 > 2.5: gone in that frame";
}

TEST_F(Bullets, APiercingArrowBouncingInACorridorNeverLeavesIt) {
  for (double frame : kFrameRates) {
    SCOPED_TRACE(frame);
    RestartAt(frame);
    hits.clear();
    SetAttribute(Shooter(), AttributeType::PiercingShot, 1);
    SetAttribute(Shooter(), AttributeType::BouncyWall, 2);
    Corridor();
    AddPost("SecondLeg", {2, 0}, 0.1f);
    AddPost("ThirdLeg", {4, 0}, 0.1f);
    const Engine::Ref<Bullet> arrow(&Fire(kArrow, {0, 0}, 45, 20, 3));
    float highest = 0;
    int frames = 0;
    // The flight to the third wall is about 7.1 units, or 0.35 s at speed 20, which is 51 frames
    // at the highest rate. The limit of 200 only keeps an arrow that is never dismissed from
    // hanging the test.
    while (arrow && frames < 200) {
      RunFrames(1);
      ++frames;
      // The frame just run may have ended the arrow, so the reference is tested again before it is
      // used.
      if (arrow) highest = std::max(highest, std::abs(arrow->GetEntity().Position().y));
    }
    EXPECT_FALSE(arrow) << "dismissed at the third wall";
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(hits, (std::vector<Hit>{{"SecondLeg", 10}, {"ThirdLeg", 10}}));
  }
}

// A closed box of 40 × 40 whose every straight line is shorter than an arrow's leg: an arrow that bounces
// without end may only stay inside it and fly on, also where it meets a wall close to a corner.
TEST_F(Bullets, AnArrowBouncingIntoACornerOfAClosedBoxStaysInsideAndFliesOn) {
  constexpr float kHalf = 19.5f;  // the inner faces of the box's walls
  const glm::vec2 centre{0, 40};  // away from the shooter
  struct Walls {
    const char* name;
    std::function<void(Bullets&)> build;
  };
  const Walls walls[] = {
      {"walls of boxes",
       [&](Bullets& r) {
         // The centre of each box lies half a thickness outside the inner face, which puts that
         // face at exactly kHalf. The boxes are 2 longer than the inner side, so neighbours
         // overlap at the corners and leave no gap.
         r.AddWall(centre + glm::vec2{0, -kHalf - 0.5f}, {2 * kHalf + 2, 1});
         r.AddWall(centre + glm::vec2{0, kHalf + 0.5f}, {2 * kHalf + 2, 1});
         r.AddWall(centre + glm::vec2{-kHalf - 0.5f, 0}, {1, 2 * kHalf + 2});
         r.AddWall(centre + glm::vec2{kHalf + 0.5f, 0}, {1, 2 * kHalf + 2});
       }},
      {"walls of edges",
       [&](Bullets& r) {
         const glm::vec2 corners[] = {{-kHalf, -kHalf}, {kHalf, -kHalf}, {kHalf, kHalf}, {-kHalf, kHalf}};
         // The corners go round in order and the modulo joins the last to the first, so four edges
         // close the square with shared end points.
         for (int i = 0; i < 4; ++i) r.AddEdge(centre + corners[i], centre + corners[(i + 1) % 4]);
       }},
  };
  // Fired from the centre, 45° meets the corner itself; the others meet a wall a few hundredths from it.
  const float angles[] = {44.8f, 44.9f, 44.95f, 45, 45.05f, 45.1f, 134.9f, -135.1f, 30};
  for (const Walls& box : walls) {
    for (float angle : angles) {
      for (double frame : kFrameRates) {
        SCOPED_TRACE(testing::Message() << box.name << ", " << angle << "° at 1/" << std::lround(1 / frame) << " s");
        RestartAt(frame);
        // Neither limit can end the flight: 8 s at speed 12 is about 96 units, below the range of
        // 100 even without a restart, and 1000 bounces are far more than such a path needs. An
        // arrow that ends early was lost at a wall.
        SetAttribute(Shooter(), AttributeType::BouncyWall, 1000);
        box.build(*this);
        const Engine::Ref<Bullet> arrow(&Fire(kArrow, centre, angle, 12, 100));
        float farthest = 0;
        double flown = 0;
        while (arrow && flown < 8) {
          RunFrames(1);
          flown += frame;
          if (!arrow) break;
          const glm::vec3 at = arrow->GetEntity().Position();
          // The larger of the two axis offsets is the distance that matters in a square box. It is
          // sampled after every frame, so a brief step outside is caught too.
          farthest = std::max({farthest, std::abs(at.x - centre.x), std::abs(at.y - centre.y)});
        }
        EXPECT_TRUE(arrow) << "ended after " << flown << " s";
        EXPECT_LE(farthest, kHalf + 1e-3f);
      }
    }
  }
}

TEST_F(Bullets, TheForestWaveGrowsWithItsDistance) {
  RestartAt(0.1);
  Bullet& wave = Fire(kForestWave, {0, 0}, 0, 10, 10);
  // Two frames carry the wave 2 units and scale it to 1.5, two more carry it 4 units and scale it
  // to 2. At 6 units it is still 2, so growth has stopped well before the range of 10.
  RunFrames(2);
  EXPECT_NEAR(wave.GetEntity().LocalScale().x, 1.5f, 1e-5f);
  RunFrames(2);
  EXPECT_NEAR(wave.GetEntity().LocalScale().x, 2, 1e-5f);
  RunFrames(2);
  EXPECT_NEAR(wave.GetEntity().LocalScale().y, 2, 1e-5f) << "and keeps that size";
}

TEST_F(Bullets, TheAxeOfAnOwnerWhoDiesOnItsWayBackEndsWhenItsTimeIsUp) {
  const glm::vec3 hand = Shooter().Position();
  const Engine::Ref<Bullet> axe(&Fire(kWhirlingAxe, {hand.x, hand.y}, 0, 10, 4));
  // The owner has to vanish after the turn, so the test waits for the axe to report its return,
  // for 2 s at most.
  RunUntil([&] { return static_cast<BulletWhirlingAxe&>(*axe).IsBacking(); }, 2);
  RunSeconds(0.1);
  // From here the axe has no owner to come back to. It must still exist about 0.2 s into its
  // return and be gone by about 0.7 s, so its end rests on time and not on reaching a hand.
  Shooter().GetEntity().Destroy();
  RunSeconds(0.1);
  ASSERT_TRUE(axe) << "it finishes its return time";
  RunSeconds(0.5);
  EXPECT_FALSE(axe);
}

TEST_F(Bullets, AVineTrapsForItsDuration) {
  Post& post = AddPost("Caught", {2, 0});
  Fire(kVine, {0, 0}, 0, 10, 10);
  RunSeconds(0.5);
  // Comparing the whole list checks the duration of 1.5 and also that the post was trapped exactly
  // once.
  EXPECT_EQ(post.trapped, std::vector<float>{1.5f});
  EXPECT_TRUE(BulletsInFlight().empty());
}

TEST_F(Bullets, AVinePassesWhatItCannotTrap) {
  Character& bandit = Spawn(kBandit, {1, -0.16f});  // its body's centre on the vine's line
  // A bandit that nothing can trap: without its attackable ability.
  bandit.FindAbility<Characters::AbilityAttackable>()->Destroy();
  RunFrames(1);
  // The post stands behind the bandit on the same line, so it can be caught only if the vine goes
  // through him.
  Post& post = AddPost("Caught", {2.5f, 0});
  Fire(kVine, {0, 0}, 0, 10, 10);
  RunSeconds(0.5);
  EXPECT_EQ(post.trapped, std::vector<float>{1.5f});
  EXPECT_EQ(bandit.CurrentCondition(), Characters::Conditions::Normal);
}

TEST_F(Bullets, ThePoisonSprayPoisonsTheHeroAndEnemiesButNotTownsfolk) {
  Character& hero = Spawn(kHero, {0, 1});
  Character& bandit = Spawn(kBandit, {0.3f, 2});
  Character& townsman = Spawn(kBandit, {-0.3f, 2});
  // The townsman comes from the same prefab as the bandit and stands at the mirrored place, so the
  // type is the only thing that can keep the poison off him.
  townsman.type = Character::Types::Npc;
  Engine::Entity& spray = Catalogue().InstantiateNow(kPoisonSpray);
  spray.GetComponent<Characters::BulletPoison>()->UpdateAngle(90);
  RunSeconds(0.1);
  EXPECT_NE(hero.Buffs()->FindBuf<Characters::PotionDebuff>(), nullptr);
  EXPECT_NE(bandit.Buffs()->FindBuf<Characters::PotionDebuff>(), nullptr);
  EXPECT_EQ(townsman.Buffs()->FindBuf<Characters::PotionDebuff>(), nullptr);
  // At an angle of 90 the spray's entity has no rotation, so its own zero direction is straight
  // up.
  EXPECT_FLOAT_EQ(spray.EulerAngles().z, 0);
}

TEST_F(Bullets, PausedBulletsNeitherMoveNorHit) {
  AddPost("Ahead", {0.5f, 0});
  std::vector<Engine::Ref<Bullet>> flying;
  // These twenty fly along y from -10 to -9.05, far below the post. Only the arrow added after
  // them can hit it.
  for (int i = 0; i < 20; ++i) flying.emplace_back(&Fire(kArrow, {0, 0.05f * i - 10}, 0, 10, 10));
  flying.emplace_back(&Fire(kArrow, {0, 0}, 0, 10, 10));
  RunFrames(1);
  std::vector<glm::vec3> at;
  for (const auto& bullet : flying) at.push_back(bullet->GetEntity().Position());
  World().Time().SetTimeScale(0);
  RunFrames(100);
  for (size_t i = 0; i < flying.size(); ++i) {
    ASSERT_TRUE(flying[i]);
    // The comparison is exact on purpose: a paused bullet may not drift by even a rounding error.
    EXPECT_EQ(flying[i]->GetEntity().Position(), at[i]);
  }
  EXPECT_TRUE(hits.empty());
  // Running on shows that the pause only held the arrows: 0.2 s at speed 10 is 2 units, enough to
  // reach the post at 0.5.
  World().Time().SetTimeScale(1);
  RunSeconds(0.2);
  EXPECT_EQ(hits, (std::vector<Hit>{{"Ahead", 10}}));
}

TEST_F(Bullets, AnEnemysBulletNeitherPiercesNorBouncesNorRicochets) {
  Character& bandit = Spawn(kBandit, {0, -10});
  SetAttribute(bandit, AttributeType::PiercingShot, 1);
  SetAttribute(bandit, AttributeType::Ricochet, 3);
  Engine::Entity& entity = Catalogue().InstantiateNow(kArrow);
  auto& arrow = *entity.GetComponent<Bullet>();
  // Fire takes no owner, so this arrow is initialised by hand with the bandit. It is never shot,
  // because the checks read only the arguments that Initialize filled in from his attributes.
  arrow.Initialize(bandit, &layers);
  EXPECT_FALSE(arrow.Args().IsPiercingShot);
  EXPECT_EQ(arrow.Args().RicochetLeftTimes, 0);
  EXPECT_EQ(arrow.Args().BouncyWallLeftTimes, 0);
  EXPECT_EQ(arrow.Args().AttackLayer, layers.attack);
}

TEST_F(Bullets, AnUnshotBulletWarnsAndStays) {
  Engine::Entity& entity = Catalogue().InstantiateNow(kArrow);
  // The expectation has to stand before the frame that logs the warning. The arrow has been
  // neither initialised nor shot, so it has no velocity.
  ExpectLog(Engine::LogType::Warning, Bullet::kZeroVelocityWarning);
  RunFrames(1);
  EXPECT_FALSE(entity.IsDestroyed());
}

}  // namespace
}  // namespace CharacterTests
