#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/core/color.h"
#include "engine/graphics/graphics_fields.h"
#include "game/foundation/configs/config_map.h"
#include "game/foundation/items/attribute_type.h"

namespace Models::Configs {

enum class Qualities : std::int32_t { Common = 0, Rare = 1, Epic = 2 };

}  // namespace Models::Configs

template <>
struct Engine::EnumNames<Models::Configs::Qualities> {
  using E = Models::Configs::Qualities;
  static constexpr Engine::EnumMember<E> members[] = {{"Common", E::Common}, {"Rare", E::Rare}, {"Epic", E::Epic}};
};

namespace Models::Configs {

/// A blessing's bonus to one attribute: an amount, or a share of the base value.
struct AttributeValueBonus {
  static void Describe(Engine::Fields<AttributeValueBonus>& fields);
  float value = 0;
  bool isRate = false;
};

class AttributeValueBonusMap : public ConfigMap<Enums::AttributeType, AttributeValueBonus> {
 public:
  using Base = ConfigMap<Enums::AttributeType, AttributeValueBonus>;
  using Base::Base;
};

/// Named real parameters of a blessing.
class DataMap : public ConfigMap<std::string, float> {
 public:
  using Base = ConfigMap<std::string, float>;
  using Base::Base;
};

/// A roguelike blessing that the in-run draw can offer.
struct RogueLikeSkill {
  static void Describe(Engine::Fields<RogueLikeSkill>& fields);

  static const Engine::Color ColorWhite;
  static const Engine::Color ColorPurple;
  static const Engine::Color ColorGolden;

  int id = 0;
  /// Blessings of one group are never offered together.
  int group = 0;
  std::string name;
  std::shared_ptr<const Engine::Sprite> imgName;
  std::string description;
  std::shared_ptr<const Engine::Sprite> icon;
  Qualities quality = Qualities::Common;
  bool reproducible = false;
  Enums::RogueLikeSkillType type = Enums::RogueLikeSkillType::BasicValueBonus;
  AttributeValueBonusMap basicValueBonus;
  DataMap otherData;
  float probability = 0;
  Engine::AssetRef<Engine::Template> effect;

  bool IsBasicValueBonus() const { return type == Enums::RogueLikeSkillType::BasicValueBonus; }
  /// Golden for Epic, purple for Rare, white otherwise.
  Engine::Color QualitiesColor() const;
  /// The name in rich text of the quality's colour: "<color=#FD5BFFFF>…</color>".
  std::string ColorfulName() const;
};

struct RogueLikeSkillConfigs {
  std::vector<RogueLikeSkill> skills;
};

/// One in-run experience band.
struct RogueLikeSkillLevel {
  static void Describe(Engine::Fields<RogueLikeSkillLevel>& fields);
  int level = 0;
  int startExp = 0;
  int endExp = 0;
};

struct RogueLikeSkillLevelConfigs {
  static void Describe(Engine::Fields<RogueLikeSkillLevelConfigs>& fields);
  std::vector<RogueLikeSkillLevel> levels;
};

}  // namespace Models::Configs

// Their fields are compiled once, in rogue_like_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::RogueLikeSkill);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::RogueLikeSkillLevelConfigs);
