#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "game/foundation/items/item_enums.h"

namespace Models {

// The values attached to the members of the item enums, one small record each. The parts' entries are
// fixed in the code; the grades' and entries' numbers are tuning, authored in ItemTuningConfigs.
struct EntryWeightAttribute {
  float Weight = 0;
};
struct EntryNumAttribute {
  int Min = 0;
  int Max = 0;
};
struct EntriesAttribute {
  std::array<EntryType, 5> Entries{};
};
struct EquipmentMaxLevelAttribute {
  int MaxLevel = 0;
};
struct EquipmentDisassembleAttribute {
  int Count = 0;
};
struct EquipmentPriceAttribute {
  int Price = 0;
};

/// What items show and cost by grade, part and entry: texts, icons, limits, prices, colours and the
/// display of entry values. The limits, prices and weights are the tuning of ItemTuningConfigs, read
/// through the configs manager.
class Extensions final {
 public:
  Extensions() = delete;

  // The grade colours; the alpha of each is 225/255.
  static const Engine::Color ColorNormal;
  static const Engine::Color ColorExcellent;
  static const Engine::Color ColorRare;
  static const Engine::Color ColorEpic;
  static const Engine::Color ColorLegend;
  static const Engine::Color ColorMyth;

  /// "资产", "装备", "材料" (the three materials), "其它"; "" for None and any other value.
  static std::string ToText(ItemType type);
  /// The icon name of the part ("part_weapon"); "" for a number that names no part.
  static std::string GetPartIcon(EquipmentParts part);
  /// The part's five candidate additional entries, in their fixed order.
  static std::vector<EntryType> GetEntries(EquipmentParts part);
  /// "5.00%" for the percent kinds, the whole part ("52") for the others, "" for no entry kind.
  static std::string ToValueString(EntryType type, float value);
  static float GetEntryWeight(EntryType type);
  static int GetEquipmentMaxLevel(ItemGrade grade);
  static int GetEquipmentDisassembleCount(ItemGrade grade);
  static int GetEquipmentSellPrice(ItemGrade grade);
  /// Opaque white for Invalid and any other value.
  static Engine::Color GetItemColor(ItemGrade grade);
  /// The grade's range of additional entries, (0, 0) for Invalid.
  static std::pair<int, int> GetEntryCountRange(ItemGrade grade);
  /// Uniform in the grade's range, both ends included; 0 for a grade without one.
  static int RandEntryCount(ItemGrade grade, Engine::Random& random);

  /// The display text of a member; empty when it has none.
  static std::string_view DescriptionOf(ItemGrade grade);
  static std::string_view DescriptionOf(EquipmentParts part);
  static std::string_view DescriptionOf(EntryType type);
};

}  // namespace Models
