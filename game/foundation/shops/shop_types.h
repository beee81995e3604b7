#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/graphics_fields.h"
#include "framework/core/json_fields.h"
#include "game/foundation/items/item_enums.h"

namespace Models::Configs {

enum class CurrencyType : std::int32_t { Invalid = 0, Coins = 1, Diamonds = 2 };

}  // namespace Models::Configs

template <>
struct Engine::EnumNames<Models::Configs::CurrencyType> {
  using E = Models::Configs::CurrencyType;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Invalid", E::Invalid}, {"Coins", E::Coins}, {"Diamonds", E::Diamonds}};
};

namespace Models::Configs {

/// One possible offer of a shop. Empty texts, an unset icon and the grade Invalid show the prototype's.
struct ShopItemConfig {
  static void Describe(Engine::Fields<ShopItemConfig>& fields);
  int id = 0;
  int protoId = 0;
  ItemGrade grade = ItemGrade::Invalid;
  std::string name;
  std::string desc;
  std::shared_ptr<const Engine::Sprite> icon;
  /// Items one purchase gives.
  int count = 0;
  CurrencyType currencyType = CurrencyType::Invalid;
  int price = 0;
  /// Purchases allowed per period.
  int limit = 0;
};

/// One row of a shop's saved rotation: an offer and its purchases in this period.
struct ShopItemCache {
  static void Describe(Zorvek::Runtime::Core::JsonFields<ShopItemCache>& fields);
  std::int32_t Id = 0;
  std::int32_t SellCount = 0;
};

/// A shop's saved rotation: the start of the period its rows belong to, and the rows.
struct ShopCache {
  static void Describe(Zorvek::Runtime::Core::JsonFields<ShopCache>& fields);
  std::int64_t LastRefreshTime = 0;
  std::vector<ShopItemCache> Items;
};

}  // namespace Models::Configs
