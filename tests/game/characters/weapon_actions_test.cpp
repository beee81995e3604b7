// The hero's four weapon forms on the real rig: which one the worn weapon and the charge choose, the
// phases each plays and for how long, what each blow looses and with what damage, and which spend a charge.
#include "game/characters/attacks/player/player_weapon_actions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/characters/body/character_model.h"
#include "tests/game/characters/fight.h"

namespace CharacterTests {
namespace {

using Characters::Character;
using Characters::MovementStates;
using Models::Enums::AttributeType;

/// One animation of an attack and how long it showed.
struct Shown {
  std::string name;
  // Stays 0 until the next animation takes over, when the time between the two changes is filled
  // in.
  double seconds;
};

class WeaponForms : public Fight {
 protected:
  /// Runs one attack to its end, writing down each animation of track 0 as it changes.
  std::vector<Shown> Watch(Character& hero) {
    std::vector<Shown> shown;
    // The clock starts at the call, so the hero must already be attacking, and the first
    // animation's time is counted from here.
    double since = World().Time().Time();
    shown.push_back({Playing(hero), 0});
    // The limit of 5 seconds restarts with each new animation, so it bounds one animation that
    // never ends and not the whole attack.
    while (hero.CurrentMovement() == MovementStates::Attacking && World().Time().Time() < since + 5) {
      RunFrames(1);
      const std::string now = Playing(hero);
      // Frames that show the same name count as one entry, so an animation that followed itself
      // directly would appear once with the joined time.
      if (now == shown.back().name) continue;
      shown.back().seconds = World().Time().Time() - since;
      since = World().Time().Time();
      shown.push_back({now, 0});
    }
    shown.pop_back();  // the idle loop that followed
    return shown;
  }
};

TEST_F(WeaponForms, EachFormPlaysItsPhasesAndLoosesItsBlow) {
  struct Case {
    const char* weaponSkin;
    float powerful;
    float attackSpeed;
    float multiShot;
    float quorvel;
    std::vector<Shown> phases;
    std::vector<float> damage;  // what the target felt, in order
    size_t chargesSpent;
  };
  // The rows vary one thing at a time where they can. Attack speed 2 halves the bow's phases from
  // 0.2 to 0.1 seconds. A charge multiplies the plain blow of 30 by the powerful value, giving 90
  // for 3 and 60 for 2. The charged bow lands a single hit even with the multi-shot and Quorvel
  // values that give the normal bow hits of 30 and 15. The uncharged halberd alone spends no
  // charge.
  const std::vector<Case> cases = {
      {"Weapon/Bow", 0, 1, 0, 0, {{"main/bow/0/normal/attack1", 0.2}, {"main/bow/0/normal/attack3", 0.2}}, {30}, 1},
      {"Weapon/Bow", 0, 2, 0, 0, {{"main/bow/0/normal/attack1", 0.1}, {"main/bow/0/normal/attack3", 0.1}}, {30}, 1},
      {"Weapon/Bow", 0, 1, 2, 1, {{"main/bow/0/normal/attack1", 0.2}, {"main/bow/0/normal/attack3", 0.2}}, {30, 15}, 1},
      {"Weapon/Bow", 3, 1, 2, 1, {{"main/bow/0/powerful/attack1", 0.4}, {"main/bow/0/powerful/attack3", 0.6}}, {90}, 1},
      {"Weapon/Halberd", 0, 1, 0, 0, {{"main/spear/normal/attack1", 0.1}, {"main/spear/normal/attack2", 0.2}}, {30}, 0},
      {"Weapon/Halberd/Rare",
       2,
       1,
       0,
       0,
       {{"main/spear/powerful/attack1", 0.4},
        {"main/spear/powerful/attack2", 0.2},
        {"main/spear/powerful/attack3", 0.2}},
       {60},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weaponSkin << " powerful " << c.powerful << " speed " << c.attackSpeed
                                    << " multi-shot " << c.multiShot);
    // The checks below compare whole lists of hits and charges, so anything left from the case
    // before would fail them.
    Restart();
    Character& hero = Hero({0, 0});
    SetAttribute(hero, AttributeType::PowerfulAttack, c.powerful);
    SetAttribute(hero, AttributeType::AttackSpeed, c.attackSpeed);
    SetAttribute(hero, AttributeType::MultiShot, c.multiShot);
    SetAttribute(hero, AttributeType::Quorvel, c.quorvel);
    SetAttribute(hero, AttributeType::BulletRange, 4);
    SetAttribute(hero, AttributeType::HuntingRange, 4);
    // Straight ahead, close enough for the halberd's strike; the fan's side arrows pass it by.
    AddPost("Target", {2.5f, 0.42f}, 0.3f);
    RunFrames(1);
    hero.Model()->UpdateWeapon(c.weaponSkin);
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 2));
    const std::vector<Shown> phases = Watch(hero);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(phases.size(), c.phases.size());
    for (size_t i = 0; i < phases.size(); ++i) {
      SCOPED_TRACE(c.phases[i].name);
      EXPECT_EQ(phases[i].name, c.phases[i].name);
      // Changes are noticed once a frame, so a measured time can be off by about a frame at its
      // ends.
      EXPECT_NEAR(phases[i].seconds, c.phases[i].seconds, 1.5 * kFrame);
    }
    // No frame has run since the attack ended, so switching the auto attack off here keeps a
    // second blow out of the counts. The half second that follows lets arrows still in the air
    // reach the target.
    AutoAttackOf(hero).SetEnabled(false);
    RunSeconds(0.5);
    std::vector<float> felt;
    for (const Hit& hit : hits) felt.push_back(hit.damage);
    EXPECT_EQ(felt, c.damage);
    EXPECT_EQ(Heard().chargesSpent.size(), c.chargesSpent);
  }
}

TEST_F(WeaponForms, TheFansOfTheNormalBowAreAllLoosedAndTheChargedShotIsOneArrow) {
  struct Case {
    float powerful;
    size_t arrows;
  };
  // Both cases carry the same multi-shot and Quorvel values, so the drop from six arrows to one
  // comes from the charge.
  for (const Case& c : {Case{0, 6}, Case{3, 1}}) {
    SCOPED_TRACE(c.powerful);
    Restart();
    Character& hero = Hero({0, 0});
    SetAttribute(hero, AttributeType::PowerfulAttack, c.powerful);
    SetAttribute(hero, AttributeType::MultiShot, 2);
    SetAttribute(hero, AttributeType::Quorvel, 1);
    AddPost("Target", {5, 0.42f});
    // A bullet stays in flight for many frames, and a set counts it once however often it is seen.
    std::set<const Characters::Bullet*> seen;
    ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 2));
    // The attack already under way still plays to its end; what stops is the start of another, so
    // the arrows counted belong to one blow.
    AutoAttackOf(hero).SetEnabled(false);
    const double until = World().Time().Time() + 1.5;
    while (World().Time().Time() < until) {
      // Looking after each single frame catches arrows that are loosed at different moments or are
      // gone before the wait is over.
      RunFrames(1);
      for (const Characters::Bullet* bullet : BulletsInFlight()) seen.insert(bullet);
    }
    EXPECT_EQ(seen.size(), c.arrows);
    EXPECT_EQ(Heard().chargesSpent.size(), 1u) << "one per blow";
  }
}

TEST_F(WeaponForms, AChargedShotCountsAsLaunchedOnceItsArrowIsAway) {
  Character& hero = Hero({0, 0});
  SetAttribute(hero, AttributeType::PowerfulAttack, 2);
  AddPost("Target", {4, 0.42f});
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 2));
  Characters::AttackAction* shot = AttackOf(hero).PreviousAction();
  // The cast gives null both for a missing action and for one of another form, so this covers the
  // two before shot is used.
  ASSERT_NE(dynamic_cast<Characters::ActionPlayerBowPowerful*>(shot), nullptr);
  // The charged bow's first phase lasts 0.4 seconds at attack speed 1, so 0.3 seconds falls inside
  // it, before the arrow leaves.
  RunSeconds(0.3);
  EXPECT_FALSE(shot->IsAttackLaunched()) << "still drawing";
  ASSERT_TRUE(RunUntil([&] { return !BulletsInFlight().empty(); }, 1));
  EXPECT_TRUE(shot->IsAttackLaunched());
  EXPECT_FALSE(AttackOf(hero).CancelAttack()) << "its cooldown is kept";
}

}  // namespace
}  // namespace CharacterTests
