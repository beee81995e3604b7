// Attack actions of the real hero with its real attack animation: the blow at the animation's "Attack"
// event fires volleys by multi-shot, fans them with the three-way shot, adds the rear arrow, and only the
// centre of the first volley's fans deals full damage; the same at 30, 60 and 144 frames a second.
#include "game/characters/attacks/attack_action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "game/characters/body/character_model.h"
#include "game/views/hud/warning_line.h"
#include "tests/game/characters/range.h"

namespace CharacterTests {
namespace {

using Characters::AttackAction;
using Characters::Bullet;
using Characters::Character;
using Models::Enums::AttributeType;

/// One attack: the hero's attack animation to its end, its blow at the animation's event.
class Loose final : public AttackAction {
 public:
  std::vector<Phase> GetWholeActions() override {
    return {[this] { return WaitActionEnd("main/0/attack", 0.5f); }};
  }
};

/// An aimed attack: the warning line shows along the aim for a while, then goes.
class Aimed final : public AttackAction {
 public:
  std::vector<Phase> GetWholeActions() override {
    return {[this] { return Warn(); }};
  }

 private:
  Engine::Routine Warn() {
    ShowWarningLine();
    UpdateWarningLineAngle(0);
    UpdateWarningLineColor(Engine::Color{1, 0, 0, 0.5f});
    co_await Engine::WaitSeconds(0.3);
    HideWarningLine();
  }
};

/// A bullet as it left the bow.
struct Loosed {
  double time;
  float angle;
  bool child;
};

class Attacks : public Range {
 public:
  Loose& Arm(Character& hero) {
    Loose& action = hero.GetEntity().AddComponent<Loose>();
    action.attackLayer = Tools::Helpers::LayerHelper::LayerEnemies;
    action.sampleBullet = Engine::AssetRef<Engine::Template>(kArrow);
    return action;
  }
  /// Runs the frames, writing down each bullet in the frame it appears.
  void Watch(double seconds) {
    const double until = World().Time().Time() + seconds;
    while (World().Time().Time() < until) {
      RunFrames(1);
      for (Bullet* bullet : BulletsInFlight()) {
        if (!_seen.insert(bullet).second) continue;
        loosed.push_back({World().Time().Time(), bullet->Args().Angle, bullet->Args().IsChildBullet});
      }
    }
  }
  std::vector<float> HitsOn(const std::string& target) const {
    std::vector<float> out;
    for (const Hit& hit : hits) {
      if (hit.target == target) out.push_back(hit.damage);
    }
    return out;
  }

  std::vector<Loosed> loosed;

 private:
  std::set<const Bullet*> _seen;
};

TEST_F(Attacks, ThreeVolleysOfTheThreeWayShotAndTheRearArrow) {
  for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    SCOPED_TRACE(frame);
    RestartAt(frame);
    hits.clear();
    loosed.clear();
    Character& hero = Shooter();
    Loose& action = Arm(hero);
    SetAttribute(hero, AttributeType::MultiShot, 3);
    SetAttribute(hero, AttributeType::Quorvel, 1);
    SetAttribute(hero, AttributeType::RearArrow, 1);
    SetAttribute(hero, AttributeType::BulletSpeed, 12);
    SetAttribute(hero, AttributeType::BulletRange, 8);
    RunFrames(1);
    const glm::vec3 muzzle = hero.Model()->GetBulletSpawn();
    const auto post = [&](const char* name, float degrees) {
      const float r = glm::radians(degrees);
      AddPost(name, {muzzle.x + 6 * std::cos(r), muzzle.y + 6 * std::sin(r)}, 0.5f);
    };
    post("Up15", 15);
    post("Ahead", 0);
    post("Down15", -15);
    post("Behind", 180);
    hero.StartRoutine(action.WaitAttack());
    EXPECT_FALSE(action.IsAttackLaunched());
    Watch(1.5);
    EXPECT_TRUE(action.IsAttackLaunched());

    ASSERT_EQ(loosed.size(), 12u);
    const std::vector<float> fan = {15, 0, -15, 180};
    for (size_t i = 0; i < loosed.size(); ++i) {
      SCOPED_TRACE(i);
      const size_t volley = i / 4;
      EXPECT_NEAR(loosed[i].angle, fan[i % 4], 1e-4f);
      EXPECT_EQ(loosed[i].child, !(volley == 0 && (i % 4 == 1 || i % 4 == 3)));
      EXPECT_NEAR(loosed[i].time - loosed[volley * 4].time, 0, 1e-9) << "a volley leaves at once";
      if (volley > 0) EXPECT_NEAR(loosed[i].time - loosed[(volley - 1) * 4].time, 0.1, frame + 1e-6);
    }
    EXPECT_EQ(HitsOn("Ahead"), (std::vector<float>{10, 5, 5}));
    EXPECT_EQ(HitsOn("Behind"), (std::vector<float>{10, 5, 5}));
    EXPECT_EQ(HitsOn("Up15"), (std::vector<float>{5, 5, 5}));
    EXPECT_EQ(HitsOn("Down15"), (std::vector<float>{5, 5, 5}));
  }
}

TEST_F(Attacks, NoMultiShotIsOneVolleyAndAnotherBlowDuringItFiresNothing) {
  Character& hero = Shooter();
  Loose& action = Arm(hero);
  SetAttribute(hero, AttributeType::MultiShot, -2);
  SetAttribute(hero, AttributeType::BulletSpeed, 12);
  SetAttribute(hero, AttributeType::BulletRange, 8);
  RunFrames(1);
  hero.StartRoutine(action.WaitAttack());
  RunUntil([&] { return action.IsAttackLaunched(); }, 2);
  hero.Model()->OnAttackAction();  // a second blow within the wait after the only volley
  Watch(1);
  ASSERT_EQ(loosed.size(), 1u);
  EXPECT_FALSE(loosed[0].child);
  EXPECT_NEAR(loosed[0].angle, 0, 1e-6f);
}

// As the attack ability does: the attack runs while the hero is Attacking; to interrupt it, the ability
// stops the attack's routine, goes back to Idle (whose loop ends the attack animation) and cancels.
TEST_F(Attacks, CancellingStopsTheVolleysAndTellsWhetherTheBlowCame) {
  Character& hero = Shooter();
  Loose& action = Arm(hero);
  SetAttribute(hero, AttributeType::MultiShot, 3);
  SetAttribute(hero, AttributeType::BulletSpeed, 12);
  SetAttribute(hero, AttributeType::BulletRange, 8);
  RunFrames(1);
  const auto interrupt = [&](Engine::RoutineHandle& attack) {
    hero.StopRoutine(attack);
    hero.MovementState()->ChangeState(Characters::MovementStates::Idle);
    action.Cancel();
  };
  hero.MovementState()->ChangeState(Characters::MovementStates::Attacking);
  Engine::RoutineHandle attack = hero.StartRoutine(action.WaitAttack());
  RunFrames(2);
  interrupt(attack);
  EXPECT_FALSE(action.IsAttackLaunched()) << "stopped before its blow";
  Watch(1);
  EXPECT_TRUE(loosed.empty());

  hero.MovementState()->ChangeState(Characters::MovementStates::Attacking);
  attack = hero.StartRoutine(action.WaitAttack());
  RunUntil([&] { return action.IsAttackLaunched(); }, 2);
  interrupt(attack);
  EXPECT_TRUE(action.IsAttackLaunched());
  Watch(1);
  EXPECT_EQ(loosed.size(), 1u) << "the first volley only";
}

TEST_F(Attacks, TheWarningLineShowsAlongTheAimToTheFirstWallAndGoes) {
  Character& bandit = Spawn(kBandit, {0, 0});
  Aimed& action = bandit.GetEntity().AddComponent<Aimed>();
  SetAttribute(bandit, AttributeType::BulletRange, 10);
  RunFrames(1);
  const glm::vec3 muzzle = bandit.Model()->GetBulletSpawn();
  AddWall({muzzle.x + 4.1f, muzzle.y}, {0.2f, 3});
  auto* line = bandit.GetEntity().GetComponentInChildren<Components::WarningLine>(true);
  ASSERT_NE(line, nullptr);
  ASSERT_FALSE(line->GetEntity().ActiveSelf());
  bandit.StartRoutine(action.WaitAttack());
  RunFrames(2);
  EXPECT_TRUE(line->GetEntity().ActiveSelf());
  EXPECT_FLOAT_EQ(line->Length(), 10);
  const auto& drawn = *line->GetComponent<Engine::LineRenderer>();
  EXPECT_NEAR(drawn.endPosition.x, muzzle.x + 4, 1e-3f) << "cut short at the wall";
  EXPECT_NEAR(drawn.endPosition.y, muzzle.y, 1e-3f);
  EXPECT_FLOAT_EQ(line->GetColor().a, 0.5f);
  EXPECT_NE(drawn.startColor.a, 0.5f) << "set before the line's first frame: kept, not yet drawn";
  RunSeconds(0.4);
  EXPECT_FALSE(line->GetEntity().ActiveSelf());

  bandit.StartRoutine(action.WaitAttack());
  RunFrames(2);
  EXPECT_FLOAT_EQ(drawn.startColor.a, 0.5f) << "the next set is drawn";
  action.Cancel();
  EXPECT_FALSE(line->GetEntity().ActiveSelf()) << "a cancelled attack hides its line";
}

// A character without bullet speed: its arrows cannot fly, but its volleys end and it can strike again.
TEST_F(Attacks, WithoutBulletSpeedTheVolleysStillEndAndTheNextBlowFires) {
  Character& hero = Shooter();
  Loose& action = Arm(hero);
  SetAttribute(hero, AttributeType::MultiShot, 2);
  SetAttribute(hero, AttributeType::BulletSpeed, 0);
  SetAttribute(hero, AttributeType::BulletRange, 8);
  RunFrames(1);
  ASSERT_FLOAT_EQ(action.BulletSpeed(), 0);
  for (size_t attack = 1; attack <= 2; ++attack) {
    SCOPED_TRACE(attack);
    hero.StartRoutine(action.WaitAttack());
    RunUntil([&] { return action.IsAttackLaunched(); }, 2);
    Watch(1);
    EXPECT_FALSE(action.IsVolleying());
    EXPECT_EQ(loosed.size(), 2 * attack);
  }
}

TEST_F(Attacks, AnActionAimsAtThePlayerAndStopsAtObstaclesByDefault) {
  Loose action;
  EXPECT_EQ(action.AttackLayer(), Tools::Helpers::LayerHelper::LayerPlayer);
  EXPECT_EQ(action.ImpassableLayer(), Tools::Helpers::LayerHelper::LayerObstacles);
}

TEST_F(Attacks, WithoutABulletTemplateTheBlowFiresNothing) {
  Character& hero = Shooter();
  Loose& action = Arm(hero);
  action.sampleBullet = {};
  RunFrames(1);
  hero.StartRoutine(action.WaitAttack());
  Watch(1.5);
  EXPECT_TRUE(action.IsAttackLaunched());
  EXPECT_TRUE(loosed.empty());
}

}  // namespace
}  // namespace CharacterTests
