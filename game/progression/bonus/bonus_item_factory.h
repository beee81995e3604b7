#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/enum_names.h"
#include "game/foundation/configs/character_configs.h"
#include "game/foundation/items/item_enums.h"

namespace Engine {
struct Sprite;
class Random;
}  // namespace Engine

namespace Managers {
class ConfigsManager;
}

namespace Managers::Games::Bonus {

enum class BonusItemType : std::int32_t { Coins = 0, EquipForgingMat = 1, HpRegen = 2 };

/// One reward pile that a killed enemy leaves: coins, a forging material or a healing, with its label.
struct BonusData {
  BonusItemType Type = BonusItemType::Coins;
  int ItemProtoId = 0;
  int Amount = 0;
  std::string Text;
  std::shared_ptr<const Engine::Sprite> Icon;
};

/// Rolls what a killed enemy leaves: more and larger piles for stronger enemies. Every call makes new piles;
/// the chance draws come from the world's random generator.
class BonusItemFactory final {
 public:
  using EnemyType = Models::Configs::EnemyType;

  BonusItemFactory() = delete;

  /// Coin piles, then material piles, then the healing pile of one kill; logged at info level.
  static std::vector<BonusData> Gen(EnemyType enemyType, int difficulty);
  /// The difficulty that sizes the rewards: +1 for a normal enemy, +40 for an elite, +200 for a boss.
  static int GetRealDifficulty(EnemyType enemyType, int difficulty);
  static std::vector<BonusData> GenCoinsBonusItems(EnemyType enemyType, int realDifficulty);
  static std::vector<BonusData> GenEquipForgingMatBonusItems(EnemyType enemyType, int realDifficulty);
  static std::vector<BonusData> GenHpRegenBonusItems(EnemyType enemyType, int realDifficulty);
  /// One healing pile of `amount` (a broken map chest leaves one of 2).
  static BonusData GenHpRegenBonusItem(int amount);
  /// "[name] x amount", the name in its grade's colour.
  static std::string GetRichText(const std::string& name, Models::ItemGrade grade, int amount);

 private:
  static ConfigsManager& Configs();
  static Engine::Random& Random();
};

}  // namespace Managers::Games::Bonus

template <>
struct Engine::EnumNames<Managers::Games::Bonus::BonusItemType> {
  using E = Managers::Games::Bonus::BonusItemType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Coins", E::Coins}, {"EquipForgingMat", E::EquipForgingMat}, {"HpRegen", E::HpRegen}};
};
