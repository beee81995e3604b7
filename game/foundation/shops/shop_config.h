#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "game/foundation/shops/shop_types.h"

namespace Models::Configs {

struct ItemProto;

/// One row of a shop's current rotation as the store screen shows it: the offer's values, with the
/// prototype's name, text, icon and grade where the offer leaves them out.
class ShopItem {
 public:
  ShopItem(const ShopItemConfig& config, int sellCount) : _config(&config), _sellCount(sellCount) {}

  int Id() const { return _config->id; }
  int ProtoId() const { return _config->protoId; }
  int Count() const { return _config->count; }
  Configs::CurrencyType CurrencyType() const { return _config->currencyType; }
  int Price() const { return _config->price; }
  int Limit() const { return _config->limit; }
  int SellCount() const { return _sellCount; }
  std::shared_ptr<const Engine::Sprite> Icon() const;
  ItemGrade Grade() const;
  std::string Name() const;
  std::string Desc() const;

 private:
  const ItemProto* Proto() const;

  // A row of the shop table, which does not change during a run.
  const ShopItemConfig* _config;
  int _sellCount;
};

/// A rotating shop: its offers, how many show per period and when periods begin. For each period a
/// random subset of the offers is shown, each with a purchase limit; the rotation is kept in the settings
/// store under "SHOP_{id}", so that it survives restarts.
struct ShopConfig {
  static void Describe(Engine::Fields<ShopConfig>& fields);

  int id = 0;
  std::string name;
  int showCount = 0;
  std::vector<ShopItemConfig> items;
  /// The start of the first period, Unix seconds.
  std::int64_t startTimeUnix = 0;
  int refreshPeriodSeconds = 0;

  /// Hands in the clock that decides the period and the random source that draws the offers.
  void Attach(Engine::Clock& clock, Engine::Random& random);

  /// The first offer with that id, or null.
  const ShopItemConfig* GetItemConfig(int shopItemId) const;
  /// The start of the period that holds `now`: the latest boundary S + n × P not after it (from a start in
  /// the past), the next one (from a start in the future), or S itself when P is 0.
  std::int64_t PeriodStartAt(std::int64_t now) const;
  /// The same for now on the shop's clock, to the fraction of a second.
  std::int64_t CurrentPeriodStartTime() const;
  std::int64_t NextPeriodStartTime() const { return CurrentPeriodStartTime() + refreshPeriodSeconds; }
  /// The rows of the current rotation, in rotation order; reading may draw a new rotation.
  std::vector<ShopItem> ShowItems();
  /// Accepts and counts one purchase of the offer, or refuses it: before the shop's first period, for an
  /// offer not in the rotation, and at the offer's limit.
  bool CheckItemSell(int shopItemId);

 private:
  /// The period start for whole seconds elapsed since the start (negative before it).
  std::int64_t PeriodStartAfter(std::int64_t elapsed) const;
  /// "SHOP_{id}".
  std::string CacheKey() const;
  /// The rotation, read once from the settings store and brought up to the current period.
  ShopCache& Cache();
  /// Keeps the rotation in memory and stores it.
  void SetCache(std::shared_ptr<ShopCache> cache);
  Engine::Clock& ClockOf() const;

  std::shared_ptr<ShopCache> _cache;
  Engine::Clock* _clock = nullptr;
  Engine::Random* _random = nullptr;
};

struct ShopConfigs {
  std::vector<ShopConfig> configs;
};

}  // namespace Models::Configs

// Their fields are compiled once, in shop_config.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::ShopConfig);
