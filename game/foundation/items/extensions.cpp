/*
 * Answers what grades, parts and entry kinds look like and what they are worth, from two sources.
 * Texts, colours, icons and the entry candidates of a part come from constant tables here,
 * searched by key through the Find overloads. Limits, prices, entry counts and weights are read
 * from the tuning configs through the configs manager at each call, so that manager must be usable
 * before those methods are called. A key missing from either source gives a neutral result such as
 * an empty text, 0 or white, not an error.
 */
#include "game/foundation/items/extensions.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>

#include "game/foundation/configs/configs_manager.h"

namespace Models {
namespace {

// Maps channels of 0 to 255 onto 0 to 1; the alpha of 225 used below becomes about 0.88.
constexpr Engine::Color Bytes(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

// How a grade shows; what it rolls and is worth is tuning, in Assets/Configs/ItemTuningConfigs.
struct GradeRow {
  ItemGrade grade;
  std::string_view description;
  Engine::Color color;
};

// Find searches by grade, but the colour constants further down take these rows by position, so
// the order matters as well.
constexpr std::array<GradeRow, 6> kGrades{{
    {ItemGrade::Normal, "普通", Bytes(234, 234, 234, 225)},
    {ItemGrade::Excellent, "精良", Bytes(170, 255, 133, 225)},
    {ItemGrade::Rare, "稀有", Bytes(98, 220, 255, 225)},
    {ItemGrade::Epic, "史诗", Bytes(208, 146, 225, 225)},
    {ItemGrade::Legend, "传说", Bytes(255, 188, 108, 225)},
    {ItemGrade::Myth, "神话", Bytes(255, 140, 140, 225)},
}};

struct PartRow {
  EquipmentParts part;
  std::string_view description;
  // The kinds a part may get as additional entries. The Basic kinds appear in no part's list. The
  // array has a fixed size of five, so a part with fewer would be padded with the zero value of
  // EntryType.
  EntriesAttribute entries;
  std::string_view icon;
};

using E = EntryType;
constexpr std::array<PartRow, 4> kParts{{
    {EquipmentParts::Weapon,
     "武器",
     {{E::AttackRatio, E::AttackExtra, E::CriticalRate, E::CriticalDamage, E::HealthSteal}},
     "part_weapon"},
    {EquipmentParts::Armor,
     "铠甲",
     {{E::DefenseRatio, E::DefenseExtra, E::HealthRatio, E::HealthRegen, E::Agile}},
     "part_armor"},
    {EquipmentParts::Shield,
     "盾牌",
     {{E::DefenseRatio, E::HealthRatio, E::HealthExtra, E::HealthRegen, E::Agile}},
     "part_shield"},
    {EquipmentParts::Glove,
     "手套",
     {{E::AttackRatio, E::AttackExtra, E::CriticalRate, E::CriticalDamage, E::Agile}},
     "part_gloves"},
}};

// How an entry kind shows; its weight is tuning, in Assets/Configs/ItemTuningConfigs.
struct EntryRow {
  EntryType type;
  std::string_view description;
  // True when the value is stored as a fraction and shown times 100, so 0.05 reads "5.00%".
  bool percent;
};

constexpr std::array<EntryRow, 14> kEntries{{
    {E::AttackBasic, "攻击力", false},
    {E::AttackRatio, "攻击力加成", true},
    {E::AttackExtra, "额外攻击力", false},
    {E::DefenseBasic, "防御力", false},
    {E::DefenseRatio, "防御力加成", true},
    {E::DefenseExtra, "额外防御力", false},
    {E::HealthBasic, "生命值", false},
    {E::HealthRatio, "生命值加成", true},
    {E::HealthExtra, "额外生命值", false},
    {E::HealthRegen, "生命回复加成", true},
    {E::HealthSteal, "生命偷取", true},
    {E::CriticalRate, "暴击率", true},
    {E::CriticalDamage, "暴击伤害", true},
    {E::Agile, "敏捷", false},
}};

const Configs::ItemTuningConfigs& Tuning() { return Managers::ConfigsManager::Instance().itemTuningConfigs; }
// Null means that the grade has no tuning row; the getters below turn that into 0 or (0, 0).
const Configs::GradeConfig* Tuned(ItemGrade grade) { return Tuning().Find(grade); }

const GradeRow* Find(ItemGrade grade) {
  for (const GradeRow& row : kGrades) {
    if (row.grade == grade) return &row;
  }
  return nullptr;
}
const PartRow* Find(EquipmentParts part) {
  for (const PartRow& row : kParts) {
    if (row.part == part) return &row;
  }
  return nullptr;
}
const EntryRow* Find(EntryType type) {
  for (const EntryRow& row : kEntries) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

// These indices must follow the row order of kGrades. Moving a row there without changing them
// would give a constant another grade's colour, while GetItemColor would still be right.
const Engine::Color Extensions::ColorNormal = kGrades[0].color;
const Engine::Color Extensions::ColorExcellent = kGrades[1].color;
const Engine::Color Extensions::ColorRare = kGrades[2].color;
const Engine::Color Extensions::ColorEpic = kGrades[3].color;
const Engine::Color Extensions::ColorLegend = kGrades[4].color;
const Engine::Color Extensions::ColorMyth = kGrades[5].color;

std::string Extensions::ToText(ItemType type) {
  switch (type) {
    case ItemType::Asset:
      return "资产";
    case ItemType::Equipment:
      return "装备";
    case ItemType::MaterialUpgrade:
    case ItemType::MaterialForging:
    case ItemType::MaterialLucky:
      return "材料";
    case ItemType::Other:
      return "其它";
    default:
      return "";
  }
}

std::string Extensions::GetPartIcon(EquipmentParts part) {
  const PartRow* row = Find(part);
  return row ? std::string(row->icon) : std::string();
}

// Returns a copy, so the caller may reorder or remove candidates freely. An unknown part gives an
// empty vector, so five elements can't be assumed.
std::vector<EntryType> Extensions::GetEntries(EquipmentParts part) {
  const PartRow* row = Find(part);
  if (!row) return {};
  return {row->entries.Entries.begin(), row->entries.Entries.end()};
}

std::string Extensions::ToValueString(EntryType type, float value) {
  const EntryRow* row = Find(type);
  if (!row) return "";
  if (row->percent) {
    const float percent = value * 100.0f;
    // Two decimals, halves to even (the default rounding mode).
    const double rounded = std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0;
    // 0.125 becomes 12.5, then 1250 and back, and prints as "12.50%"; the two decimals are shown
    // even when they are zero.
    return fmt::format("{:.2f}%", rounded);
  }
  // Cuts the fraction off, unlike the attribute version, which rounds up: 52.9 shows as 52 here
  // and as 53 there.
  return fmt::format("{}", static_cast<long long>(std::trunc(value)));
}

// A kind that is absent from the tuning weighs 0, the same as one authored with 0, so callers
// can't tell the two apart.
float Extensions::GetEntryWeight(EntryType type) {
  const auto& weights = Tuning().entryWeights;
  const auto it = weights.find(type);
  return it == weights.end() ? 0.0f : it->second;
}

int Extensions::GetEquipmentMaxLevel(ItemGrade grade) {
  const Configs::GradeConfig* row = Tuned(grade);
  return row ? row->maxLevel : 0;
}

int Extensions::GetEquipmentDisassembleCount(ItemGrade grade) {
  const Configs::GradeConfig* row = Tuned(grade);
  return row ? row->salvageCount : 0;
}

int Extensions::GetEquipmentSellPrice(ItemGrade grade) {
  const Configs::GradeConfig* row = Tuned(grade);
  return row ? row->sellPrice : 0;
}

Engine::Color Extensions::GetItemColor(ItemGrade grade) {
  const GradeRow* row = Find(grade);
  return row ? row->color : Engine::Color::White();
}

std::pair<int, int> Extensions::GetEntryCountRange(ItemGrade grade) {
  const Configs::GradeConfig* row = Tuned(grade);
  return row ? std::pair{row->minEntries, row->maxEntries} : std::pair{0, 0};
}

int Extensions::RandEntryCount(ItemGrade grade, Engine::Random& random) {
  const auto [min, max] = GetEntryCountRange(grade);
  // A grade without a tuning row arrives as (0, 0) and leaves here without drawing from the random
  // generator, so its sequence doesn't advance.
  if (min >= max) return 0;
  // The upper bound is passed one higher so that the maximum itself can come up: a range of (1, 3)
  // calls Range(1, 4).
  return random.Range(min, max + 1);
}

// EnumsExtension::Description picks these overloads by testing whether the call compiles for the
// enum, so adding or removing one changes the names shown for that enum. The views point at string
// literals and stay valid for the whole run.
std::string_view Extensions::DescriptionOf(ItemGrade grade) {
  const GradeRow* row = Find(grade);
  return row ? row->description : std::string_view();
}

std::string_view Extensions::DescriptionOf(EquipmentParts part) {
  const PartRow* row = Find(part);
  return row ? row->description : std::string_view();
}

std::string_view Extensions::DescriptionOf(EntryType type) {
  const EntryRow* row = Find(type);
  return row ? row->description : std::string_view();
}

}  // namespace Models
