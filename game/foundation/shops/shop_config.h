#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/shops/shop_types.h"

namespace Models::Configs {

/// A rotating shop: its offers, how many show per period, and when periods begin.
struct ShopConfig {
  static void Describe(Engine::Fields<ShopConfig>& fields) {
    fields.Add("id", &ShopConfig::id);
    fields.Add("name", &ShopConfig::name);
    fields.Add("showCount", &ShopConfig::showCount);
    fields.Add("items", &ShopConfig::items);
    fields.Add("startTimeUnix", &ShopConfig::startTimeUnix);
    fields.Add("refreshPeriodSeconds", &ShopConfig::refreshPeriodSeconds);
  }

  int id = 0;
  std::string name;
  int showCount = 0;
  std::vector<ShopItemConfig> items;
  /// The start of the first period, Unix seconds.
  std::int64_t startTimeUnix = 0;
  int refreshPeriodSeconds = 0;

  /// The first offer with that id, or null.
  const ShopItemConfig* GetItemConfig(int shopItemId) const;
  /// The start of the period that holds `now`: the latest boundary S + n × P not after it (from a start in
  /// the past), the next one (from a start in the future), or S itself when P is 0.
  std::int64_t PeriodStartAt(std::int64_t now) const;

 private:
  friend class ShopRotation;
  /// The rotation in memory; none until first read.
  std::shared_ptr<ShopCache> _cache;
};

struct ShopConfigs {
  std::vector<ShopConfig> configs;
};

}  // namespace Models::Configs
