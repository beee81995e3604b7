/*
 * Rolls the item piles that an enemy yields. Gen raises the difficulty by the enemy's kind, hands
 * the result to the coin, forging material and health generators in that order, joins their piles
 * into one list and logs the texts. Each generator makes its own chance test and returns an empty
 * list when it fails. They draw from one random source reached through the configs, so adding,
 * removing or reordering a draw changes what later rolls give.
 */
#include "game/progression/bonus/bonus_item_factory.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/services.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"

namespace Managers::Games::Bonus {

using Models::ItemGrade;
using Zorvek::Runtime::Core::ZLog;

namespace {

// The coin piles, from the largest down.
constexpr int kBigCoins = 580;
constexpr int kMiddleCoins = 120;
constexpr int kSmallCoins = 30;

// A null prototype still gives a pile, with id 0 and an empty text but the amount and icon in
// place.
BonusData CoinPile(const Models::Configs::ItemProto* coins, int amount, std::shared_ptr<const Engine::Sprite> icon) {
  BonusData pile;
  pile.Type = BonusItemType::Coins;
  pile.ItemProtoId = coins ? coins->id : 0;
  pile.Amount = amount;
  pile.Text = coins ? BonusItemFactory::GetRichText(coins->name, coins->grade, amount) : "";
  pile.Icon = std::move(icon);
  return pile;
}

}  // namespace

ConfigsManager& BonusItemFactory::Configs() {
  return Engine::DependOn(GameEntry::Configs(), "BonusItemFactory", "ConfigsManager");
}

Engine::Random& BonusItemFactory::Random() { return Configs().GetWorld().GetRandom(); }

// A difficulty of 10 becomes 11 for a normal enemy, 50 for an elite and 210 for a boss; a kind
// outside the enum keeps it unchanged.
int BonusItemFactory::GetRealDifficulty(EnemyType enemyType, int difficulty) {
  switch (enemyType) {
    case EnemyType::Normal:
      return difficulty + 1;
    case EnemyType::Elite:
      return difficulty + 40;
    case EnemyType::Boss:
      return difficulty + 200;
  }
  return difficulty;
}

std::vector<BonusData> BonusItemFactory::Gen(EnemyType enemyType, int difficulty) {
  const int rd = GetRealDifficulty(enemyType, difficulty);
  std::vector<BonusData> piles = GenCoinsBonusItems(enemyType, rd);
  // The returned list lives until the loop ends, so its piles can be moved out instead of copied.
  for (BonusData& pile : GenEquipForgingMatBonusItems(enemyType, rd)) piles.push_back(std::move(pile));
  for (BonusData& pile : GenHpRegenBonusItems(enemyType, rd)) piles.push_back(std::move(pile));
  std::string texts;
  for (const BonusData& pile : piles) {
    if (!texts.empty()) texts += ",";
    texts += pile.Text;
  }
  // Logs the difficulty as passed in, not the raised one the piles were made from.
  ZLog::InfoFormat("怪物类型：{0}，难度：{1}，奖励道具数量：{2})", Engine::EnumName(enemyType), difficulty, texts);
  return piles;
}

std::vector<BonusData> BonusItemFactory::GenCoinsBonusItems(EnemyType enemyType, int realDifficulty) {
  std::vector<BonusData> piles;
  // The kind is tested first, so elites and bosses pass without using up a draw.
  if (enemyType == EnemyType::Normal && Random().Value() >= 0.65f) return piles;
  ConfigsManager& configs = Configs();
  const auto& system = configs.systemBasicConfig;
  const Models::Configs::ItemProto* coins = configs.protoConfigs.Get(system.coinsProtoId);
  // The total is split greedily from the largest pile down. A real difficulty of 210 gives 1080:
  // one pile of 580, four of 120, and the last 20 are dropped. One of 50 gives 280: two of 120,
  // one of 30 and one of 10.
  int total = 5 * realDifficulty + 30;
  if (total >= kBigCoins) {
    for (int i = total / kBigCoins; i > 0; --i) piles.push_back(CoinPile(coins, kBigCoins, system.bigCoinIcon));
    total %= kBigCoins;
  }
  if (total >= kMiddleCoins) {
    for (int i = total / kMiddleCoins; i > 0; --i)
      piles.push_back(CoinPile(coins, kMiddleCoins, system.middleCoinIcon));
    total %= kMiddleCoins;
  }
  // Fewer than thirty coins left over are not dropped.
  if (total >= kSmallCoins) {
    for (int i = total / kSmallCoins; i > 0; --i) piles.push_back(CoinPile(coins, kSmallCoins, system.smallCoinIcon));
    // A remainder gets its own pile only here, after at least one full small pile, and shares the
    // small icon.
    if (total % kSmallCoins != 0) piles.push_back(CoinPile(coins, total % kSmallCoins, system.smallCoinIcon));
  }
  return piles;
}

std::vector<BonusData> BonusItemFactory::GenEquipForgingMatBonusItems(EnemyType enemyType, int realDifficulty) {
  std::vector<BonusData> piles;
  if (enemyType == EnemyType::Normal && Random().Value() >= 0.1f) return piles;
  const auto materials = Configs().protoConfigs.GetByType(Models::ItemType::MaterialForging);
  // Without a material there is nothing to index below. The exception passes through Gen, so the
  // coin piles already made are lost with it.
  if (materials.empty()) throw std::runtime_error("the item table has no forging material to drop");
  // Real difficulties of 11, 50 and 210 give 1, 3 and 11 materials.
  const int count = realDifficulty / 20 + 1;
  for (int i = 0; i < count; ++i) {
    // Each draw is independent, so one material can come up several times, as separate piles of
    // one. The index relies on Range leaving out its upper bound.
    const Models::Configs::ItemProto* proto = materials[Random().Range(0, static_cast<int>(materials.size()))];
    BonusData pile;
    pile.Type = BonusItemType::EquipForgingMat;
    pile.ItemProtoId = proto->id;
    pile.Amount = 1;
    pile.Text = GetRichText(proto->name, proto->grade, 1);
    pile.Icon = proto->icon;
    piles.push_back(std::move(pile));
  }
  return piles;
}

std::vector<BonusData> BonusItemFactory::GenHpRegenBonusItems(EnemyType enemyType, int realDifficulty) {
  const float draw = Random().Value();
  // The draw is made for every kind; a boss (or an unknown kind) ignores it.
  if (enemyType == EnemyType::Normal && draw >= 0.02f) return {};
  if (enemyType == EnemyType::Elite && draw >= 0.7f) return {};
  // Higher difficulty enlarges the one pile instead of adding more: 50 gives an amount of 1, and
  // 210 gives 2.
  return {GenHpRegenBonusItem(realDifficulty / 150 + 1)};
}

BonusData BonusItemFactory::GenHpRegenBonusItem(int amount) {
  ConfigsManager& configs = Configs();
  // The id comes from the config, not from the prototype, so the pile carries it even when the
  // lookup finds nothing; text and icon are then empty.
  const int protoId = configs.systemBasicConfig.hpRegenProtoId;
  const Models::Configs::ItemProto* proto = configs.protoConfigs.Get(protoId);
  BonusData pile;
  pile.Type = BonusItemType::HpRegen;
  pile.ItemProtoId = protoId;
  pile.Amount = amount;
  pile.Text = proto ? GetRichText(proto->name, proto->grade, amount) : "";
  pile.Icon = proto ? proto->icon : nullptr;
  return pile;
}

std::string BonusItemFactory::GetRichText(const std::string& name, ItemGrade grade, int amount) {
  // The grade's colour around the name, by grade from Normal to Myth; any other grade leaves it plain.
  static constexpr std::array<std::string_view, 6> kFormats = {
      "<color=#FFFFFF>{0}</color>", "<color=#65AB27>{0}</color>", "<color=#2098DB>{0}</color>",
      "<color=#B323BF>{0}</color>", "<color=#EA711A>{0}</color>", "<color=#DA3636>{0}</color>"};
  const int index = static_cast<int>(grade);
  // Both bounds are checked before indexing, so a grade outside the table falls back to the bare
  // name. Because the format is picked at run time, fmt needs the runtime wrapper below in place
  // of its compile-time check.
  const std::string_view format = index >= 0 && index < static_cast<int>(kFormats.size()) ? kFormats[index] : "{0}";
  // The name is a prototype's, never the player's: it is an argument, never the format.
  return fmt::format("[{0}] x {1}", fmt::format(fmt::runtime(format), name), amount);
}

}  // namespace Managers::Games::Bonus
