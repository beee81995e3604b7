/*
 * Binds text keys to the members of the shop structs: the offer goes through the engine's field
 * list, the two saved structs through the JSON field list. Each Describe only registers pointers
 * to members, so it reads and changes no object.
 */
#include "game/foundation/shops/shop_types.h"

namespace Models::Configs {

void ShopItemConfig::Describe(Engine::Fields<ShopItemConfig>& fields) {
  fields.Add("id", &ShopItemConfig::id);
  fields.Add("protoId", &ShopItemConfig::protoId);
  fields.Add("grade", &ShopItemConfig::grade);
  fields.Add("name", &ShopItemConfig::name);
  fields.Add("desc", &ShopItemConfig::desc);
  fields.Add("icon", &ShopItemConfig::icon);
  fields.Add("count", &ShopItemConfig::count);
  fields.Add("currencyType", &ShopItemConfig::currencyType);
  fields.Add("price", &ShopItemConfig::price);
  fields.Add("limit", &ShopItemConfig::limit);
}

// The keys start in lower case and the members in upper case, so renaming a member leaves the key
// as it is.
void ShopItemCache::Describe(Zorvek::Runtime::Core::JsonFields<ShopItemCache>& fields) {
  fields.Add("id", &ShopItemCache::Id);
  fields.Add("sellCount", &ShopItemCache::SellCount);
}

void ShopCache::Describe(Zorvek::Runtime::Core::JsonFields<ShopCache>& fields) {
  fields.Add("lastRefreshTime", &ShopCache::LastRefreshTime);
  fields.Add("items", &ShopCache::Items);
}

}  // namespace Models::Configs
