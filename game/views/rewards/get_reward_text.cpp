/*
 * Queues gained items in order of arrival and builds the coloured text line for an item. GetText
 * takes name and grade from the prototype and leaves the formatting to GetRichText.
 */
#include "game/views/rewards/get_reward_text.h"

#include <fmt/format.h>

#include <array>

#include "game/foundation/configs/item_proto_configs.h"

namespace Components {

void GetRewardText::AddItem(const ItemPtr& item) {
  // Nulls are dropped here, and the vector overload comes through here too, so the queue holds
  // none.
  if (item) _handleItems.push_back(item);
}

void GetRewardText::AddItem(const std::vector<ItemPtr>& items) {
  for (const ItemPtr& item : items) AddItem(item);
}

std::string GetRewardText::GetText(const Models::Item& item) {
  const Models::Configs::ItemProto* proto = item.Proto();
  if (!proto) return {};
  return GetRichText(proto->name, proto->grade, item.Amount());
}

std::string GetRewardText::GetRichText(const std::string& name, Models::ItemGrade grade, int amount) {
  static constexpr std::array<const char*, 6> kColours = {"FFFFFF", "65AB27", "2098DB", "B323BF", "EA711A", "DA3636"};
  // The grade's number picks the colour: 1 gives 65AB27, while -1 or 6 is out of range, so "Herb"
  // times 3 becomes plain "[Herb] x 3".
  const int index = static_cast<int>(grade);
  // The name is the prototype's, never the player's, so it may carry markup.
  const std::string coloured = index >= 0 && index < static_cast<int>(kColours.size())
                                   ? fmt::format("<color=#{0}>{1}</color>", kColours[index], name)
                                   : name;
  return fmt::format("[{0}] x {1}", coloured, amount);
}

}  // namespace Components
