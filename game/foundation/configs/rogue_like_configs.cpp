/*
 * Turns blessing records and their experience bands into named fields, and gives a blessing its
 * display colour and coloured name. Each Describe pairs a text key with a member, and the macros
 * at the end instantiate the field tables of the two top-level types. On the display side,
 * ColorfulName takes its colour from QualitiesColor, so a change to a quality's colour reaches the
 * rich text as well.
 */
#include "game/foundation/configs/rogue_like_configs.h"

#include <fmt/format.h>

namespace Models::Configs {

const Engine::Color RogueLikeSkill::ColorWhite{1, 1, 1, 1};
const Engine::Color RogueLikeSkill::ColorPurple{253.0f / 255.0f, 91.0f / 255.0f, 1, 1};
// As hexadecimal digits this is FFD554FF: 255, 213, 84 and a full alpha of 255.
const Engine::Color RogueLikeSkill::ColorGolden{1, 213.0f / 255.0f, 84.0f / 255.0f, 1};

// The keys are literals, separate from the member names, so renaming a member leaves its key as it
// was.
void RogueLikeSkill::Describe(Engine::Fields<RogueLikeSkill>& fields) {
  fields.Add("id", &RogueLikeSkill::id);
  fields.Add("group", &RogueLikeSkill::group);
  fields.Add("name", &RogueLikeSkill::name);
  fields.Add("imgName", &RogueLikeSkill::imgName);
  fields.Add("description", &RogueLikeSkill::description);
  fields.Add("icon", &RogueLikeSkill::icon);
  fields.Add("quality", &RogueLikeSkill::quality);
  fields.Add("reproducible", &RogueLikeSkill::reproducible);
  fields.Add("type", &RogueLikeSkill::type);
  fields.Add("basicValueBonus", &RogueLikeSkill::basicValueBonus);
  fields.Add("otherData", &RogueLikeSkill::otherData);
  fields.Add("probability", &RogueLikeSkill::probability);
  fields.Add("effect", &RogueLikeSkill::effect);
}

Engine::Color RogueLikeSkill::QualitiesColor() const {
  switch (quality) {
    case Qualities::Epic:
      return ColorGolden;
    case Qualities::Rare:
      return ColorPurple;
    // Common lands here, and so does a number that matches no enumerator, so a colour always comes
    // back.
    default:
      return ColorWhite;
  }
}

std::string RogueLikeSkill::ColorfulName() const {
  const Engine::Color color = QualitiesColor();
  // Each channel × 255, truncated: the channels hold n/255, which come back as n.
  const auto channel = [](float value) { return static_cast<int>(value * 255.0f); };
  // Two digits per channel hold only for values from 0 to 1. The name is passed as an argument, so
  // braces in it are not read as format fields.
  return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", channel(color.r), channel(color.g),
                     channel(color.b), channel(color.a), name);
}

}  // namespace Models::Configs

namespace Models::Configs {

void AttributeValueBonus::Describe(Engine::Fields<AttributeValueBonus>& fields) {
  fields.Add("value", &AttributeValueBonus::value);
  fields.Add("isRate", &AttributeValueBonus::isRate);
}

void RogueLikeSkillLevel::Describe(Engine::Fields<RogueLikeSkillLevel>& fields) {
  fields.Add("level", &RogueLikeSkillLevel::level);
  fields.Add("startExp", &RogueLikeSkillLevel::startExp);
  fields.Add("endExp", &RogueLikeSkillLevel::endExp);
}

void RogueLikeSkillLevelConfigs::Describe(Engine::Fields<RogueLikeSkillLevelConfigs>& fields) {
  fields.Add("levels", &RogueLikeSkillLevelConfigs::levels);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::RogueLikeSkill);
// AttributeValueBonus and RogueLikeSkillLevel have no line here; they are used as elements inside
// these two tables.
ENGINE_FIELDS_INSTANCE(Models::Configs::RogueLikeSkillLevelConfigs);
