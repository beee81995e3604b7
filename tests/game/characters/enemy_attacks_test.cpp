// The ordinary enemies' attacks on a small level with the real session and hero, frame by frame: the nine
// bullet attacks in one table (animations, phase times, aim windows, the angle fired), the warning line's
// fade, the ninja's waves and blink, the shaman's lightning, the wolf king's pack, the flower demon's spray
// and waking, and the hammer man's whirlwind.
#include "game/characters/attacks/enemies/enemy_bullet_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/skeleton_animation.h"
#include "game/characters/abilities/ability_aim.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/attacks/enemies/action_ninja_wave.h"
#include "game/characters/attacks/enemies/enemy_special_actions.h"
#include "game/characters/attacks/enemies/flower_demon.h"
#include "game/characters/attacks/enemies/hammer_tornado.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/foundation/tools/co_task.h"
#include "game/views/effects/lightning_efx.h"
#include "game/views/hud/warning_line.h"
#include "tests/game/characters/battlefield.h"

namespace CharacterTests {
namespace {

using Characters::AbilityAttack;
using Characters::Bullet;
using Characters::Character;
using Models::Enums::AttributeType;

/// A bullet as it left its shooter.
struct Shot {
  // World time when taken by NewShots. TheNineBulletAttacks turns it into seconds since its attack
  // began.
  double time;
  // In degrees, with 0 to the right and 90 straight up.
  float angle;
};

class EnemyAttacks : public Battlefield {
 protected:
  void SetUp() override {
    Battlefield::SetUp();
    Begin();
  }
  // Lays out the field and then starts the session with the hero at (4, 0). A test that wants a
  // level without a navigation mesh calls Restart and StartSession alone.
  void Begin() {
    Field({40, 24});
    StartSession({4, 0});
  }
  /// An enemy that fights only when told: its tree is off.
  Character& Attacker(const std::string& kind, glm::vec2 at = {0, 0}) {
    // The hero stands far off while the enemy starts, so that its tree begins nothing before it is off.
    const glm::vec2 hero(Hero().GetEntity().Position());
    // Half a unit inside the corner of the 40 by 24 field, which is centred on the origin.
    PutHero({-19.5f, -11.5f});
    Character& enemy = SpawnEnemy(kind, at);
    RunFrames(1);
    // Only the behaviour tree is off. The attack ability still works when a test calls Attack(),
    // and the attack then runs over the frames as usual.
    enemy.EnableAI(false);
    PutHero(hero);
    RunFrames(2);
    return enemy;
  }
  /// Bullets of the shooter not seen before, as they are now.
  std::vector<Shot> NewShots(const Character& shooter) {
    std::vector<Shot> out;
    for (Bullet* bullet : World().FindAll<Bullet>()) {
      // The owner is tested before the insertion, so a bullet of another shooter is not marked as
      // seen and a later call for that shooter still reports it. The insertion fails for a bullet
      // already known, which makes each one count once.
      if (bullet->Args().Owner.TryGet() != &shooter || !_seen.insert(bullet).second) continue;
      out.push_back({World().Time().Time(), bullet->Args().Angle});
    }
    return out;
  }
  static std::string Playing(const Character& c) {
    const auto entry = c.Model()->Skeleton()->Current(0);
    // No entry on the track gives an empty name rather than a failure.
    return entry ? entry.Name() : std::string();
  }
  // Brings an angle into the range from 0 up to 360: -90 becomes 270 and 360 becomes 0.
  static float Normalised(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360 : a;
  }

 private:
  std::set<const Bullet*> _seen;
};

// Runs each attack from a fresh level and records two things per frame: every change of animation
// and every new bullet. The hero keeps moving during the aim, so the fired angle tells when the
// attack stopped following it.
TEST_F(EnemyAttacks, TheNineBulletAttacks) {
  struct Phase {
    const char* animation;
    double at;
  };
  const struct {
    const char* kind;
    // Each animation with the seconds from the start of the attack to its first frame.
    std::vector<Phase> phases;
    double aimEnds;  // 0: the angle is the one the attack began with
    double firesAt;
    std::size_t bullets;
  } cases[] = {
      {"StoneThrower",
       {{"npc/enemy_shan_zie_stone/attack1", 0},
        {"npc/enemy_shan_zie_stone/attack2", 1.2},
        {"npc/enemy_shan_zie_stone/attack3", 1.45}},
       1.2,
       1.31,
       1},
      {"BanditChief", {{"npc/enemy_shan_zie_boss/attack1", 0}, {"npc/enemy_shan_zie_boss/attack2", 1.6}}, 1.6, 1.7, 1},
      {"Guard",
       {{"npc/enemy_blockhead_spear/normal/attack1", 0},
        {"npc/enemy_blockhead_spear/normal/attack2", 0.16},
        {"npc/enemy_blockhead_spear/normal/attack3", 1.26}},
       0.76,
       1.30,
       1},
      {"StrawSpearman",
       {{"npc/enemy_blockhead_spear/normal/attack1", 0},
        {"npc/enemy_blockhead_spear/normal/attack2", 0.16},
        {"npc/enemy_blockhead_spear/normal/attack3", 1.26}},
       0.76,
       1.30,
       1},
      {"StrawBowman",
       {{"npc/enemy_blockhead_bow/normal/attack1", 0}, {"npc/enemy_blockhead_bow/normal/attack3", 2.24}},
       1.74,
       2.26,
       1},
      {"Archer",
       {{"npc/enemy_blockhead_bow/normal/attack1", 0}, {"npc/enemy_blockhead_bow/normal/attack3", 1.74}},
       1.74,
       1.76,
       1},
      {"Marksman",
       {{"npc/enemy_blockhead_bow/normal/attack1", 0}, {"npc/enemy_blockhead_bow/normal/attack3", 2.24}},
       1.74,
       2.26,
       1},
      {"VineDryad", {{"attack01", 0}}, 0, 1.5, 1},
      {"Ninja",
       {{"npc/enemy_HuWeiGaoShou/normal/attack1", 0}, {"npc/enemy_HuWeiGaoShou/normal/attack3", 0.62}},
       0,
       0.67,
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Restart();
    Begin();
    Character& enemy = Attacker(c.kind);
    // Three times the hero's distance of 4, so range does not limit the attack.
    SetAttribute(enemy, AttributeType::BulletRange, 12);
    const double began = World().Time().Time();
    ASSERT_TRUE(enemy.FindAbility<AbilityAttack>()->Attack());
    struct Played {
      std::string animation;
      double at;
    };
    std::vector<Played> played;
    std::vector<Shot> shots;
    // An attack that does not follow the hero still gets a moving hero, over one second. That way
    // an angle taken late would differ from the one it began with.
    const double sweep = c.aimEnds > 0 ? c.aimEnds : 1.0;
    // Runs 0.6 s beyond the expected shot, so a bullet too many would be counted too.
    while (World().Time().Time() - began < c.firesAt + 0.6) {
      // The hero walks round the enemy from 0 to 60 degrees while it aims, then stands.
      const double t = World().Time().Time() - began;
      // For the stone thrower, whose aim ends at 1.2 s, the hero stands at 30 degrees after 0.6 s
      // and at 60 from 1.2 s on.
      const float degrees = static_cast<float>(60 * std::min(t / sweep, 1.0));
      PutHero(4.0f * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))));
      RunFrames(1);
      const std::string now = Playing(enemy);
      // Notes an animation when it differs from the one before, so a clip that runs for many
      // frames gives one entry with its starting time.
      if (played.empty() || now != played.back().animation) played.push_back({now, World().Time().Time() - began});
      for (const Shot& s : NewShots(enemy)) shots.push_back({s.time - began, s.angle});
    }
    // The attack's own animations, without the idle loop the model returns to.
    std::erase_if(played,
                  [](const Played& p) { return p.animation.rfind("main/0/", 0) == 0 || p.animation == "idle"; });
    // The counts are asserted because the loop below reads both lists by the same index.
    ASSERT_EQ(played.size(), c.phases.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].animation, c.phases[i].animation);
      EXPECT_NEAR(played[i].at, c.phases[i].at, 0.06) << played[i].animation;
    }
    ASSERT_EQ(shots.size(), c.bullets);
    EXPECT_NEAR(shots[0].time, c.firesAt, 0.06);
    if (c.bullets == 4) continue;  // the ninja: below
    if (c.aimEnds > 0) {
      // The hero arrives at 60 degrees just as the aim ends. An aim that stopped clearly earlier
      // would give a smaller angle.
      EXPECT_NEAR(shots[0].angle, 60, 2.5) << "along the aim of its last aiming frame";
    } else {
      // The attack began with the hero at 0 degrees. Adding 1 before the wrap and taking it off
      // afterwards keeps angles just under a full turn close to 0: 359.5 becomes 0.5 and then
      // -0.5, not 359.5.
      EXPECT_NEAR(Normalised(shots[0].angle + 1) - 1, 0, 2.5) << "along the angle it began with";
    }
  }
}

// The line appears at 0.24 s, fades while the aim lasts until 1.74 s, stays white until the arrow
// leaves at about 2.24 s and is then hidden. Samples are taken in the frames in which it is shown,
// and their times are counted from the first of them.
TEST_F(EnemyAttacks, TheMarksmansLineFadesFromFaintRedToWhiteAndGoesWhenInterrupted) {
  Character& marksman = Attacker("Marksman");
  // The argument true includes inactive children, which is needed because the line is hidden until
  // the aim begins.
  auto* line = marksman.GetEntity().GetComponentInChildren<Components::WarningLine>(true);
  ASSERT_NE(line, nullptr);
  const double began = World().Time().Time();
  marksman.FindAbility<AbilityAttack>()->Attack();
  struct Sample {
    double t;
    float r, alpha;
  };
  std::vector<Sample> samples;
  bool shownAtRelease = true;
  while (World().Time().Time() - began < 2.5) {
    RunFrames(1);
    const double t = World().Time().Time() - began;
    if (line->GetEntity().ActiveSelf()) samples.push_back({t, line->GetColor().r, line->GetColor().a});
    // Stays true only if the line is shown in each frame after 2.3 s. A single hidden frame turns
    // it false, which is what the test wants.
    if (t > 2.3) shownAtRelease = shownAtRelease && line->GetEntity().ActiveSelf();
  }
  ASSERT_FALSE(samples.empty());
  EXPECT_NEAR(samples.front().t, 0.24, 0.05) << "shown when the aim begins";
  EXPECT_NEAR(samples.front().alpha, 0.2f, 0.01f);
  EXPECT_NEAR(samples.front().r, 214.0f / 255, 0.02f);
  const double aimBegan = samples.front().t;
  for (const Sample& s : samples) {
    const double aimed = s.t - aimBegan;
    // Half of the 1.5 s aim. The narrow window picks out the frame nearest to that moment.
    if (std::abs(aimed - 0.75) < 0.009) {
      // The alpha expected here is 0.5, not the 0.6 that lies midway between the first 0.2 and the
      // 1 of the pause. The fade is therefore not a straight line up to the value of the pause.
      EXPECT_NEAR(s.alpha, 0.5f, 0.02f) << "half-way";
      EXPECT_NEAR(s.r, (214.0f / 255 + 1) / 2, 0.02f);
    }
    if (aimed > 1.53 && aimed < 1.99) {
      EXPECT_FLOAT_EQ(s.alpha, 1) << "white during the pause at " << aimed;
      EXPECT_FLOAT_EQ(s.r, 1);
    }
  }
  EXPECT_FALSE(shownAtRelease) << "the line goes as the arrow leaves";

  // Leaves time for the first attack to finish, since the next line requires Attack() to accept a
  // new one.
  RunSeconds(0.5);
  ASSERT_TRUE(marksman.FindAbility<AbilityAttack>()->Attack());
  // One second is inside the aim, so the line is on show when the attack is cancelled. It must go
  // inside CancelAttack, without waiting for a frame.
  RunSeconds(1);
  ASSERT_TRUE(line->GetEntity().ActiveSelf());
  marksman.FindAbility<AbilityAttack>()->CancelAttack();
  EXPECT_FALSE(line->GetEntity().ActiveSelf());
}

// The hero moves round the ninja by 0.7 radians, about 40 degrees, between attacks, yet the waves
// keep to one of two fixed patterns. Both must come up at least three times in the sixteen
// attacks.
TEST_F(EnemyAttacks, ANinjaSendsFourWavesInAPlusOrACrossWhereverTheHeroIs) {
  Character& ninja = Attacker("Ninja");
  const std::set<float> plus{0, 90, 180, 270};
  const std::set<float> cross{45, 135, 225, 315};
  int pluses = 0;
  int crosses = 0;
  for (int attack = 0; attack < 16; ++attack) {
    PutHero({3 * std::cos(attack * 0.7f), 3 * std::sin(attack * 0.7f)});
    ninja.FindAbility<AbilityAttack>()->Attack();
    // A set, filled with rounded angles in the range from 0 up to 360, so it can be compared
    // exactly and the order of the waves does not matter.
    std::set<float> angles;
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      for (const Shot& s : NewShots(ninja)) angles.insert(Normalised(std::round(s.angle)));
    }
    if (angles == plus) ++pluses;
    if (angles == cross) ++crosses;
    EXPECT_TRUE(angles == plus || angles == cross) << "attack " << attack << ": " << ::testing::PrintToString(angles);
  }
  EXPECT_GT(pluses, 2);
  EXPECT_GT(crosses, 2);
}

// During a blink the ninja has scale 0 and cannot be selected. Cancelling has to undo both at
// once, without a frame, or the ninja would stay unseen and out of reach.
TEST_F(EnemyAttacks, ABlinkStopedHalfWayLeavesTheNinjaVisibleAndHittable) {
  Character& ninja = Attacker("Ninja");
  auto* wave = ninja.FindAttackAction<Characters::ActionNinjaWave>();
  const auto blink = Tools::CoTool::RunTask(*wave, wave->BlinkToTarget({-3, 2, 0}));
  RunSeconds(0.2);
  EXPECT_EQ(ninja.GetEntity().LocalScale(), glm::vec3(0));
  EXPECT_FALSE(ninja.Controller()->Selectable());
  blink->Cancel();
  EXPECT_EQ(ninja.GetEntity().LocalScale(), glm::vec3(1));
  EXPECT_TRUE(ninja.Controller()->Selectable());
  EXPECT_NEAR(ninja.GetEntity().Position().x, 0, 0.05f) << "a stopped blink goes nowhere";

  // The same blink left to finish: within 0.6 s it ends at the target, with scale and selection
  // restored.
  const auto whole = Tools::CoTool::RunTask(*wave, wave->BlinkToTarget({-3, 2, 0}));
  RunSeconds(0.6);
  EXPECT_TRUE(whole->IsDone());
  EXPECT_NEAR(ninja.GetEntity().Position().x, -3, 0.05f);
  EXPECT_NEAR(ninja.GetEntity().Position().y, 2, 0.05f);
  EXPECT_EQ(ninja.GetEntity().LocalScale(), glm::vec3(1));
  EXPECT_TRUE(ninja.Controller()->Selectable());
}

// Takes the hero through three stages: into a bolt before it is armed, away from the bolts until
// they are ready, then through two armed ones. Health must stay full until the last stage.
TEST_F(EnemyAttacks, LightningStrikesTheHeroOnceAStrikeAndOnlyWhileArmed) {
  Character& shaman = Attacker("Shaman", {-2, 0});
  auto* strike = shaman.FindAttackAction<Characters::ActionLightningStrike>();
  // About 16 units from the shaman, while the bolts fall within 10, so no bolt can come down on
  // the hero here.
  PutHero({12, 8});
  RunFrames(2);
  const float full = Hero().CurrentHealth();
  shaman.FindAbility<AbilityAttack>()->Attack();
  RunFrames(2);
  ASSERT_EQ(strike->Bolts().size(), 4u);
  std::vector<glm::vec2> spots;
  for (const auto& bolt : strike->Bolts()) {
    // The positions are copied because they are used for several stages, and the list of bolts is
    // empty in the end.
    spots.push_back(glm::vec2(bolt.Get().GetEntity().Position()));
    EXPECT_LE(glm::distance(spots.back(), glm::vec2(-2, 0)), 10.01f);
  }
  // Into a bolt before it is armed: nothing, then or later.
  PutHero(spots[0]);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Hero().CurrentHealth(), full);
  PutHero({12, 8});
  // Waits for the first bolt only. The two frames that follow show that an armed bolt does nothing
  // to a hero who stands elsewhere.
  RunUntil([&] { return strike->Bolts().front().Get().Ready(); }, 3);
  RunFrames(2);
  EXPECT_FLOAT_EQ(Hero().CurrentHealth(), full);
  // Into two armed bolts one after the other: one strike.
  PutHero(spots[1]);
  RunFrames(3);
  PutHero({12, 8});
  RunFrames(2);
  PutHero(spots[2]);
  RunFrames(3);
  // Checks that health has dropped, not by how much. The later comparison shows that nothing
  // further is taken in the next two seconds.
  EXPECT_LT(Hero().CurrentHealth(), full);
  const float struck = Hero().CurrentHealth();
  RunSeconds(2);
  EXPECT_FLOAT_EQ(Hero().CurrentHealth(), struck);
  EXPECT_TRUE(strike->Bolts().empty()) << "the bolts go a second after the staff comes down";
}

// One attack makes one wolf, and the list of helpers grows in that order, so the newest is at the
// back. The wolves belong to the king's fight: when the king breaks off, the list must be empty.
TEST_F(EnemyAttacks, ThreeCallsMakeThreeWolvesThatGoWhenTheKingGivesUp) {
  Character& king = Attacker("WolfKing", {6, 4});
  auto* call = king.FindAttackAction<Characters::ActionWolfKingCall>();
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(king.FindAbility<AbilityAttack>()->Attack());
    ASSERT_TRUE(RunUntil([&] { return call->Helpers().size() == i + 1; }, 3));
    const Character& wolf = call->Helpers().back().Get();
    const glm::vec2 at(wolf.GetEntity().Position());
    EXPECT_GT(glm::length(at), 1) << "never at the origin";
    // Three whole units along both axes are 3 * 1.414 = 4.24 away, which 4.3 just admits.
    EXPECT_LE(glm::distance(at, glm::vec2(6, 4)), 4.3f) << "a whole-unit step within 3 of the king";
    EXPECT_TRUE(wolf.IsCalled());
    EXPECT_TRUE(wolf.AIEnabled());
    RunSeconds(0.2);
  }
  // The king joins the fight, and the hero runs off beyond its break-away range: the king gives up and its
  // wolves go with it.
  king.EnableAI(true);
  // Gives the king's tree time to take up the fight while the hero is near. The wolves must
  // survive this.
  RunSeconds(0.5);
  EXPECT_EQ(call->Helpers().size(), 3u);
  // About 30 units from where the king began.
  PutHero({-19.5f, -11.5f});
  RunSeconds(0.5);
  EXPECT_TRUE(call->Helpers().empty());
}

TEST_F(EnemyAttacks, AWolfCalledWhereNoPointCanBeReachedComesAtTheKingsSide) {
  // The fixture has already begun a level with a field. Restarting and starting the session
  // without Field leaves the navigation mesh out.
  Restart();
  StartSession({4, 0});  // a level without a navigation mesh
  Character& king = Attacker("WolfKing", {6, 4});
  king.FindAbility<AbilityAttack>()->Attack();
  auto* call = king.FindAttackAction<Characters::ActionWolfKingCall>();
  // The result is not checked here: if the time runs out, the assertion on the next line fails.
  RunUntil([&] { return !call->Helpers().empty(); }, 3);
  ASSERT_EQ(call->Helpers().size(), 1u);
  EXPECT_NEAR(call->Helpers()[0].Get().GetEntity().Position().x, 6, 0.05f);
  EXPECT_NEAR(call->Helpers()[0].Get().GetEntity().Position().y, 4, 0.05f);
}

// One second of breath and two of spray: nothing at 0.9 s, spray at 1.1 s and still at 2.9 s, gone
// at 3.2 s.
TEST_F(EnemyAttacks, TheSprayLastsTwoSecondsAndGoesWithAnInterruptedAttack) {
  Character& demon = Attacker("FlowerDemon", {2, 0});
  // Wakes the demon directly instead of by a hit. The wait after it lets the unfolding finish
  // before the attack.
  demon.GetComponent<Characters::FlowerDemon>()->Activate();
  RunSeconds(1.5);
  auto* spurt = demon.FindAttackAction<Characters::ActionSpurtAttack>();
  demon.FindAbility<AbilityAttack>()->Attack();
  RunSeconds(0.9);
  EXPECT_EQ(spurt->Poison(), nullptr) << "a breath first";
  RunSeconds(0.2);
  ASSERT_NE(spurt->Poison(), nullptr);
  RunSeconds(1.8);
  EXPECT_NE(spurt->Poison(), nullptr);
  RunSeconds(0.3);
  EXPECT_EQ(spurt->Poison(), nullptr) << "two seconds of spray";

  demon.FindAbility<AbilityAttack>()->Attack();
  RunSeconds(1.5);
  // Kept before the cancel, because Poison() answers null afterwards. No frame runs before the
  // pointer is read again.
  Engine::Entity* spray = spurt->Poison();
  ASSERT_NE(spray, nullptr);
  demon.FindAbility<AbilityAttack>()->CancelAttack();
  EXPECT_TRUE(spray->IsDestroyed());
  EXPECT_EQ(spurt->Poison(), nullptr);
}

// Three equal arrows meet the demon in three states: dormant, unfolding and awake. The first two
// cost it no health, and the third hurts.
TEST_F(EnemyAttacks, AFlowerDemonsFirstHitOnlyWakesItAndHitsWhileItUnfoldsAreSpent) {
  Character& demon = Attacker("FlowerDemon", {3, 0});
  auto& flower = *demon.GetComponent<Characters::FlowerDemon>();
  const float full = demon.CurrentHealth();
  // Starts three units left of the demon. At speed 20 the arrow needs about 0.15 s, so the waits
  // of 0.3 s after each shot cover its flight.
  const auto arrow = [&](glm::vec2 from) {
    Engine::Entity& entity = Catalogue().InstantiateNow("Assets/Arts/Characters/Prefabs/Bullets/Arrow.prefab",
                                                        Characters::BulletManager::CurrentNode());
    auto& bullet = *entity.GetComponent<Bullet>();
    bullet.Args().Speed = 20;
    bullet.Args().Range = 6;
    bullet.Initialize(Hero(), nullptr);
    // Set after Initialize, so these are the masks the arrow flies with. Bit 9 is the layer the
    // awake demon is on, as checked below.
    bullet.Args().AttackLayer = 1 << 9;
    bullet.Args().ImpassableLayer = 1 << 6;
    entity.SetPosition({from, 0});
    bullet.Shoot(0);
  };
  // Out of the line of flight and away from the demon.
  PutHero({-8, 8});
  arrow({0, 0.4f});
  RunSeconds(0.3);
  EXPECT_TRUE(flower.IsActivated());
  EXPECT_TRUE(flower.IsTransforming());
  EXPECT_FLOAT_EQ(demon.CurrentHealth(), full) << "the first hit only wakes it";
  arrow({0, 0.4f});
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(demon.CurrentHealth(), full) << "spent while it unfolds";
  // Lets the unfolding run out. The state and the layer are checked before the last arrow, which
  // depends on both.
  RunSeconds(1);
  EXPECT_FALSE(flower.IsTransforming());
  EXPECT_EQ(demon.GetEntity().Layer(), 9);
  arrow({0, 0.6f});
  RunSeconds(0.3);
  EXPECT_LT(demon.CurrentHealth(), full) << "awake, it is hurt";
}

// Both visitors are spawned clear of the flower and then moved onto it, so the contact begins at a
// known moment. The townsperson goes first: once the flower is awake, the test could no longer
// tell who woke it.
TEST_F(EnemyAttacks, AnEnemyWalkingIntoADormantFlowerWakesItATownspersonDoesNot) {
  Character& demon = Attacker("FlowerDemon", {3, 0});
  auto& flower = *demon.GetComponent<Characters::FlowerDemon>();
  PutHero({-8, 8});
  Character& npc = Spawn(kStrawTarget, {6, 0});
  // Changed before the teleport, so the character already counts as a townsperson when it touches
  // the flower.
  npc.type = Characters::CharacterTypes::Npc;
  npc.Controller()->Teleport({3, 0.2f, 0});
  RunSeconds(0.3);
  EXPECT_FALSE(flower.IsActivated());
  Character& bandit = Spawn(kBandit, {6, 0});
  // With its tree off, the bandit stays where the teleport puts it.
  bandit.EnableAI(false);
  bandit.Controller()->Teleport({3, 0.3f, 0});
  RunSeconds(0.3);
  EXPECT_TRUE(flower.IsActivated());
}

// The whirlwind hides the body by scaling it to 0 and shows the tornado in its place. Both must be
// put back when the attack ends, whether it runs its full time or is switched off half-way.
TEST_F(EnemyAttacks, TheHammerManThrowsAtItsAimAndThirtyDegreesEitherSide) {
  Character& hammer = Attacker("HammerMan", {0, -4});
  PutHero({0, 4});  // straight above: an aim of 90 degrees
  RunFrames(3);
  auto& tornado = *hammer.GetComponent<Characters::HammerTornado>();
  const auto task = tornado.Attack();
  EXPECT_EQ(tornado.Attack(), task) << "asked again while it runs, the same attack";
  RunFrames(1);
  EXPECT_TRUE(tornado.IsTornado());
  EXPECT_EQ(tornado.body.Get().LocalScale(), glm::vec3(0));
  EXPECT_TRUE(tornado.tornado.Get().ActiveSelf());
  std::vector<float> angles;
  const double began = World().Time().Time();
  while (World().Time().Time() - began < 3.1) {
    // Holds the hero in place each frame, so the aim stays at 90 degrees and the three throws at
    // 90 - 30, 90 and 90 + 30.
    PutHero({0, 4});
    RunFrames(1);
    // Rounded to whole degrees, which allows the exact comparison of the sorted list below. That
    // comparison also refuses a fourth throw.
    for (const Shot& s : NewShots(hammer)) angles.push_back(std::round(s.angle));
  }
  std::sort(angles.begin(), angles.end());
  EXPECT_EQ(angles, (std::vector<float>{60, 90, 120}));
  EXPECT_TRUE(task->IsDone());
  EXPECT_FALSE(tornado.IsTornado());
  EXPECT_EQ(tornado.body.Get().LocalScale(), glm::vec3(1));

  tornado.Attack();
  RunSeconds(0.5);
  // Switching the component off takes the place of a cancel, so it has to clean up inside the
  // call. The later CancelAttack answers false because no attack is running any more.
  tornado.SetEnabled(false);
  EXPECT_FALSE(tornado.IsTornado()) << "switched off in the whirlwind, it stands again";
  EXPECT_EQ(tornado.body.Get().LocalScale(), glm::vec3(1));
  EXPECT_FALSE(tornado.tornado.Get().ActiveSelf());
  EXPECT_FALSE(tornado.CancelAttack()) << "nothing left to cancel";
}

}  // namespace
}  // namespace CharacterTests
