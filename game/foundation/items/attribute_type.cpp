/*
 * Holds the display text and display group of the attributes in one constant table and turns
 * attribute values into text. Group and description lookups both go through Find, which uses the
 * enum value itself as the table index. ToValueString asks Group first, then formats a percentage
 * or a plain whole number. A value outside the table is no error: it counts as a Value attribute
 * with an empty description.
 */
#include "game/foundation/items/attribute_type.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string_view>

#include "game/foundation/items/enums_extension.h"

namespace Models::Enums {
namespace {

struct AttributeRow {
  AttributeType type;
  std::string_view description;
  AttributeGroupAttribute group;
};

using A = AttributeType;
using G = AttributeGroup;
// Row n must belong to enum value n, because Find never compares the type field. A row inserted
// out of step with AttributeType would shift the text and group of the rows after it.
constexpr std::array<AttributeRow, 28> kAttributes{{
    {A::Invalid, "", {G::Value}},
    {A::MaxHealth, "最大生命", {G::Value}},
    {A::AttackSpeed, "攻击速度", {G::Value}},
    {A::AttackPower, "攻击力", {G::Value}},
    {A::CriticalRate, "暴击率", {G::Rate}},
    {A::CriticalDamage, "暴击伤害", {G::Rate}},
    {A::MoveSpeed, "移动速度", {G::Value}},
    {A::KnockCoefficient, "击退系数", {G::Value}},
    {A::AntiKnockCoefficient, "抗击退系数", {G::Value}},
    {A::HuntingRange, "寻敌范围", {G::Value}},
    {A::BreakAwayRange, "脱战范围", {G::Value}},
    {A::BulletSpeed, "子弹速度", {G::Value}},
    {A::BulletRange, "子弹范围", {G::Value}},
    {A::Exp, "", {G::Value}},
    {A::Invincible, "", {G::Value}},
    {A::HealthSteal, "生命偷取", {G::Rate}},
    {A::PowerfulAttack, "强力一击", {G::Value}},
    {A::Quorvel, "三向箭", {G::Value}},
    {A::Ricochet, "穿梭箭", {G::Value}},
    {A::Defense, "防御力", {G::Value}},
    {A::NumOfRevive, "可复活次数", {G::Value}},
    {A::Agility, "敏捷", {G::Value}},
    {A::HealthRegen, "生命恢复加成", {G::Rate}},
    {A::RearArrow, "背向箭", {G::Value}},
    {A::BouncyWall, "墙壁反弹", {G::Value}},
    {A::PiercingShot, "穿透", {G::Value}},
    {A::MultiShot, "多重射击", {G::Value}},
    {A::MaximumValue, "", {G::Value}},
}};

const AttributeRow* Find(AttributeType type) {
  const auto index = static_cast<std::size_t>(type);
  if (static_cast<int>(type) < 0 || index >= kAttributes.size()) return nullptr;
  return &kAttributes[index];
}

}  // namespace

AttributeGroup AttributeTypeExtensions::Group(AttributeType type) {
  const AttributeRow* row = Find(type);
  return row ? row->group.Group : AttributeGroup::Value;
}

std::string AttributeTypeExtensions::ToValueString(AttributeType type, float value) {
  if (Group(type) == AttributeGroup::Rate) {
    // The single-precision product carries noise (0.15 × 100 is 15.0000006): four decimals first, so that
    // 0.15 shows as 15%, then up to a whole percent.
    const float percent = value * 100.0f;
    // 0.151 becomes 15.1 and shows as 16%; without this step 0.15 would show as 16% too.
    const double cleaned = std::nearbyint(static_cast<double>(percent) * 10000.0) / 10000.0;
    return fmt::format("{}%", static_cast<long long>(std::ceil(cleaned)));
  }
  // Ceil moves negative values towards zero: 3.2 gives 4, -1.5 gives -1.
  return fmt::format("{}", static_cast<long long>(std::ceil(value)));
}

}  // namespace Models::Enums

namespace Models {

// Defined in this file because the table and Find are local to it. An empty result makes
// Description fall back to the member's name.
std::string_view EnumsExtension::AttributeDescription(Enums::AttributeType type) {
  const Enums::AttributeRow* row = Enums::Find(type);
  return row ? row->description : std::string_view();
}

}  // namespace Models
