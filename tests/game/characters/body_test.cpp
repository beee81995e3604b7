// The controller and the model of real characters: knock-back against a reference worked out by hand,
// walking at any frame rate, attacks fitted to the attack speed, the weapon turned to the aim in both
// facings, and the "Attack" event handed on.
#include "game/characters/body/controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/content/yaml_document.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/body/character_model.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {
namespace {

using Characters::Character;
using Characters::CharacterModel;
using Characters::Conditions;
using Characters::Controller;

/// Counts the physics steps of the world.
class Steps final : public Engine::Component {
 public:
  void OnPhysicsStep() override { ++count; }
  int count = 0;
};

/// Walks its character along a direction at its move speed, one move a physics step, as walking does.
class Walker final : public Engine::Component {
 public:
  // The target is counted from the body's present position, so each step adds one stride: at speed
  // 3.2 and a step of 0.02 s that is 0.064 units.
  void OnPhysicsStep() override {
    auto* character = GetComponent<Character>();
    auto* body = character->Controller()->Rigidbody();
    const float step = GetWorld().Time().DeltaTime();
    character->Controller()->MovePosition(body->Position() +
                                          direction * character->Attributes().MoveSpeed().Float() * step);
  }
  glm::vec2 direction{1, 0};
};

/// A rig with a one-second swing that strikes half-way, and the two bones the model turns and shoots from.
std::shared_ptr<const Engine::SkeletonData> SwingRig() {
  static const char* const text = R"(atlas: Assets/Test
bones:
  - {name: root}
  - {name: WeaponNode, parent: root, y: 0.5}
  - {name: Weapon_03, parent: WeaponNode, x: 1}
slots:
  - {name: Body, bone: root, attachment: Body}
skins:
  default:
    Body: {Body: {sprite: Square}}
events: [Attack, Step]
animations:
  main/0/idle: {duration: 1}
  swing:
    duration: 1
    events:
      - {time: 0.2, name: Step}
      - {time: 0.5, name: Attack}
)";
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(text, "Assets/Test/Swing.skeleton.yaml", errors);
  // The sprite lookup hands back a blank sprite for whatever name is asked, so the rig can be read
  // without its atlas. Problems found while reading become test failures, with their messages.
  auto rig = Engine::SkeletonData::Read(
      *document, "Assets/Test/Swing.skeleton", errors,
      [](std::string_view, void*) { return std::make_shared<const Engine::Sprite>(); }, nullptr);
  for (const auto& message : errors.Messages()) ADD_FAILURE() << message;
  return rig;
}

class Bodies : public Arena {
 protected:
  Steps& CountSteps() { return World().CreateEntity("Steps").AddComponent<Steps>(); }
  // Counts physics steps instead of frames, because a frame may hold none, one or several. The
  // comparison is "at least", so the wait also ends if the count moves past the target between two
  // checks. The 60 only limits the wait.
  void RunSteps(Steps& steps, int count) {
    const int until = steps.count + count;
    RunUntil([&] { return steps.count >= until; }, 60);
  }
};

// Runs the real controller and a small hand-written integration side by side and compares the
// distance travelled at four points, so an error in the push, its decay or the damping shows up at
// the step where it grows.
TEST_F(Bodies, AKnockBackDecaysToTheDisplacementWorkedOutByHand) {
  Character& hero = Spawn(kHero, {0, 0});
  Steps& steps = CountSteps();
  RunFrames(2);
  Engine::RigidBody& body = *hero.Controller()->Rigidbody();
  const glm::vec2 start = body.Position();
  hero.Controller()->Impact({2, 0, 0}, 0.05f);  // normalised: 0.05 × 230 = 11.5 along +x
  EXPECT_FLOAT_EQ(hero.Controller()->PendingImpact().x, 11.5f);

  // The same steps by hand: the force acts while the push is above 0.2 and loses 5 × 0.02 of itself a
  // step; the body of mass 1 and damping 10 takes it as Box2D integrates (velocity, damping, position).
  const float h = 0.02f, damping = 10, mass = 1;
  float impact = 11.5f, velocity = 0, x = 0;
  std::vector<float> expected;
  for (int i = 0; i < 60; ++i) {
    // The force is taken before the decay of the same step. The first step thus pushes with the
    // full 11.5 and leaves 10.35; by the 40th step the push has sunk below 0.2 and no longer acts,
    // so 60 steps also cover the coasting after it.
    const float force = impact > 0.2f ? impact : 0;
    impact = impact + (0 - impact) * std::clamp(h * 5, 0.0f, 1.0f);
    // Velocity is updated first and the position then uses the new value. In the first step that
    // gives 0.02 × 11.5 / 1.2, about 0.192, and a move of about 0.0038; swapping the two lines
    // would give no move at all in that step.
    velocity = (velocity + h * (force / mass)) * (1.0f / (1.0f + h * damping));
    x += h * velocity;
    expected.push_back(x);
  }
  // Step through and compare at several points on the way.
  int done = 0;
  // The points count from the start, so only the difference to the last one is run. The list
  // begins with the state after one step, hence the index at - 1.
  for (int at : {1, 10, 30, 60}) {
    RunSteps(steps, at - done);
    done = at;
    SCOPED_TRACE(at);
    EXPECT_NEAR(body.Position().x - start.x, expected[at - 1], 1e-4f);
    EXPECT_NEAR(body.Position().y - start.y, 0, 1e-5f);
  }
  EXPECT_LT(glm::length(hero.Controller()->PendingImpact()), 0.05f);
}

TEST_F(Bodies, APushIsHeldWhileImprisonedAndActsWhenFreeAgain) {
  Character& hero = Spawn(kHero, {0, 0});
  Steps& steps = CountSteps();
  RunFrames(2);
  Controller& controller = *hero.Controller();
  const glm::vec2 start = controller.Rigidbody()->Position();
  controller.Impact({0, 1, 0}, 0.03f);
  controller.Impact({0, 1, 0}, 0.02f);  // two pushes before a step add up
  // The strengths 0.03 and 0.02 add up to 0.05, which the factor of 230 turns into the same 11.5
  // as a single push.
  EXPECT_FLOAT_EQ(controller.PendingImpact().y, 11.5f);
  hero.ConditionState()->ChangeState(Conditions::Imprisoned);
  RunSteps(steps, 20);
  EXPECT_FLOAT_EQ(controller.PendingImpact().y, 11.5f) << "neither acts nor decays";
  // Compared exactly, without a margin: the held push must not move the body by the smallest
  // amount in 20 steps.
  EXPECT_EQ(controller.Rigidbody()->Position(), start);
  hero.ConditionState()->ChangeState(Conditions::Normal);
  RunSteps(steps, 20);
  EXPECT_GT(controller.Rigidbody()->Position().y - start.y, 0.1f);
  EXPECT_LT(controller.PendingImpact().y, 11.5f);
}

TEST_F(Bodies, APushTooWeakToActStillDecaysAndNoDirectionAddsNothing) {
  Character& hero = Spawn(kHero, {0, 0});
  Steps& steps = CountSteps();
  RunFrames(2);
  Controller& controller = *hero.Controller();
  // Zero, nearly zero, NaN and infinite input must all leave the push at zero. The second call
  // matters because normalising a tiny vector would otherwise turn it into a full push of strength
  // 5.
  controller.Impact({0, 0, 0}, 5);
  controller.Impact({0.000001f, 0, 0}, 5);
  controller.Impact({1, 0, 0}, std::nanf(""));
  controller.Impact({std::nanf(""), 0, 0}, 5);
  controller.Impact({1, 0, 0}, std::numeric_limits<float>::infinity());
  EXPECT_EQ(controller.PendingImpact(), glm::vec3(0.0f));
  // A NaN target must be ignored as well. If it reached the body, the comparison of positions
  // below would fail, since NaN is not equal even to itself.
  controller.MovePosition({std::nanf(""), 0});
  const glm::vec2 start = controller.Rigidbody()->Position();
  // Dividing by 230 makes the push exactly the threshold of 0.2, which is not above it, so no
  // force acts. It still loses a tenth a step: after five steps 0.2 × 0.59049, about 0.118, is
  // left.
  controller.Impact({-1, 0, 0}, 0.2f / 230);
  RunSteps(steps, 5);
  EXPECT_EQ(controller.Rigidbody()->Position(), start);
  EXPECT_NEAR(controller.PendingImpact().x, -0.2f * std::pow(0.9f, 5.0f), 1e-6f);
}

class Walking : public Bodies, public ::testing::WithParamInterface<int> {};

TEST_P(Walking, CoversTheSameDistanceAtAnyFrameRate) {
  // The parameter is the number of frames a second. With physics steps of 0.02 s, some frames at
  // 30 hold two steps and many at 144 hold none, so movement tied to frames instead of steps would
  // give different distances.
  RestartAt(1.0 / GetParam());
  Character& hero = Spawn(kHero, {0, 0});
  Steps& steps = CountSteps();
  RunFrames(1);
  const glm::vec2 start = hero.Controller()->Rigidbody()->Position();
  hero.GetEntity().AddComponent<Walker>();
  RunSteps(steps, 100);  // two seconds of game time
  const float walked = hero.Controller()->Rigidbody()->Position().x - start.x;
  EXPECT_NEAR(walked, 3.2f * 2, 1e-3f) << "MoveSpeed 3.2 for two seconds";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, Walking, ::testing::Values(30, 60, 144));

TEST_F(Bodies, WithoutFreeMovementWalkingStaysPutButATeleportMoves) {
  Character& target = Spawn(kStrawTarget, {0, 0});
  Steps& steps = CountSteps();
  RunFrames(1);
  ASSERT_FALSE(target.Controller()->freeMovement);
  target.Controller()->MovePosition({3, 0});
  RunSteps(steps, 3);
  EXPECT_NEAR(target.Controller()->Rigidbody()->Position().x, 0, 1e-5f);
  // The new position is read back with no step in between, so a teleport has to move the physics
  // body at once.
  target.Controller()->Teleport({-2, 1, 0});
  EXPECT_EQ(target.Controller()->Rigidbody()->Position(), glm::vec2(-2, 1));
}

TEST_F(Bodies, AnAttackIsFittedToItsDurationAndTheHerosAttackSpeed) {
  struct Case {
    const char* name;
    const char* prefab;
    float attackSpeed, wanted, scale;
  };
  // The expected scale is the swing's own 1 s divided by the wanted duration, times the attack
  // speed for a hero. A hero at speed 2 wanting 0.5 s gets 2 × 2 = 4, and a speed of 0.5 counts as
  // 1. A wanted duration of zero leaves the scale at 1 and ignores the attack speed too.
  const Case cases[] = {
      {"the hero at attack speed 2, a 1 s swing meant for 1 s", kHero, 2, 1, 2},
      {"the hero at attack speed 2, meant for 0.5 s", kHero, 2, 0.5f, 4},
      {"an enemy takes no attack speed", kBandit, 2, 0.5f, 2},
      {"a slow hero is never slower than the base", kHero, 0.5f, 0.5f, 2},
      {"no duration plays at its own speed", kHero, 2, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character& character = Spawn(c.prefab, {0, 0});
    // The test rig has only a default skin, so the character's own list of skins is emptied before
    // the rig is exchanged.
    character.Model()->Skeleton()->skins.clear();
    character.Model()->Skeleton()->SetSkeletonData(SwingRig());
    character.Attributes().AttackSpeed().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", c.attackSpeed);
    character.Model()->UpdateAnimDuration("swing", c.wanted);
    EXPECT_FLOAT_EQ(character.Model()->Skeleton()->TimeScale(), c.scale);
    character.GetEntity().Destroy();
  }
}

TEST_F(Bodies, TheHeroAtAttackSpeedTwoPlaysAOneSecondSwingInHalfASecond) {
  Character& hero = Spawn(kHero, {0, 0});
  CharacterModel& model = *hero.Model();
  model.Skeleton()->skins.clear();
  model.Skeleton()->SetSkeletonData(SwingRig());
  hero.Attributes().AttackSpeed().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 2);
  RunFrames(1);
  model.UpdateAnimDuration("swing", 1);
  int attacks = 0;
  std::vector<std::string> events;
  // Both callbacks hold references to locals of this test, so they must not be called after it
  // returns. The Attack event reaches both of them, while Step reaches only the general one.
  model.OnAttackAction = [&] { ++attacks; };
  model.OnEventAction = [&](std::string_view name) { events.emplace_back(name); };
  const double start = World().Time().Time();
  Engine::RoutineHandle swing = model.StartRoutine(model.WaitAnimation("swing"));
  RunUntil([&] { return !swing.IsRunning(); }, 2);
  // At scale 2 the one-second swing takes 0.5 s, and its events at 0.2 and 0.5 come after 0.1 and
  // 0.25 s. The margin is one and a half frames at 60 a second.
  EXPECT_NEAR(World().Time().Time() - start, 0.5, 1.5 / 60);
  EXPECT_EQ(attacks, 1) << "the volley is released once";
  EXPECT_EQ(events, (std::vector<std::string>{"Step", "Attack"}));
}

TEST_F(Bodies, TheMuzzleFollowsTheAimInBothFacings) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  CharacterModel& model = *hero.Model();
  Engine::SkeletonAnimation& skeleton = *model.Skeleton();
  for (bool facingLeft : {false, true}) {
    // The orientation ability turns the model half round about y to face left.
    model.GetEntity().SetLocalEulerAngles({0, facingLeft ? 180.0f : 0.0f, 0});
    ASSERT_EQ(model.FacingLeft(), facingLeft);
    model.UpdateWeaponAngle(30);
    // The same aim needs a different bone angle for each facing, since turning the model about y
    // mirrors it: an aim of 30 becomes -30 to the right and 210 to the left.
    EXPECT_FLOAT_EQ(skeleton.BoneRotation("WeaponNode"), facingLeft ? 210 : -30);
    for (float aim : {0.0f, 30.0f, 150.0f, 210.0f, 300.0f}) {
      SCOPED_TRACE(testing::Message() << "aim " << aim << (facingLeft ? " facing left" : " facing right"));
      model.UpdateWeaponAngle(aim);
      // The pose is worked out again after the bone has been turned; without it the world
      // positions read below could still belong to the previous aim.
      skeleton.Pose();
      const glm::vec3 from = skeleton.BoneWorldPosition("WeaponNode");
      const glm::vec3 to = model.GetBulletSpawn();
      const float muzzle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265f;
      // The remainder compares angles around the circle: for an aim of 210 the arctangent gives
      // -150, and the difference of -360 counts as zero.
      EXPECT_LT(std::abs(std::remainder(muzzle - aim, 360.0f)), 1.0f);
    }
    model.ResetWeaponAngle();
    EXPECT_EQ(skeleton.BoneRotation("WeaponNode"), 0);
  }
}

TEST_F(Bodies, TheAttackAnimationsEventIsForwardedOnce) {
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  CharacterModel& model = *bandit.Model();
  int attacks = 0, events = 0;
  model.OnAttackAction = [&] { ++attacks; };
  // The comparison adds one for Attack and zero for other names, so further events in the
  // animation do not disturb the count.
  model.OnEventAction = [&](std::string_view name) { events += name == "Attack"; };
  model.UpdateAnimation("main/0/attack", false);
  RunSeconds(1);
  EXPECT_EQ(attacks, 1);
  EXPECT_EQ(events, 1);
}

TEST_F(Bodies, TheWeaponSkinTheTintAndAnImpossibleState) {
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  CharacterModel& model = *bandit.Model();
  EXPECT_EQ(model.WeaponSkin(), "Weapon/Halberd");
  model.UpdateWeapon("");
  EXPECT_EQ(model.WeaponSkin(), "Weapon/0") << "the empty hand";
  model.UpdateWeapon("Weapon/Bow");
  EXPECT_EQ(model.WeaponSkin(), "Weapon/Bow");
  // Changing the weapon replaces one entry in the list of skins; the size shows that none was
  // added or lost on the way.
  EXPECT_EQ(model.Skeleton()->skins.size(), 5u) << "the other parts stay";
  model.UpdateColor(Engine::Color{1, 0, 0, 1});
  for (const auto& slot : model.Skeleton()->GetSkeleton().Slots())
    EXPECT_EQ(slot.baseColor, (Engine::Color{1, 0, 0, 1}));
  ExpectLog(Engine::LogType::Error, "That's impossible case, I can't believe it!");
  // The value 7 is cast on purpose to a state the model does not handle. The expected error is
  // announced before the call, so that the log finds it expected.
  model.UpdateMovementState(static_cast<Characters::MovementStates>(7));
}

}  // namespace
}  // namespace CharacterTests

namespace CharacterTests {
namespace {

TEST_F(Bodies, EveryWeaponSkinOfTheTablesIsOnTheHumanRig) {
  const auto rig = Catalogue().Get<Engine::SkeletonData>("Assets/Arts/Characters/Human.skeleton");
  int weapons = 0;
  for (const auto& proto : Configs().protoConfigs.itemProtoList) {
    // Items that are not equipment, or are worn on another part, are passed over, as only weapon
    // skins are looked up here.
    if (!proto.equipment || proto.equipment->part != Models::EquipmentParts::Weapon) continue;
    ++weapons;
    EXPECT_TRUE(rig->FindSkin(proto.equipment->skin)) << proto.id << " " << proto.equipment->skin;
  }
  // Without a lower bound, an empty item table would let the loop check nothing and the test still
  // pass.
  EXPECT_GE(weapons, 12);
}

TEST_F(Bodies, AWeaponTheRigLacksLeavesTheLookAsItIs) {
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  ExpectLog(Engine::LogType::Warning, "has no skin Weapon/Sword");
  bandit.Model()->UpdateWeapon("Weapon/Sword");
  // The old skin is still reported, so the missing one is refused before the present weapon is
  // taken off.
  EXPECT_EQ(bandit.Model()->WeaponSkin(), "Weapon/Halberd");
}

}  // namespace
}  // namespace CharacterTests
