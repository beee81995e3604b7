/*
 * Loads the player's record from the settings store and keeps it up to date there. The setters for
 * coins, diamonds and the nickname skip an unchanged value, then change the member, store it and
 * raise an event, in that order, so listeners find the new value in place. InitLevel builds the
 * experience table that GetLevel searches. IncreaseExp derives the level from the total experience
 * and pays the level-up reward through AddItem. The helpers in PlayerInternal serve the player's
 * other sources as well.
 */
#include "game/progression/player/player_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/player/player_internal.h"
#include "game/views/toast.h"

namespace Managers {

using Zorvek::Runtime::Core::ZLog;

namespace PlayerInternal {

Zorvek::Runtime::Managers::SettingsManager& Settings() {
  return *Zorvek::Runtime::Core::ZorvekManagerFactory::Require<Zorvek::Runtime::Managers::SettingsManager>(
      "PlayerManager");
}

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and only then clamped.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace PlayerInternal

using PlayerInternal::Settings;

void PlayerManager::OnWake() {
  ZorvekManager::OnWake();
  // A new piece never takes an id that the inventory already holds; once this manager is gone no id counts
  // as held.
  Models::ItemFactory::SetIdInUse(
      [self = Engine::Ref<PlayerManager>(this)](int id) { return self && self->CheckItemExists(id); });
}

void PlayerManager::Initialize() {
  InitBasic();
  InitAssets();
  InitLevel();
  InitItems();
  InitForging();
  InitAnchors();
  _initialized = true;
}

void PlayerManager::InitBasic() { _nickname = Settings().Get<std::string>(KeyNickname, ""); }

void PlayerManager::InitAssets() {
  _coins = ReadCount(KeyCoins);
  _diamonds = ReadCount(KeyDiamonds);
}

// The table has to stand before GetLevel is called, and the energy and its stamp before recovery
// starts, because the routine works on both.
void PlayerManager::InitLevel() {
  _levels.clear();
  _levels.push_back({1, 0});
  const int maxLevel = ConfigsManager::Instance().systemBasicConfig.maxLevel;
  // The second value is the total experience at which the level begins: 35 for level 2, 75 for
  // level 3, 115 for level 4.
  for (int level = 2; level <= maxLevel; ++level) _levels.push_back({level, 35 + 40 * (level - 2)});
  _exp = ReadCount(KeyExp);
  _level = GetLevel(_exp);
  _energy = ReadCount(KeyEnergy);
  _energyRecoverTime = Settings().Get<std::int64_t>(KeyEnergyRecoverTime, 0);
  RestartEnergyRecovery();
}

// A negative count is reported to KeepUnreadable and read as 0.
int PlayerManager::ReadCount(std::string_view key) {
  auto& settings = Settings();
  const int value = settings.Get<int>(key, 0);
  if (value >= 0) return value;
  settings.KeepUnreadable(key, fmt::format("{0} is below 0", value));
  return 0;
}

void PlayerManager::SetCoins(int coins) {
  if (coins == _coins) return;
  _coins = coins;
  Settings().Set(KeyCoins, _coins);
  Raise(Player::Events::CoinsChangedEventArgs{_coins});
}

void PlayerManager::SetDiamonds(int diamonds) {
  if (diamonds == _diamonds) return;
  _diamonds = diamonds;
  Settings().Set(KeyDiamonds, _diamonds);
  Raise(Player::Events::DiamondsChangedEventArgs{_diamonds});
}

void PlayerManager::SetNickname(const std::string& nickname) {
  if (nickname == _nickname) return;
  _nickname = nickname;
  Settings().Set(KeyNickname, _nickname);
  Raise(Player::Events::NicknameChangedEventArgs{_nickname});
}

Player::Level PlayerManager::GetLevel(int exp) const {
  if (_levels.empty()) return Player::Level(1, 0, 0, true);
  const LevelExp* previous = &_levels.front();
  for (const LevelExp& row : _levels) {
    // The first row above exp closes the current level: with 50, the row at 75 gives level 2 with
    // 15 of 40 gathered. Exactly 35 is already level 2 with nothing gathered.
    if (row.Exp > exp) return Player::Level(previous->Level, exp - previous->Exp, row.Exp - previous->Exp, false);
    previous = &row;
  }
  return Player::Level(_levels.back().Level, 0, 0, true);
}

void PlayerManager::IncreaseExp(int deltaExp) {
  if (deltaExp <= 0) return;
  const int before = _level.LevelId();
  _exp = PlayerInternal::SaturatingAdd(_exp, deltaExp);
  Settings().Set(KeyExp, _exp);
  _level = GetLevel(_exp);
  const bool levelUp = _level.LevelId() != before;
  // The new total and level are in place before the reward is added, because AddItem raises events
  // of its own ahead of the experience event below.
  if (levelUp) {
    Components::Toast::Add(fmt::format("恭喜升级至{0}级！", _level.LevelId()));
    const int reward = ConfigsManager::Instance().systemBasicConfig.levelUpRewardDiamonds;
    AddItem(Models::ItemFactory::CreateDiamondsItem(reward), false, true);
  }
  Raise(Player::Events::ExpChangedEventArgs{_level, levelUp});
}

}  // namespace Managers
