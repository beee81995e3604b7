#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton_behaviour.h"
#include "game/foundation/items/item.h"
#include "game/foundation/items/item_enums.h"

namespace Components {

/// The floating reward lines over the hero, one "[name] x amount" every half second. The inventory feeds
/// it the items added with the floating-text flag; they wait here, in order, until they are shown.
class GetRewardText final : public Zorvek::Runtime::Core::SingletonBehaviour<GetRewardText> {
 public:
  using ItemPtr = std::shared_ptr<Models::Item>;

  void AddItem(const ItemPtr& item);
  void AddItem(const std::vector<ItemPtr>& items);
  /// The items waiting to be shown, oldest first.
  const std::vector<ItemPtr>& HandleItems() const { return _handleItems; }

  /// The line of an item of a configured prototype; "" for one whose prototype is unknown.
  static std::string GetText(const Models::Item& item);
  /// The name in the grade's colour, then "[{0}] x {1}"; a grade outside Normal to Myth leaves it plain.
  static std::string GetRichText(const std::string& name, Models::ItemGrade grade, int amount);

 private:
  std::vector<ItemPtr> _handleItems;
};

}  // namespace Components
