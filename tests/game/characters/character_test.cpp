// The hero, a straw target and a bandit from their templates: base attributes by kind and difficulty, the
// two state machines, death, revival and the end of an enemy, frame by frame.
#include "game/characters/core/character.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "framework/services/resource_manager.h"
#include "framework/services/ui_manager.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/buffs/revive_invincible.h"
#include "game/views/damage_item.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {
namespace {

using Characters::Character;
using Characters::Conditions;
using Characters::MovementStates;
using Models::Enums::AttributeType;

/// Counts the frames in which its character lets it act.
class Counting final : public Characters::Ability {
 public:
  // Permitted() is added as 0 or 1, so the count stands still in the frames in which the character
  // may not act.
  void ProcessAbility() override { acted += Permitted(); }
  void ResetAbility() override { ++resets; }
  int acted = 0;
  int resets = 0;
};

using Characters_ = Arena;

// Walks one bandit through the difficulties in turn. The expected values start from the configured
// ones rather than from the previous step: difficulty 0 gives 120 * 0.8 = 96 health, and
// difficulty 1 then gives 120 again. Defence goes its own way, staying at 5 for difficulty 0 and
// reaching 17 for difficulty 3.
TEST_F(Characters_, AnEnemyLoadsItsConfigurationScaledByItsDifficulty) {
  struct Case {
    int difficulty;
    float maxHealth, attackPower, defense, moveSpeed;
  };
  // The bandit: 120 health, 12 attack, 5 defence, speed 2.2.
  const Case cases[] = {
      {0, 96, 9.6f, 5, 2.2f}, {1, 120, 12, 5, 2.2f}, {2, 212, 18, 10, 2.2f},
      {3, 338, 24, 17, 2.2f}, {9, 120, 12, 5, 2.2f},  // no such difficulty: the configured values
  };
  Character& bandit = Spawn(kBandit, {0, 0});
  ASSERT_EQ(Witnessed().attrsChanged.size(), 1u);
  EXPECT_EQ(bandit.Id(), kBanditId);
  EXPECT_EQ(bandit.EnemyType(), Models::Configs::EnemyType::Normal);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    // Wounds the bandit first, so that the later check for full health shows a healing and not
    // merely a bandit that was unhurt.
    bandit.DeductHealth(30, false, false);
    // Taken after the wound, so that the difference of one counts the change of difficulty alone.
    const std::size_t heard = Witnessed().attrsChanged.size();
    bandit.UpdateDifficulty(c.difficulty);
    EXPECT_FLOAT_EQ(bandit.Attributes().MaxHealth().Float(), c.maxHealth);
    EXPECT_FLOAT_EQ(bandit.Attributes().AttackPower().Float(), c.attackPower);
    EXPECT_FLOAT_EQ(bandit.Attributes().Defense().Float(), c.defense);
    EXPECT_FLOAT_EQ(bandit.Attributes().MoveSpeed().Float(), c.moveSpeed);
    EXPECT_EQ(bandit.CurrentHealth(), bandit.MaximumHealth()) << "healed to full";
    ASSERT_EQ(Witnessed().attrsChanged.size(), heard + 1) << "announced once";
    EXPECT_EQ(Witnessed().attrsChanged.back().Raw(), static_cast<Engine::Object*>(&bandit));
  }
}

TEST_F(Characters_, AnEnemyWithoutConfigurationKeepsEmptyAttributesAndSaysSo) {
  // Registered before the component is added, because the warning comes while the character loads
  // its configuration.
  ExpectLog(Engine::LogType::Warning, "Enemy config not found: 0, Ghost");
  Character& ghost = World().CreateEntity("Ghost").AddComponent<Character>();
  EXPECT_EQ(ghost.MaximumHealth(), 0);
  EXPECT_TRUE(Witnessed().attrsChanged.empty());
  EXPECT_EQ(ghost.FindAbility<Counting>(), nullptr);
  EXPECT_EQ(ghost.EnemyType(), Models::Configs::EnemyType::Normal);
}

// The hero goes from 300 to 180 and back to 300 on the equipment event. The bandit goes from 120
// to 70 and must stay there, which shows that the event does not heal whoever hears it.
TEST_F(Characters_, TheHeroTakesThePlayersBasicsAndIsHealedWhenItsEquipmentChanges) {
  Character& hero = Spawn(kHero, {0, 0});
  Character& bandit = Spawn(kBandit, {2, 0});
  EXPECT_EQ(hero.Id(), 0);
  EXPECT_EQ(hero.MaximumHealth(), 300);
  EXPECT_EQ(hero.Attributes().AttackPower().Float(), 30);
  hero.DeductHealth(120, false, false);
  bandit.DeductHealth(50, false, false);
  // Drops the announcements made by the two spawns. The final count of 2 is then one for the worn
  // equipment and one for the upgrade.
  Witnessed().attrsChanged.clear();
  Bus().Trigger(Engine::Ref<Engine::Object>(), Managers::Player::Events::WornEquipmentsChangedEventArgs{});
  EXPECT_EQ(hero.CurrentHealth(), 300);
  EXPECT_EQ(bandit.CurrentHealth(), 70) << "only the hero wears the player's equipment";
  Bus().Trigger(Engine::Ref<Engine::Object>(), Managers::Player::Events::EquipmentUpgradedEventArgs{});
  EXPECT_EQ(Witnessed().attrsChanged.size(), 2u);
}

// An enemy without revives dies inside DeductHealth: the announcement, the Dead condition and the
// reset of its abilities are all there before another frame runs. The entity itself lives until
// the frame ends, which gives observers time to read it.
TEST_F(Characters_, AKilledEnemyAnnouncesItsDeathOnceAndIsGoneAtTheEndOfTheFrame) {
  Character& bandit = Spawn(kBandit, {0, 0});
  Counting& ability = bandit.GetEntity().AddComponent<Counting>();
  RunFrames(2);
  // Holding this reference does not keep the entity alive. It turns false once the entity is
  // destroyed, so it can be tested after the character can no longer be touched.
  const Engine::Ref<Engine::Entity> body(&bandit.GetEntity());
  bandit.DeductHealth(10000, false, false);
  ASSERT_EQ(Witnessed().deaths.size(), 1u);
  EXPECT_TRUE(Witnessed().deaths[0].aliveWhenHeard) << "the observers run before the object goes";
  EXPECT_EQ(Witnessed().deaths[0].tag, "Enemy");
  EXPECT_EQ(bandit.CurrentCondition(), Conditions::Dead);
  EXPECT_EQ(ability.resets, 1);
  EXPECT_FALSE(bandit.Controller()->Selectable());
  EXPECT_TRUE(bandit.IsInvalid());
  // Another blow before the frame ends finds it dead already.
  bandit.Attributes().SetHealth(-5);
  EXPECT_EQ(Witnessed().deaths.size(), 1u);
  EXPECT_TRUE(body) << "destroyed at the end of the frame";
  RunFrames(1);
  EXPECT_FALSE(body);
}

// The revive is spent inside the blow that would have killed: no frame runs between DeductHealth
// and the checks for full health and a normal condition. A second deadly blow, after the
// protection has run out, finds no revive left and ends the enemy.
TEST_F(Characters_, AnEnemyWithOneReviveComesBackInvincibleForThreeSecondsAndActsAgain) {
  Character& bandit = Spawn(kBandit, {0, 0});
  Counting& ability = bandit.GetEntity().AddComponent<Counting>();
  // Adds the revive as a bonus on the attribute. Reviving uses it up, so the attribute reads 0
  // afterwards.
  bandit.Attributes().NumOfRevive().BonusMap.AddValue(1);
  RunFrames(2);
  // Kept for comparison, since the ability goes on counting from here after the revival.
  const int before = ability.acted;
  EXPECT_GT(before, 0);

  bandit.DeductHealth(10000, false, false);
  EXPECT_TRUE(Witnessed().deaths.empty());
  EXPECT_EQ(bandit.CurrentCondition(), Conditions::Normal);
  EXPECT_EQ(bandit.CurrentHealth(), bandit.MaximumHealth());
  EXPECT_EQ(bandit.Attributes().NumOfRevive().Int(), 0);
  EXPECT_TRUE(bandit.Controller()->Selectable());
  EXPECT_TRUE(bandit.AIEnabled()) << "a revived enemy fights on";
  ASSERT_NE(bandit.Buffs()->FindBuf<Characters::ReviveInvincible>(), nullptr);

  RunFrames(1);
  EXPECT_TRUE(bandit.Attributes().Invincible().IsValid());
  EXPECT_GT(ability.acted, before) << "acting again";
  // With the frame already run this stops just short of three seconds. The next 0.2 s crosses the
  // limit, after which both the attribute and the buff must be gone.
  RunSeconds(2.9);
  EXPECT_TRUE(bandit.Attributes().Invincible().IsValid());
  RunSeconds(0.2);
  EXPECT_FALSE(bandit.Attributes().Invincible().IsValid());
  EXPECT_EQ(bandit.Buffs()->FindBuf<Characters::ReviveInvincible>(), nullptr);

  const Engine::Ref<Engine::Entity> body(&bandit.GetEntity());
  bandit.DeductHealth(10000, false, false);
  EXPECT_EQ(Witnessed().deaths.size(), 1u);
  RunFrames(1);
  EXPECT_FALSE(body);
}

// Unlike an enemy, the hero is Dead at once but is announced later, when its death animation ends.
// The two waits place that moment between 0.8 s and 1.0 s after the blow.
TEST_F(Characters_, TheHeroPlaysItsDeathThenAnnouncesItAndStays) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(2);
  hero.DeductHealth(10000, false, false);
  EXPECT_EQ(hero.CurrentCondition(), Conditions::Dead);
  EXPECT_TRUE(Witnessed().deaths.empty()) << "the death animation plays first";
  EXPECT_EQ(hero.Model()->Skeleton()->Current(0).Name(), "main/0/die");
  RunSeconds(0.8);
  EXPECT_TRUE(Witnessed().deaths.empty());
  RunSeconds(0.2);
  ASSERT_EQ(Witnessed().deaths.size(), 1u);
  EXPECT_EQ(Witnessed().deaths[0].tag, "Player");
  // More frames after the announcement show that the hero is neither destroyed nor announced a
  // second time.
  RunFrames(2);
  EXPECT_FALSE(hero.IsDestroyed());
  EXPECT_EQ(Witnessed().deaths.size(), 1u);
}

// For the hero the revive takes effect at the end of the death animation, not inside the blow as
// for an enemy. The wait of 1.0 s covers that animation, and no death is announced.
TEST_F(Characters_, TheHeroWithAReviveRisesAfterItsDeathAnimation) {
  Character& hero = Spawn(kHero, {0, 0});
  hero.Attributes().NumOfRevive().BonusMap.AddValue(1);
  RunFrames(2);
  hero.DeductHealth(10000, false, false);
  RunSeconds(1.0);
  EXPECT_TRUE(Witnessed().deaths.empty());
  EXPECT_EQ(hero.CurrentCondition(), Conditions::Normal);
  EXPECT_EQ(hero.CurrentHealth(), 300);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Idle);
  EXPECT_EQ(hero.Model()->Skeleton()->Current(0).Name(), "main/0/idle") << "standing again";
}

// Idle and Walking each select a looping animation, while Attacking leaves the current one in
// place. The checks follow ChangeState without a frame between them, so the change of animation
// must be immediate.
TEST_F(Characters_, TheMovementStateChoosesTheLoopUnlessDead) {
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  Engine::SkeletonAnimation& skeleton = *bandit.Model()->Skeleton();
  bandit.MovementState()->ChangeState(MovementStates::Walking);
  EXPECT_EQ(skeleton.Current(0).Name(), "main/0/walk");
  EXPECT_TRUE(skeleton.Current(0).Loop());
  bandit.MovementState()->ChangeState(MovementStates::Attacking);
  EXPECT_EQ(skeleton.Current(0).Name(), "main/0/walk") << "the attack plays its own animation";
  bandit.MovementState()->ChangeState(MovementStates::Idle);
  EXPECT_EQ(skeleton.Current(0).Name(), "main/0/idle");
  // Imprisoned makes a character invalid without killing it, and going back to Normal lifts that
  // again.
  bandit.ConditionState()->ChangeState(Conditions::Imprisoned);
  EXPECT_TRUE(bandit.IsInvalid());
  bandit.ConditionState()->ChangeState(Conditions::Normal);
  EXPECT_FALSE(bandit.IsInvalid());
}

// Position() is the point to aim at, not the spawn point: spawned at (1, 2), the target answers
// (1, 2.42), which is 0.42 above its feet.
TEST_F(Characters_, ACharacterIsAimedAtItsHeart) {
  Character& target = Spawn(kStrawTarget, {1, 2});
  EXPECT_EQ(target.Id(), kStrawTargetId);
  EXPECT_EQ(target.MaximumHealth(), 60);
  const glm::vec3 heart = target.Position();
  EXPECT_FLOAT_EQ(heart.x, 1);
  EXPECT_FLOAT_EQ(heart.y, 2.42f);
  EXPECT_EQ(target.Obj().Raw(), &target.GetEntity());
  EXPECT_EQ(target.RatioText(), "60/60");
  target.DeductHealth(10000, false, false);
  RunFrames(1);
  EXPECT_EQ(Witnessed().deaths.size(), 1u);
}

}  // namespace
}  // namespace CharacterTests

namespace CharacterTests {
namespace {

// An arena with the user interface assembled and the GUI prefab in its world, so that a heal can
// put up its number.
class Healing : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    WorldSystems systems;
    systems.ui = true;
    Assemble(std::move(systems));
    Catalogue().InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab");
  }
  /// The numbers that float over the world now.
  std::vector<const Components::DamageItem*> Numbers() {
    // Searches below the roots of the active scene, since the numbers may hang anywhere in the
    // tree.
    std::vector<const Components::DamageItem*> shown;
    for (Engine::Entity* root : World().ActiveScene().Roots()) {
      for (auto* item : root->GetComponentsInChildren<Components::DamageItem>()) shown.push_back(item);
    }
    return shown;
  }
};

// The return value is the health gained, the number shown is the amount asked for. At 290 of 300,
// a heal of 25.7 gains 10 and shows 25. With the flag true the amount is a share of maximum
// health: 0.1 * 300 shows 30 and gains 0.
TEST_F(Healing, AHealShowsTheAskedAmountCutToAWholeNumberEvenWhenLittleFits) {
  Character& hero = Spawn(kHero, {0, 0});
  hero.DeductHealth(10, false, false);
  EXPECT_FLOAT_EQ(hero.RestoreHealth(25.7f, false), 10);
  EXPECT_FLOAT_EQ(hero.RestoreHealth(0.1f, true), 0) << "already full: nothing gained";
  std::vector<float> values;
  for (const auto* item : Numbers()) {
    EXPECT_TRUE(item->IsRecover());
    values.push_back(item->Value());
  }
  // Sorted because the order in which the scene yields the numbers is not part of the rule.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<float>{25, 30}));
}

}  // namespace
}  // namespace CharacterTests

namespace CharacterTests {
namespace {

// An arena with the interface and its managers but without the game over dialog, so that a request
// for the dialog can be seen as a failed load in the log.
class Ending : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    WorldSystems systems;
    systems.ui = true;
    Assemble(std::move(systems));
    World().CreateEntity("Resource").AddComponent<Zorvek::Runtime::Managers::ResourceManager>();
    ui = &World().CreateEntity("UI").AddComponent<Zorvek::Runtime::Managers::UIManager>();
  }
  Zorvek::Runtime::Managers::UIManager* ui = nullptr;
};

// The townsman dies first, while no error is expected yet. The expectation is set just before the
// hero's death, so the request for the dialog is tied to that death.
TEST_F(Ending, OnlyTheHerosDeathAsksForTheGameOverDialog) {
  Character& npc = World().CreateEntity("Townsman").AddComponent<Character>();
  npc.type = Character::Types::Npc;
  RunFrames(1);
  npc.DeductHealth(5, false, false);
  RunSeconds(1);
  EXPECT_EQ(Witnessed().deaths.size(), 1u);

  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  // The dialog itself comes with the screens; its address is asked for all the same.
  ExpectLog(Engine::LogType::Error, "GameOverDialog.prefab");
  hero.DeductHealth(10000, false, false);
  // Longer than the hero's death animation, which has to finish before the death is announced.
  RunSeconds(1.5);
  EXPECT_EQ(Witnessed().deaths.size(), 2u);
}

}  // namespace
}  // namespace CharacterTests
