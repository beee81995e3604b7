// What a kill pays on the real frame loop: the hero's life steal, the enemy's orb and piles where it fell,
// nothing for a summoned enemy, a boss's healing on the ground and the rest in one chest.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/entity.h"
#include "game/characters/body/controller.h"
#include "game/progression/bonus/bonus_item_factory.h"
#include "game/views/items/bonus_item.h"
#include "game/views/items/boss_chest.h"
#include "game/views/items/exp_item.h"
#include "game/views/other_objects.h"
#include "game/views/rewards/get_item_dialog.h"
#include "tests/game/progression/rewards/rewards_fixture.h"

namespace RewardsTests {
namespace {

using Managers::Games::Bonus::BonusItemType;
using Models::Enums::AttributeType;

using EnemyRewards = Rewards;

TEST_F(EnemyRewards, NormalEnemiesDropAnOrbEachAndTheirPiles) {
  std::vector<int> exps;
  for (int i = 0; i < 6; ++i) {
    Characters::Character& bandit = SpawnEnemy({-5.0f + 2.0f * i, 4, 0});
    exps.push_back(bandit.Attributes().Exp().Int());
    Kill(bandit);
  }
  RunFrames(20);
  const auto orbs = Orbs();
  ASSERT_EQ(orbs.size(), 6u);
  for (auto* orb : orbs) EXPECT_EQ(orb->Exp(), exps.front());
  // Difficulty 0 pays 35 coins as 30 and 5 when the coins drop; every pile is one the generator can roll.
  const auto piles = Piles();
  EXPECT_FALSE(piles.empty());
  for (auto* pile : piles) {
    const auto& item = pile->Item();
    switch (item.Type) {
      case BonusItemType::Coins:
        EXPECT_TRUE(item.Amount == 30 || item.Amount == 5) << item.Amount;
        break;
      case BonusItemType::EquipForgingMat:
        EXPECT_EQ(item.Amount, 1);
        break;
      case BonusItemType::HpRegen:
        EXPECT_EQ(item.Amount, 1);
        break;
    }
  }
  EXPECT_TRUE(Chests().empty());
}

TEST_F(EnemyRewards, ASummonedEnemyGivesNothing) {
  Hero().Attributes().AddBonus(AttributeType::HealthSteal, 0.5f);
  Hero().DeductHealth(Hero().MaximumHealth() / 2, false, true);
  const float health = Hero().CurrentHealth();
  Characters::Character& minion = SpawnEnemy({2, 2, 0}, kBossId);
  minion.SetIsCalled(true);
  Kill(minion);
  RunFrames(20);
  EXPECT_TRUE(Orbs().empty());
  EXPECT_TRUE(Piles().empty());
  EXPECT_TRUE(Chests().empty());
  EXPECT_EQ(Hero().CurrentHealth(), health);
}

TEST_F(EnemyRewards, LifeStealHealsItsShareOfMaximumHealth) {
  Hero().Attributes().AddBonus(AttributeType::HealthSteal, 0.1f);
  Hero().DeductHealth(Hero().MaximumHealth() / 2, false, true);
  const float before = Hero().CurrentHealth();
  Kill(SpawnEnemy({2, 2, 0}));
  EXPECT_FLOAT_EQ(Hero().CurrentHealth(), before + 0.1f * Hero().MaximumHealth());

  // Without life steal a kill heals nothing.
  Hero().Attributes().Get(AttributeType::HealthSteal).RemoveAllBonuses();
  const float now = Hero().CurrentHealth();
  Kill(SpawnEnemy({3, 2, 0}));
  EXPECT_EQ(Hero().CurrentHealth(), now);
}

TEST_F(EnemyRewards, ABossLeavesItsHealingOnTheGroundAndTheRestInOneChestWhereItFell) {
  Engine::Ref<Characters::Character> boss(&SpawnEnemy({3, 4, 0}, kBossId));
  Kill(*boss);
  RunFrames(1);
  EXPECT_FALSE(boss) << "the boss's object is gone";
  ASSERT_TRUE(RunUntil([&] { return !Chests().empty(); }, 2));
  RunFrames(5);
  const auto chests = Chests();
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_EQ(glm::vec2(chests[0]->GetEntity().Position()), glm::vec2(3, 4));
  // Boss, difficulty 0: seven coin piles and eleven materials inside, one healing pile of 2 outside.
  std::multiset<BonusItemType> inside;
  for (const auto& pile : chests[0]->BonusDatas()) inside.insert(pile.Type);
  EXPECT_EQ(inside.count(BonusItemType::Coins), 7u);
  EXPECT_EQ(inside.count(BonusItemType::EquipForgingMat), 11u);
  EXPECT_EQ(inside.count(BonusItemType::HpRegen), 0u);
  const auto piles = Piles();
  ASSERT_EQ(piles.size(), 1u);
  EXPECT_EQ(piles[0]->Item().Type, BonusItemType::HpRegen);
  EXPECT_EQ(piles[0]->Item().Amount, 2);
  EXPECT_EQ(Orbs().size(), 1u);
}

TEST_F(EnemyRewards, TheBossChestShowsItsButtonToTheHeroAndOpensForTwentyEnergy) {
  Kill(SpawnEnemy({3, 4, 0}, kBossId));
  ASSERT_TRUE(RunUntil([&] { return !Chests().empty(); }, 2));
  Engine::Ref<Components::BossChest> chest(Chests()[0]);
  Engine::Entity& button = *chest->GetEntity().Find("ButtonCanvas/Btn");
  EXPECT_FALSE(button.ActiveSelf());
  Hero().Controller()->Teleport({3, 4.2f, 0});
  RunFrames(5);
  EXPECT_TRUE(button.ActiveSelf()) << "the hero stands at the chest";

  auto& ui = *Managers::GameEntry::UI();
  const int energy = Player().Energy();
  const int coins = Player().Coins();
  ASSERT_GE(energy, 20);
  // Declined: nothing is spent and the chest stays.
  chest->RequestOpen();
  ASSERT_TRUE(RunUntil([&] { return ui.FormCount() == 1; }, 2));
  RunFrames(2);
  Tap(360, 1155);
  EXPECT_EQ(ui.FormCount(), 0);
  EXPECT_EQ(Player().Energy(), energy);
  EXPECT_TRUE(chest);

  chest->RequestOpen();
  ASSERT_TRUE(RunUntil([&] { return ui.FormCount() == 1; }, 2));
  RunFrames(2);
  Tap(720, 1155);
  EXPECT_EQ(Player().Energy(), energy - 20);
  // Every pile in one reward dialog: 1030 coins and eleven materials.
  EXPECT_EQ(Player().Coins(), coins + 1030);
  ASSERT_TRUE(RunUntil([] { return RecordTests::OpenDialog() != nullptr; }, 2));
  EXPECT_FALSE(chest);
}

TEST_F(EnemyRewards, AnOrbStartsWhereTheEnemyDiedAfterItsObjectIsGone) {
  Engine::Ref<Characters::Character> bandit(&SpawnEnemy({-2, 5, 0}));
  Kill(*bandit);
  ASSERT_TRUE(RunUntil([&] { return !Orbs().empty(); }, 2));
  EXPECT_FALSE(bandit);
  EXPECT_EQ(glm::vec2(Orbs()[0]->GetEntity().Position()), glm::vec2(-2, 5));
}

TEST_F(EnemyRewards, NothingDropsOnceTheSceneIsGone) {
  Kill(SpawnEnemy({3, 4, 0}, kBossId));
  // The level goes before the drops had a frame to appear.
  Game().GetEntity().Destroy();
  if (Engine::Entity* node = Components::OtherObjects::Node()) node->Destroy();
  Level().Destroy();
  RunFrames(30);
  EXPECT_TRUE(Orbs().empty());
  EXPECT_TRUE(Piles().empty());
  EXPECT_TRUE(Chests().empty());
}

}  // namespace
}  // namespace RewardsTests
