// Aiming and attacking on real characters: the nearest-target search with its ties and exclusions, an aim
// that hunts again or keeps its target, and the attack ability that starts one attack at a time and tells,
// when cut short, whether its volley had left.
#include "game/characters/abilities/ability_attack.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/characters/attacks/attack_action.h"
#include "game/characters/attacks/enemy/action_bandit_swing.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/combat/attack_helper.h"
#include "game/foundation/tools/co_task.h"
#include "game/views/hud/world_indicators.h"
#include "tests/game/characters/fight.h"

namespace CharacterTests {
namespace {

using Characters::AttackHelper;
using Characters::Character;
using Characters::Conditions;
using Characters::IAttackTarget;
using Characters::MovementStates;
using Models::Enums::AttributeType;
using Tools::Helpers::LayerHelper;

// A null target becomes a null entity, so a search that found nothing can be compared with an
// entity's address like any other result.
const Engine::Entity* ObjectOf(const IAttackTarget* target) { return target ? target->Obj().Raw() : nullptr; }

class Aiming : public Fight {
 protected:
  /// Straw targets stand still, on the enemies' layer; their hearts are 0.42 above their feet.
  Character& Straw(glm::vec2 feet) { return Spawn(kStrawTarget, feet); }
  // Searches that start at this height lie level with the targets' hearts, so a target's distance
  // is simply its horizontal offset: feet at x = 3 are exactly 3 away from x = 0.
  static constexpr float kHeart = 0.42f;
  // Searches the enemies' layer only; the excluded entities are passed over even when they are
  // nearest.
  IAttackTarget* Find(glm::vec2 from, float radius, std::initializer_list<const Engine::Entity*> excluded = {}) {
    return AttackHelper::FindTarget(World(), {from.x, from.y, 0}, radius, LayerHelper::LayerEnemies, excluded);
  }
};

// The two targets stand 2 and 3 away, both well inside the radius of 5, so only their state
// decides who is found. A trapped, frozen or unselectable target is skipped as if it were absent,
// and the search falls through to the next one.
TEST_F(Aiming, TheNearestValidTargetStrictlyInsideTheRadiusIsFound) {
  struct Case {
    const char* name;
    std::function<void(Character& near, Character& far)> change;
    bool nearFound;
    bool farFound;
  };
  // Each row changes one or both targets and says which of them the search must then return; two
  // false values mean that neither may come back.
  const std::vector<Case> cases = {
      {"the nearer one", [](Character&, Character&) {}, true, false},
      {"the nearer one trapped",
       [](Character& n, Character&) { n.ConditionState()->ChangeState(Conditions::Imprisoned); }, false, true},
      {"the nearer one frozen", [](Character& n, Character&) { n.ConditionState()->ChangeState(Conditions::Frozen); },
       false, true},
      {"the nearer one not selectable", [](Character& n, Character&) { n.Controller()->SetSelectable(false); }, false,
       true},
      {"both trapped",
       [](Character& n, Character& f) {
         n.ConditionState()->ChangeState(Conditions::Imprisoned);
         f.ConditionState()->ChangeState(Conditions::Imprisoned);
       },
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own world, so a condition set by one row cannot carry over into the next.
    Restart();
    Character& nearer = Straw({2, 0});
    Character& farther = Straw({-3, 0});
    RunFrames(1);
    c.change(nearer, farther);
    const IAttackTarget* found = Find({0, kHeart}, 5);
    EXPECT_EQ(ObjectOf(found) == &nearer.GetEntity(), c.nearFound);
    EXPECT_EQ(ObjectOf(found) == &farther.GetEntity(), c.farFound);
  }
}

// Both targets are exactly 3 away, so distance cannot choose between them and the order of the
// physics overlap does. The test runs the same query itself to learn that order rather than assume
// that east or west comes first.
TEST_F(Aiming, TiesGoToTheFirstFoundAndExclusionsAndTheRadiusLimitHold) {
  Character& east = Straw({3, 0});
  Character& west = Straw({-3, 0});
  RunFrames(1);
  // The array has the helper's own capacity, so this query is limited to the same number of
  // colliders.
  std::array<Engine::Collider*, AttackHelper::kColliderArraySize> overlap{};
  const int count = World().GetSystem<Engine::Physics>()->OverlapCircle(
      {0, kHeart}, 5, static_cast<Engine::LayerMask>(LayerHelper::LayerEnemies), overlap);
  ASSERT_GE(count, 2) << "each target's feet and body";
  const Engine::Entity* first = overlap[0]->GetEntity().GetComponentInParent<Character>()->Obj().Raw();
  // The second target is worked out as the other of the two and not read from overlap[1], because
  // a character has more than one collider and the next entry may belong to the first one again.
  const Engine::Entity* second = first == &east.GetEntity() ? &west.GetEntity() : &east.GetEntity();
  EXPECT_EQ(ObjectOf(Find({0, kHeart}, 5)), first) << "equally near: the first of the overlap";
  EXPECT_EQ(ObjectOf(Find({0, kHeart}, 5, {first})), second);
  EXPECT_EQ(ObjectOf(Find({0, kHeart}, 5, {first, second})), nullptr);
  // The hearts are 3 away and the radius is 3: the comparison is strict, so an equal distance
  // finds nothing.
  EXPECT_EQ(Find({0, kHeart}, 3), nullptr) << "exactly at the radius is outside";
  EXPECT_EQ(Find({0, kHeart}, 2.9f), nullptr);
}

// The nearer target stands to the left at 180 degrees and the farther one to the right at 0, so
// the angle alone shows which of them the aim follows.
TEST_F(Aiming, AnAimThatDoesNotHuntKeepsItsTargetAndOneThatHuntsMovesOn) {
  Character& hero = Hero({0, 0});
  Character& nearer = Straw({-2, 0});
  Character& farther = Straw({4, 0});
  auto& aim = AimOf(hero);
  // Switched off before the first frame: the aim still takes a first target, but does not look for
  // a better one while it has that.
  aim.dynamicHunting = false;
  AutoAttackOf(hero).SetEnabled(false);
  RunFrames(2);
  ASSERT_EQ(ObjectOf(aim.Target()), &nearer.GetEntity());
  EXPECT_NEAR(aim.Angle(), 180, 1e-3f) << "from the heart to the target's heart";
  // The argument lets the search reach inactive children too, since the marker is inactive
  // whenever there is no target.
  auto* marker = hero.GetEntity().GetComponentInChildren<Components::AttackIndicator>(true);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->GetEntity().ActiveSelf()) << "the aim marker shows with a target";
  EXPECT_NEAR(marker->indicator->EulerAngles().z, 180, 1e-3f);
  // A trapped target is one the search would refuse, so keeping it proves that the aim did not
  // search again.
  nearer.ConditionState()->ChangeState(Conditions::Imprisoned);
  RunFrames(2);
  EXPECT_EQ(ObjectOf(aim.Target()), &nearer.GetEntity()) << "kept, though no longer valid";
  aim.dynamicHunting = true;
  RunFrames(1);
  EXPECT_EQ(ObjectOf(aim.Target()), &farther.GetEntity());
  EXPECT_NEAR(aim.Angle(), 0, 1e-3f);
  // The nearer target is still trapped, so once the farther one is destroyed no valid target
  // remains and the aim must let go instead of holding a dead one.
  farther.GetEntity().Destroy();
  RunFrames(2);
  EXPECT_EQ(aim.Target(), nullptr);
  EXPECT_FALSE(aim.HasLiveTarget());
  EXPECT_FALSE(marker->GetEntity().ActiveSelf()) << "and goes with it";
}

// Gives each test a hero at the origin with a post 3 to its right, level with its heart, so that
// an arrow shot straight ahead meets it.
class Attacking : public Fight {
 protected:
  void SetUp() override {
    Fight::SetUp();
    hero = &Hero({0, 0});
    // The test starts the attacks itself.
    AutoAttackOf(*hero).SetEnabled(false);
    AddPost("Target", {3, 0.42f});
    RunFrames(1);
  }
  Character* hero = nullptr;
};

// Attack() returns null when the condition forbids attacking. While an attack runs, a further call
// hands back the same task, so a caller can ask repeatedly without starting a second attack.
TEST_F(Attacking, AnAttackRunsOnceAtATimeInTheConditionsThatAllowIt) {
  struct Case {
    Conditions condition;
    bool starts;
  };
  for (const Case& c : {Case{Conditions::Normal, true}, Case{Conditions::Imprisoned, true},
                        Case{Conditions::Frozen, false}, Case{Conditions::Dead, false}}) {
    SCOPED_TRACE(Engine::EnumName(c.condition));
    hero->ConditionState()->ChangeState(c.condition);
    auto task = AttackOf(*hero).Attack();
    EXPECT_EQ(task != nullptr, c.starts);
    // A refused attack leaves nothing to wait for. The condition stays as it is, and the next row
    // overwrites it.
    if (!task) continue;
    EXPECT_EQ(hero->CurrentMovement(), MovementStates::Attacking);
    EXPECT_EQ(AttackOf(*hero).Attack(), task) << "the running attack, not a second one";
    RunSeconds(1);
    EXPECT_TRUE(task->IsDone());
    EXPECT_EQ(hero->CurrentMovement(), MovementStates::Idle);
    hero->ConditionState()->ChangeState(Conditions::Normal);
  }
}

// CancelAttack() returns true only if it cut a running attack before its volley left; with nothing
// running, after the volley, or when called again it returns false. The auto-attack tests show the
// use of this: an attack cut before its arrow costs no cooldown.
TEST_F(Attacking, CancellingTellsWhetherTheVolleyHadLeft) {
  auto& attack = AttackOf(*hero);
  EXPECT_FALSE(attack.CancelAttack()) << "nothing runs";
  EXPECT_EQ(hero->CurrentMovement(), MovementStates::Idle);

  attack.Attack();
  RunFrames(3);
  // The hero uses the same action for both attacks, so this pointer also tells when the second
  // volley has left.
  Characters::AttackAction* action = attack.PreviousAction();
  ASSERT_FALSE(action->IsAttackLaunched());
  EXPECT_TRUE(attack.CancelAttack()) << "before the volley";
  EXPECT_EQ(hero->CurrentMovement(), MovementStates::Idle);
  // A full second is long enough for the volley to have left and hit the post, had the cancelled
  // attack gone on.
  RunSeconds(1);
  EXPECT_TRUE(hits.empty());

  attack.Attack();
  ASSERT_TRUE(RunUntil([&] { return action->IsAttackLaunched(); }, 1));
  EXPECT_FALSE(attack.CancelAttack()) << "after the volley";
  EXPECT_FALSE(attack.CancelAttack()) << "and once only";
  RunSeconds(1);
  EXPECT_EQ(hits.size(), 1u) << "the loosed arrow flies on";
}

// A walking or dashing character that cancels its attack goes on walking or dashing.
TEST_F(Attacking, CancellingLeavesAnyStateButAttackingAsItIs) {
  for (MovementStates now : {MovementStates::Walking, MovementStates::Dashing, MovementStates::Attacking}) {
    SCOPED_TRACE(Engine::EnumName(now));
    AttackOf(*hero).Attack();
    // The state is changed behind the running attack's back, so the cancel finds an attack to stop
    // while the character is already doing something else. No frame runs in between, so the volley
    // cannot have left and the cancel returns true.
    hero->MovementState()->ChangeState(now);
    EXPECT_TRUE(AttackOf(*hero).CancelAttack());
    // Only Attacking is turned into Idle; Walking and Dashing must survive the cancel.
    EXPECT_EQ(hero->CurrentMovement(), now == MovementStates::Attacking ? MovementStates::Idle : now);
    hero->MovementState()->ChangeState(MovementStates::Idle);
  }
}

TEST_F(Attacking, AnEnemySwingsItsFirstActionAndItsStrikeHurtsTheHero) {
  Character& bandit = Spawn(kBandit, {1.2f, 0});
  // Without critical hits and dodges the strike's result does not depend on chance, so the hero is
  // sure to lose health.
  SetAttribute(bandit, AttributeType::CriticalRate, 0);
  SetAttribute(*hero, AttributeType::Agility, 0);
  RunFrames(2);
  ASSERT_EQ(ObjectOf(AimOf(bandit).Target()), &hero->GetEntity());
  auto task = AttackOf(bandit).Attack();
  ASSERT_NE(task, nullptr);
  EXPECT_NE(dynamic_cast<Characters::ActionBanditSwing*>(AttackOf(bandit).PreviousAction()), nullptr);
  EXPECT_EQ(Playing(bandit), "main/0/attack");
  // The strike lands some way into the swing, so the test first waits for the loss of health and
  // then for the task to end.
  ASSERT_TRUE(RunUntil([&] { return hero->CurrentHealth() < hero->MaximumHealth(); }, 2));
  EXPECT_TRUE(RunUntil([&] { return task->IsDone(); }, 2));
  EXPECT_EQ(bandit.CurrentMovement(), MovementStates::Idle);
}

}  // namespace
}  // namespace CharacterTests
