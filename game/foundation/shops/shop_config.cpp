#include "game/foundation/shops/shop_config.h"

namespace Models::Configs {

const ShopItemConfig* ShopConfig::GetItemConfig(int shopItemId) const {
  for (const ShopItemConfig& item : items) {
    if (item.id == shopItemId) return &item;
  }
  return nullptr;
}

std::int64_t ShopConfig::PeriodStartAt(std::int64_t now) const {
  const std::int64_t elapsed = now - startTimeUnix;
  if (refreshPeriodSeconds == 0) return startTimeUnix;
  // Truncation toward zero: from a start in the future this is the next boundary, not the last.
  const std::int64_t periods = elapsed / refreshPeriodSeconds;
  return startTimeUnix + static_cast<std::int64_t>(refreshPeriodSeconds) * periods;
}

}  // namespace Models::Configs
