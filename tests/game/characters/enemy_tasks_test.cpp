// Enemies deciding by their behaviour trees on a small level with the real session and hero, frame by frame:
// a foot soldier's whole fight over twenty seconds of scripted hero moves, and the tasks' own rules (the
// cooldown, the attack ring, the break-away range, the walk home, the repositioning, the wandering, the
// attack task's errors and the markers the tasks leave).
#include "game/characters/tasks/action_tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/content/content_error.h"
#include "engine/content/yaml_document.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/progression/levels/enemy_status_manager.h"
#include "game/views/other_objects.h"
#include "tests/game/characters/battlefield.h"

namespace CharacterTests {
namespace {

using Characters::AbilityAttack;
using Characters::AbilityMovement;
using Characters::AbilityPathFinder;
using Characters::Character;
using Models::Enums::AttributeType;

/// Runs a tree of one task (and its variables) on an enemy instead of its authored tree.
std::shared_ptr<const Engine::BehaviourTree> TreeOf(Engine::AssetCatalogue& catalogue, const std::string& yaml);

/// One stretch of frames during which the same leaf ran.
struct Stretch {
  std::string leaf;
  // Times of the first and the last frame seen with this leaf, in world seconds; a stretch of a
  // single frame has both equal.
  double from;
  double to;
};

// Tests call StartSession themselves, after SetUp, so a test can still add walls to the field
// first. The fight status is static and outlives a world, so it is cleared both before and after a
// test.
class Trees : public Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    Field({40, 24});
    Managers::Levels::EnemyStatusManager::Clear();
  }
  void TearDown() override {
    Managers::Levels::EnemyStatusManager::Clear();
    Battlefield::TearDown();
  }
  /// Runs the frames, writing down the running leaf of each tick and checking, frame by frame, that the
  /// path finder walks only where the running task wants it to.
  void Watch(Character& enemy, double seconds) {
    auto* finder = enemy.FindAbility<AbilityPathFinder>();
    const double until = World().Time().Time() + seconds;
    // The small margin keeps rounding in the summed frame times from adding one frame too many.
    while (World().Time().Time() < until - 1e-9) {
      RunFrames(1);
      // The finder was looked up once before the loop, so nothing of a destroyed enemy may be
      // touched after this point.
      if (enemy.IsDestroyed()) return;
      const std::string leaf = RunningLeaf(enemy);
      const double now = World().Time().Time();
      // A change of leaf opens a new stretch; the same leaf on the next frame just moves the end
      // of the last one. Track, track, attack gives two stretches, the second with equal ends.
      if (stretches.empty() || stretches.back().leaf != leaf) {
        stretches.push_back({leaf, now, now});
      } else {
        stretches.back().to = now;
      }
      const Engine::Entity* target = finder->Target();
      const std::string where = target ? target->Name() : "nothing";
      if (leaf == "Attack" || leaf == "WaitAttackDuration") {
        // While it strikes or waits out the cooldown the enemy must stand, so its path finder may
        // hold no target.
        EXPECT_EQ(where, "nothing") << leaf << " at " << now;
      } else if (leaf == "TrackTarget") {
        // Compared by address, so another entity with the hero's name would not pass.
        EXPECT_EQ(target, &Hero().GetEntity()) << "at " << now;
      } else if (leaf == "GoHome") {
        EXPECT_TRUE(where == "GoHomeMove_autoGen" || where == "nothing") << where << " at " << now;
        // The walk home runs at a fixed 6, whatever the enemy's own move speed is.
        EXPECT_FLOAT_EQ(enemy.FindAbility<AbilityMovement>()->GetSpeed(), 6);
      } else if (leaf == "RandomMove") {
        EXPECT_TRUE(where == "RandomMove_autoGen" || where == "nothing") << where << " at " << now;
      }
      // The other half of that rule: once the walk home ends or is broken off, the very next leaf
      // must already run at the speed from the attributes again.
      if (leaf != "GoHome") {
        EXPECT_FLOAT_EQ(enemy.FindAbility<AbilityMovement>()->GetSpeed(), enemy.Attributes().MoveSpeed().Float());
      }
    }
  }
  std::string Describe() const {
    std::string out;
    for (const Stretch& s : stretches) out += s.leaf + " " + std::to_string(s.from) + "-" + std::to_string(s.to) + "; ";
    return out;
  }
  std::vector<std::string> Leaves() const {
    std::vector<std::string> out;
    for (const Stretch& s : stretches) out.push_back(s.leaf);
    return out;
  }
  // Counts the bullets present in the world at this moment, not those fired so far, so callers
  // compare a count from before with one from after.
  int BulletsFrom(const Character& shooter) {
    int count = 0;
    for (auto* bullet : World().FindAll<Characters::Bullet>()) {
      if (bullet->Args().Owner.TryGet() == &shooter) ++count;
    }
    return count;
  }

  std::vector<Stretch> stretches;
};

TEST_F(Trees, AFootSoldierWandersHuntsStrikesOnCooldownGivesUpAndWalksHomeHealing) {
  StartSession({14, 0});
  Character& guard = SpawnEnemy("Guard", {0, 0});
  // The tests here that read RunningLeaf or Trace switch tracing on first.
  guard.GetComponent<Engine::BehaviourRunner>()->SetTracing(true);
  // Hunting 7, reach 2.2 (a strike from 1.54 to 1.98), break-away 14, attack speed 0.6: a blow each 1.67 s.
  Watch(guard, 3);
  for (const Stretch& s : stretches) EXPECT_EQ(s.leaf, "RandomMove") << "the hero is 14 away: it wanders";
  EXPECT_FALSE(Managers::Levels::EnemyStatusManager::IsFighting());
  const float wanderedTo = glm::length(glm::vec2(guard.GetEntity().Position()));
  // Wider than 3, because a second walk starts from where the first one ended and may lead further
  // from the spawn point.
  EXPECT_LT(wanderedTo, 4.5f) << "it wanders within 3 of where it was before";

  // Watch appends to the list, so it is emptied before each stage whose order of leaves is
  // checked.
  stretches.clear();
  PutHero({5, 0});  // within its hunting range
  Watch(guard, 7);
  EXPECT_TRUE(Managers::Levels::EnemyStatusManager::IsFighting());
  const auto leaves = Leaves();
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_GE(leaves.size(), 5u);
  EXPECT_EQ(leaves[0], "TrackTarget");
  EXPECT_EQ(leaves[1], "Attack");
  EXPECT_EQ(leaves[2], "WaitAttackDuration");
  int strikes = 0;
  // Far enough back that the first strike passes the gap check below, having no strike before it.
  double lastStrike = -10;
  for (const Stretch& s : stretches) {
    if (s.leaf != "Attack") continue;
    ++strikes;
    // 1 / 0.6 is 1.667 s; less the tolerance of 0.05, two strikes must begin at least 1.617 s
    // apart.
    EXPECT_GE(s.from - lastStrike, 1 / 0.6 - 0.05) << "a strike waits out the cooldown after the one before";
    lastStrike = s.from;
    EXPECT_LT(glm::distance(glm::vec2(guard.GetEntity().Position()), glm::vec2(5, 0)), 2.2f);
  }
  EXPECT_GE(strikes, 2);
  EXPECT_LT(Hero().CurrentHealth(), Hero().MaximumHealth()) << "the thrusts reach the hero";

  // The hero slips away while a strike is being drawn: the strike stops once, and it gives up.
  RunUntil([&] { return RunningLeaf(guard) == "Attack"; }, 4);
  // Lets the strike get under way, so that there is something to cancel when the hero leaves.
  RunFrames(5);
  stretches.clear();
  // Counted while the strike is still being drawn, so a bullet from it would raise the later
  // count.
  const int bulletsBefore = BulletsFrom(guard);
  guard.DeductHealth(0.9f, true, true);  // it was hurt badly in the fight
  // Measured from where the guard stands now, as it has moved during the chase: 16 is past its
  // break-away range of 14 wherever the fight took it.
  PutHero({guard.GetEntity().Position().x + 16, 0});
  // One frame must be enough for the tree to drop the strike and turn home.
  RunFrames(1);
  auto* attack = guard.FindAbility<AbilityAttack>();
  // The call serves as a probe: false means there was no strike left to cancel. It would itself
  // stop one still running, so it comes after the frame in which the tree had its chance.
  EXPECT_FALSE(attack->CancelAttack()) << "the tree already cancelled the interrupted strike";
  EXPECT_EQ(RunningLeaf(guard), "GoHome");
  Watch(guard, 4);
  EXPECT_EQ(BulletsFrom(guard), bulletsBefore) << "the cancelled strike never lands";
  const auto home = Leaves();
  ASSERT_GE(home.size(), 2u);
  EXPECT_EQ(home.front(), "GoHome");
  EXPECT_EQ(home.back(), "RandomMove") << Describe() << " hero at " << Hero().GetEntity().Position().x;
  EXPECT_FALSE(Managers::Levels::EnemyStatusManager::IsFighting());
  EXPECT_GT(guard.CurrentHealth(), 0.35f * guard.MaximumHealth()) << "healed on the way home";

  // Back home, the hero returns within hunting range and the fight begins again.
  stretches.clear();
  // Well inside the hunting range of 7, even if the guard has wandered a little from home.
  PutHero({3, 0});
  Watch(guard, 6);
  EXPECT_EQ(Leaves().front(), "TrackTarget");

  for (const Testing::LogLine& line : Logs().Lines())
    EXPECT_EQ(line.text.find("[fix] enable behavior tree"), std::string::npos);
}

// Puts a hurt guard 15 units from home with a tree that does nothing but walk home, and notes the
// time of each rise in health on the way.
TEST_F(Trees, WalkingHomeHealsAtOnceAndThenAboutEverySecond) {
  StartSession({16, 0});
  Character& guard = SpawnEnemy("Guard", {0, 0});
  guard.GetComponent<Engine::BehaviourRunner>()->SetTree(TreeOf(Catalogue(), "root: {type: GoHome}"));
  RunFrames(1);
  // With the tree off, the guard neither walks nor heals while it is moved and hurt.
  guard.EnableAI(false);
  guard.Controller()->Teleport({15, 0, 0});
  guard.DeductHealth(0.9f, true, true);
  RunFrames(2);
  std::vector<double> heals;
  // Read after the damage has been dealt, so that just the rises from here on count as heals.
  float last = guard.CurrentHealth();
  const double began = World().Time().Time();
  guard.EnableAI(true);
  RunUntil(
      [&] {
        // The condition doubles as the recorder: it compares health with the previous check, and
        // the margin of 0.01 ignores rounding. Updating the last value on each call makes one heal
        // count once.
        if (guard.CurrentHealth() > last + 0.01f) heals.push_back(World().Time().Time() - began);
        last = guard.CurrentHealth();
        return glm::length(glm::vec2(guard.GetEntity().Position())) < 0.2f;
      },
      5);
  ASSERT_GE(heals.size(), 3u) << "15 units at 6 a second: two and a half seconds on the road; "
                              << ::testing::PrintToString(heals) << " arrived at " << World().Time().Time() - began;
  // Heals are due at about 0, 1 and 2 seconds; a fourth at 3 would come after the arrival at about
  // 2.5.
  EXPECT_LT(heals[0], 0.05);
  EXPECT_NEAR(heals[1] - heals[0], 1, 0.05);
  EXPECT_NEAR(heals[2] - heals[1], 1, 0.05);
}

// Each block swaps in a tiny tree on the same guard and changes one attribute, so the values set
// in earlier blocks stay in force in the later ones.
TEST_F(Trees, TheTasksOwnRules) {
  StartSession({10, 0});
  Character& guard = SpawnEnemy("Guard", {0, 0});
  auto& runner = *guard.GetComponent<Engine::BehaviourRunner>();
  runner.SetTracing(true);
  RunFrames(1);

  {
    SCOPED_TRACE("the cooldown lasts 1 / attack speed");
    SetAttribute(guard, AttributeType::AttackSpeed, 0.5f);
    // The sequence reaches its second child once the wait succeeds, so the moment RandomMoveNoNav
    // becomes the running leaf marks the end of the cooldown: 1 / 0.5 = 2 s.
    runner.SetTree(TreeOf(Catalogue(),
                          "root: {type: Sequence, children: [{type: WaitAttackDuration}, "
                          "{type: RandomMoveNoNav}]}"));
    RunFrames(1);
    const double began = World().Time().Time();
    RunUntil([&] { return RunningLeaf(guard) == "RandomMoveNoNav"; }, 3);
    EXPECT_NEAR(World().Time().Time() - began, 2, 0.05);
  }
  {
    SCOPED_TRACE("the attack ring lies between 0.7 and 0.9 of the bullet range");
    SetAttribute(guard, AttributeType::BulletRange, 10);
    // The Inverter flips the answer of the check, so below a trace without "Success" means that
    // the hero is within the area.
    runner.SetTree(TreeOf(Catalogue(), "root: {type: Inverter, child: {type: PlayerWithinAttackArea}}"));
    std::set<int> answers;
    // With a bullet range of 10 the ring runs from 7 to 9. 6.9 lies just inside its inner edge and
    // must be within; 9.1 lies just past the outer edge and must not.
    for (float d : {6.9f, 7.1f, 8.0f, 8.9f, 9.1f}) {
      PutHero({d, 0});
      RunFrames(2);
      const bool within = runner.Trace().find("Success") == std::string::npos;
      answers.insert(within ? 1 : 0);
      if (d < 7) EXPECT_TRUE(within) << d;
      if (d > 9) EXPECT_FALSE(within) << d;
    }
  }
  {
    SCOPED_TRACE("a break-away range of 0 counts as 20");
    SetAttribute(guard, AttributeType::BreakAwayRange, 0);
    // Inverted as above: "Success" in the trace means the hero has not broken away yet. The two
    // distances, 19 and about 20.5, lie on either side of the 20 that stands in for 0.
    runner.SetTree(TreeOf(Catalogue(), "root: {type: Inverter, child: {type: BreakAwayRange}}"));
    PutHero({19, 0});
    RunFrames(2);
    EXPECT_NE(runner.Trace().find("Success"), std::string::npos) << "19 away: still within";
    PutHero({-0.5f, 20.5f});
    RunFrames(2);
    EXPECT_EQ(runner.Trace().find("Success"), std::string::npos) << "20.5 away: broken away";
  }
}

TEST_F(Trees, RepositioningGivesUpAfterTwoSecondsAndWanderingWithNowhereToGoStays) {
  // A pen whose floor is a speck of mesh with no whole-unit point around it; walls are baked with the level.
  Wall("PenLeft", {-15.9f, -9}, {0.8f, 3});
  Wall("PenRight", {-14.1f, -9}, {0.8f, 3});
  Wall("PenTop", {-15, -7.9f}, {3, 0.8f});
  Wall("PenBottom", {-15, -10.1f}, {3, 0.8f});
  StartSession({8, 8});
  Character& guard = SpawnEnemy("Guard", {0, 0});
  auto& runner = *guard.GetComponent<Engine::BehaviourRunner>();
  runner.SetTracing(true);
  SetAttribute(guard, AttributeType::MoveSpeed, 0.1f);  // far too slow to reach the hero's side in time
  // Makes the cooldown 1 / 0.01 = 100 s, so the second task is still running when the test looks
  // for it.
  SetAttribute(guard, AttributeType::AttackSpeed, 0.01f);
  runner.SetTree(
      TreeOf(Catalogue(), "root: {type: Sequence, children: [{type: YaoNuMove}, {type: WaitAttackDuration}]}"));
  RunFrames(2);
  const double began = World().Time().Time();
  RunUntil([&] { return RunningLeaf(guard) == "WaitAttackDuration"; }, 4);
  // At a speed of 0.1 the guard covers about 0.2 units in this time, so it is the time limit that
  // ends the move, not an arrival. The tolerance also takes in the two frames run before the clock
  // was read.
  EXPECT_NEAR(World().Time().Time() - began, 2, 0.1);

  Character& penned = SpawnEnemy("Guard", {-15, -9});
  penned.GetComponent<Engine::BehaviourRunner>()->SetTree(TreeOf(Catalogue(), "root: {type: RandomMove}"));
  RunSeconds(2);
  EXPECT_LT(glm::distance(glm::vec2(penned.GetEntity().Position()), glm::vec2(-15, -9)), 0.2f);
}

TEST_F(Trees, TheAttackTaskNeedsExactlyOneAttackComponent) {
  StartSession({1, 0});
  Character& target = Spawn(kStrawTarget, {3, 3});
  // The tree needs a runner, which this target is given here.
  target.GetEntity().AddComponent<Engine::BehaviourRunner>();
  ExpectLog(Engine::LogType::Error, "Attack: No attack ability found!");
  target.GetComponent<Engine::BehaviourRunner>()->SetTree(TreeOf(Catalogue(), "root: {type: Attack}"));
  RunFrames(1);  // one start of the task: one error; it fails, and the next tick would start it again
  // Stops the tree before its next tick, which would log the error a second time.
  target.GetComponent<Engine::BehaviourRunner>()->DisableTree();
  target.EnableAI(false);

  Character& both = SpawnEnemy("HammerMan", {-3, -3});
  // The prefab brings an attack of its own, so this one makes two and the task cannot tell which
  // to use.
  both.GetEntity().AddComponent<AbilityAttack>();
  ExpectLog(Engine::LogType::Error, "[HammerMan] Attack: found attack ability more than one!");
  both.GetComponent<Engine::BehaviourRunner>()->SetTree(TreeOf(Catalogue(), "root: {type: Attack}"));
  RunFrames(3);
}

TEST_F(Trees, MarkersGoWithTheirTree) {
  StartSession({12, 0});
  Character& guard = SpawnEnemy("Guard", {0, 0});
  // Time enough for the guard, with the hero out of its hunting range, to start wandering and set
  // its marker.
  RunSeconds(1.5);
  auto markers = [&] {
    int count = 0;
    if (Engine::Entity* node = Components::OtherObjects::Node()) {
      // Entities already marked as destroyed are left out, as they may still be listed among the
      // children. No shared node at all counts as zero markers.
      for (Engine::Entity* e : node->Children()) count += e->Name() == "RandomMove_autoGen" && !e->IsDestroyed();
    }
    return count;
  };
  EXPECT_EQ(markers(), 1);
  guard.GetEntity().Destroy();
  // The marker is not a child of the guard but of the shared node, so it does not vanish with the
  // guard by itself; its removal gets two frames.
  RunFrames(2);
  EXPECT_EQ(markers(), 0);
}

// Returns null if the text cannot be parsed. Each parse or read error becomes a test failure, but
// not one that stops the test, so the caller goes on with what is returned.
std::shared_ptr<const Engine::BehaviourTree> TreeOf(Engine::AssetCatalogue&, const std::string& yaml) {
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(yaml, "Assets/Tests/Test.tree.yaml", errors);
  auto tree = document ? Engine::BehaviourTree::Read(*document, "Assets/Tests/Test.tree", nullptr, errors) : nullptr;
  for (const std::string& message : errors.Messages()) ADD_FAILURE() << message;
  return tree;
}

}  // namespace
}  // namespace CharacterTests
