#include "game/foundation/shops/shop_config.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "framework/core/collection_helper.h"
#include "framework/core/time_helper.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/configs/configs_manager.h"

namespace Models::Configs {
namespace {

Zorvek::Runtime::Managers::SettingsManager& Settings() {
  auto settings = Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Managers::SettingsManager>();
  if (!settings) throw std::logic_error("SettingsManager is not registered.");
  return *settings;
}

}  // namespace

const ItemProto* ShopItem::Proto() const {
  return Managers::ConfigsManager::Instance().protoConfigs.Get(_config->protoId);
}

std::shared_ptr<const Engine::Sprite> ShopItem::Icon() const {
  if (_config->icon) return _config->icon;
  const ItemProto* proto = Proto();
  return proto ? proto->icon : nullptr;
}

ItemGrade ShopItem::Grade() const {
  if (_config->grade != ItemGrade::Invalid) return _config->grade;
  const ItemProto* proto = Proto();
  return proto ? proto->grade : ItemGrade::Invalid;
}

std::string ShopItem::Name() const {
  if (!_config->name.empty()) return _config->name;
  const ItemProto* proto = Proto();
  return proto ? proto->name : std::string();
}

std::string ShopItem::Desc() const {
  if (!_config->desc.empty()) return _config->desc;
  const ItemProto* proto = Proto();
  return proto ? proto->desc : std::string();
}

void ShopConfig::Attach(Engine::Clock& clock, Engine::Random& random) {
  _clock = &clock;
  _random = &random;
}

Engine::Clock& ShopConfig::ClockOf() const {
  if (!_clock) throw std::logic_error(fmt::format("Shop {0} has no clock.", id));
  return *_clock;
}

const ShopItemConfig* ShopConfig::GetItemConfig(int shopItemId) const {
  for (const ShopItemConfig& item : items) {
    if (item.id == shopItemId) return &item;
  }
  return nullptr;
}

std::int64_t ShopConfig::PeriodStartAt(std::int64_t now) const { return PeriodStartAfter(now - startTimeUnix); }

std::int64_t ShopConfig::PeriodStartAfter(std::int64_t elapsed) const {
  if (refreshPeriodSeconds == 0) return startTimeUnix;
  // Truncation toward zero: from a start in the future this is the next boundary, not the last.
  const std::int64_t periods = elapsed / refreshPeriodSeconds;
  return startTimeUnix + static_cast<std::int64_t>(refreshPeriodSeconds) * periods;
}

std::int64_t ShopConfig::CurrentPeriodStartTime() const {
  // The elapsed time is taken with its fraction and truncated toward zero: before a start in the future, the
  // whole seconds of now would place the second after each boundary one period early.
  const double elapsed = ClockOf().UnixTime() - static_cast<double>(startTimeUnix);
  return PeriodStartAfter(static_cast<std::int64_t>(std::trunc(elapsed)));
}

std::string ShopConfig::CacheKey() const { return fmt::format("SHOP_{0}", id); }

ShopCache& ShopConfig::Cache() {
  if (!_cache) _cache = std::make_shared<ShopCache>(Settings().Get<ShopCache>(CacheKey(), ShopCache{}));
  bool stale = false;
  for (const ShopItemCache& row : _cache->Items) stale = stale || !GetItemConfig(row.Id);
  // A row whose offer is no longer configured cannot be shown or sold: the rotation is drawn again.
  if (_cache->LastRefreshTime == CurrentPeriodStartTime() && !stale) return *_cache;
  if (!_random) throw std::logic_error(fmt::format("Shop {0} has no random source.", id));
  auto rolled = std::make_shared<ShopCache>();
  rolled->LastRefreshTime = CurrentPeriodStartTime();
  for (const ShopItemConfig& offer : Zorvek::Runtime::Core::CollectionHelper::RandomCount(items, showCount, *_random)) {
    rolled->Items.push_back({offer.id, 0});
  }
  SetCache(std::move(rolled));
  return *_cache;
}

void ShopConfig::SetCache(std::shared_ptr<ShopCache> cache) {
  _cache = std::move(cache);
  Settings().Set(CacheKey(), *_cache);
}

std::vector<ShopItem> ShopConfig::ShowItems() {
  std::vector<ShopItem> shown;
  for (const ShopItemCache& row : Cache().Items) shown.emplace_back(*GetItemConfig(row.Id), row.SellCount);
  return shown;
}

bool ShopConfig::CheckItemSell(int shopItemId) {
  ShopCache& cache = Cache();
  if (cache.LastRefreshTime > Zorvek::Runtime::Core::TimeHelper::Timestamp(ClockOf())) return false;
  // Nor at the instant of a boundary before the start, whose period is the boundary's own.
  if (static_cast<double>(startTimeUnix) > ClockOf().UnixTime()) return false;
  for (ShopItemCache& row : cache.Items) {
    if (row.Id != shopItemId) continue;
    const ShopItemConfig* offer = GetItemConfig(shopItemId);
    if (row.SellCount >= offer->limit) return false;
    ++row.SellCount;
    SetCache(_cache);
    return true;
  }
  return false;
}

}  // namespace Models::Configs

namespace Models::Configs {

void ShopConfig::Describe(Engine::Fields<ShopConfig>& fields) {
  fields.Add("id", &ShopConfig::id);
  fields.Add("name", &ShopConfig::name);
  fields.Add("showCount", &ShopConfig::showCount);
  fields.Add("items", &ShopConfig::items);
  fields.Add("startTimeUnix", &ShopConfig::startTimeUnix);
  fields.Add("refreshPeriodSeconds", &ShopConfig::refreshPeriodSeconds);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::ShopConfig);
