// What a kill drops, by the enemy's kind and difficulty: the coin piles cut from the largest down, the
// forging materials, the healing pile, each with its chance, and the piles' coloured labels.
#include "game/progression/bonus/bonus_item_factory.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/foundation/game_configs_fixture.h"

namespace RewardsTests {
namespace {

using Managers::Games::Bonus::BonusData;
using Managers::Games::Bonus::BonusItemFactory;
using Managers::Games::Bonus::BonusItemType;
using Models::ItemGrade;
using Models::Configs::EnemyType;

constexpr int kCoinsProto = 1001;
constexpr int kPeachProto = 1006;

class DropGeneration : public GameTests::GameConfigs {
 protected:
  static std::vector<int> Amounts(const std::vector<BonusData>& piles, BonusItemType type) {
    std::vector<int> amounts;
    for (const BonusData& pile : piles) {
      if (pile.Type == type) amounts.push_back(pile.Amount);
    }
    return amounts;
  }
};

TEST_F(DropGeneration, TheRealDifficultyAddsByKind) {
  EXPECT_EQ(BonusItemFactory::GetRealDifficulty(EnemyType::Normal, 0), 1);
  EXPECT_EQ(BonusItemFactory::GetRealDifficulty(EnemyType::Elite, 1), 41);
  EXPECT_EQ(BonusItemFactory::GetRealDifficulty(EnemyType::Boss, 0), 200);
  EXPECT_EQ(BonusItemFactory::GetRealDifficulty(static_cast<EnemyType>(7), 5), 5);
}

// Each kind and difficulty, drawn many times on the fixed seed: the piles that do drop are always the same,
// and each kind of pile drops about as often as its chance says.
TEST_F(DropGeneration, PilesByKindAndDifficulty) {
  struct Case {
    EnemyType type;
    int difficulty;
    std::vector<int> coins;
    int materials;
    int health;
    float coinChance, materialChance, healthChance;
  };
  const std::vector<Case> cases = {
      {EnemyType::Normal, 0, {30, 5}, 1, 1, 0.65f, 0.1f, 0.02f},
      // 125 coins: one pile of 120; the 5 left over are not dropped.
      {EnemyType::Normal, 18, {120}, 1, 1, 0.65f, 0.1f, 0.02f},
      {EnemyType::Elite, 1, {120, 30, 30, 30, 25}, 3, 1, 1, 1, 0.7f},
      // 1030 coins: 580, three of 120 and three of 30 with nothing over.
      {EnemyType::Boss, 0, {580, 120, 120, 120, 30, 30, 30}, 11, 2, 1, 1, 1},
  };
  constexpr int kDraws = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Engine::EnumName(c.type) << " " << c.difficulty);
    int withCoins = 0, withMaterials = 0, withHealth = 0;
    for (int i = 0; i < kDraws; ++i) {
      const std::vector<BonusData> piles = BonusItemFactory::Gen(c.type, c.difficulty);
      const auto coins = Amounts(piles, BonusItemType::Coins);
      const auto materials = Amounts(piles, BonusItemType::EquipForgingMat);
      const auto health = Amounts(piles, BonusItemType::HpRegen);
      if (!coins.empty()) {
        ++withCoins;
        ASSERT_EQ(coins, c.coins);
      }
      if (!materials.empty()) {
        ++withMaterials;
        ASSERT_EQ(materials, std::vector<int>(static_cast<std::size_t>(c.materials), 1));
      }
      if (!health.empty()) {
        ++withHealth;
        ASSERT_EQ(health, std::vector<int>{c.health});
      }
      // Coins first, then materials, then the healing.
      for (std::size_t p = 1; p < piles.size(); ++p) ASSERT_LE(piles[p - 1].Type, piles[p].Type);
    }
    EXPECT_NEAR(withCoins / static_cast<float>(kDraws), c.coinChance, 0.035f);
    EXPECT_NEAR(withMaterials / static_cast<float>(kDraws), c.materialChance, 0.035f);
    EXPECT_NEAR(withHealth / static_cast<float>(kDraws), c.healthChance, 0.035f);
  }
}

TEST_F(DropGeneration, PilesNameTheirPrototypesAndIcons) {
  const auto piles = BonusItemFactory::Gen(EnemyType::Boss, 0);
  ASSERT_FALSE(piles.empty());
  const auto& system = Configs().systemBasicConfig;
  std::map<int, int> materialPicks;
  for (const BonusData& pile : piles) {
    switch (pile.Type) {
      case BonusItemType::Coins:
        EXPECT_EQ(pile.ItemProtoId, kCoinsProto);
        EXPECT_EQ(pile.Icon, pile.Amount == 580   ? system.bigCoinIcon
                             : pile.Amount == 120 ? system.middleCoinIcon
                                                  : system.smallCoinIcon);
        EXPECT_EQ(pile.Text, "[<color=#FFFFFF>铜钱</color>] x " + std::to_string(pile.Amount));
        break;
      case BonusItemType::EquipForgingMat: {
        const auto* proto = Configs().protoConfigs.Get(pile.ItemProtoId);
        ASSERT_NE(proto, nullptr);
        EXPECT_EQ(proto->type, Models::ItemType::MaterialForging);
        EXPECT_EQ(pile.Icon, proto->icon);
        EXPECT_EQ(pile.Text, "[<color=#65AB27>" + proto->name + "</color>] x 1");
        ++materialPicks[pile.ItemProtoId];
        break;
      }
      case BonusItemType::HpRegen:
        EXPECT_EQ(pile.ItemProtoId, kPeachProto);
        EXPECT_EQ(pile.Text, "[<color=#FFFFFF>寿桃</color>] x 2");
        break;
    }
  }
  // Eleven picks among four materials: more than one kind comes up.
  EXPECT_GT(materialPicks.size(), 1u);
}

TEST_F(DropGeneration, AMapChestsHealingPileAndTheLogLine) {
  const BonusData pile = BonusItemFactory::GenHpRegenBonusItem(2);
  EXPECT_EQ(pile.Type, BonusItemType::HpRegen);
  EXPECT_EQ(pile.ItemProtoId, kPeachProto);
  EXPECT_EQ(pile.Amount, 2);
  EXPECT_NE(pile.Icon, nullptr);

  // The log names the difficulty as given, not the real one.
  BonusItemFactory::Gen(EnemyType::Elite, 1);
  bool logged = false;
  for (const auto& line : Logs().Lines()) {
    logged =
        logged || line.text.starts_with("怪物类型：Elite，难度：1，奖励道具数量：[<color=#FFFFFF>铜钱</color>] x 120,");
  }
  EXPECT_TRUE(logged);
}

TEST_F(DropGeneration, LabelsTakeTheGradesColour) {
  const std::vector<std::pair<ItemGrade, std::string>> cases = {
      {ItemGrade::Normal, "[<color=#FFFFFF>剑</color>] x 3"},
      {ItemGrade::Excellent, "[<color=#65AB27>剑</color>] x 3"},
      {ItemGrade::Rare, "[<color=#2098DB>剑</color>] x 3"},
      {ItemGrade::Epic, "[<color=#B323BF>剑</color>] x 3"},
      {ItemGrade::Legend, "[<color=#EA711A>剑</color>] x 3"},
      {ItemGrade::Myth, "[<color=#DA3636>剑</color>] x 3"},
      {ItemGrade::Invalid, "[剑] x 3"},
  };
  for (const auto& [grade, text] : cases) EXPECT_EQ(BonusItemFactory::GetRichText("剑", grade, 3), text);
}

}  // namespace
}  // namespace RewardsTests
