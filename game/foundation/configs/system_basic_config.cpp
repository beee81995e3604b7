/*
 * Names the fields of the global settings, the forging costs and the hero's base attributes, and
 * picks the forging material for an equipment part. SystemBasicConfig holds the forging costs as
 * an optional value, so code that wants a material must first find that value present and then ask
 * it through GetProtoId.
 */
#include "game/foundation/configs/system_basic_config.h"

#include <stdexcept>

namespace Models::Configs {

void SystemBasicConfig::Describe(Engine::Fields<SystemBasicConfig>& fields) {
  fields.Add("bgMusicCommon", &SystemBasicConfig::bgMusicCommon);
  fields.Add("bgMusicFighting", &SystemBasicConfig::bgMusicFighting);
  fields.Add("sfxClick", &SystemBasicConfig::sfxClick);
  fields.Add("sfxUpgrade", &SystemBasicConfig::sfxUpgrade);
  // A default-constructed config already has 300 here and 1.4 for knockFactor, while the prototype
  // ids below start at 0.
  fields.Add("defenseFactor", &SystemBasicConfig::defenseFactor);
  fields.Add("knockFactor", &SystemBasicConfig::knockFactor);
  fields.Add("coinsProtoId", &SystemBasicConfig::coinsProtoId);
  fields.Add("diamondsProtoId", &SystemBasicConfig::diamondsProtoId);
  fields.Add("expProtoId", &SystemBasicConfig::expProtoId);
  fields.Add("energyProtoId", &SystemBasicConfig::energyProtoId);
  fields.Add("changeNameProtoId", &SystemBasicConfig::changeNameProtoId);
  fields.Add("hpRegenProtoId", &SystemBasicConfig::hpRegenProtoId);
  fields.Add("roguelikeBookProtoId", &SystemBasicConfig::roguelikeBookProtoId);
  fields.Add("upgradeMaterialProtoId", &SystemBasicConfig::upgradeMaterialProtoId);
  // The optional separates "no forging data" from a ForgingItems whose numbers are all 0.
  fields.Add("forgingItems", &SystemBasicConfig::forgingItems);
  fields.Add("maxEnergy", &SystemBasicConfig::maxEnergy);
  fields.Add("energyRecoverTime", &SystemBasicConfig::energyRecoverTime);
  fields.Add("maxLevel", &SystemBasicConfig::maxLevel);
  fields.Add("levelUpRewardDiamonds", &SystemBasicConfig::levelUpRewardDiamonds);
  fields.Add("userAgreementUrl", &SystemBasicConfig::userAgreementUrl);
  fields.Add("privacyPolicyUrl", &SystemBasicConfig::privacyPolicyUrl);
  fields.Add("smallCoinIcon", &SystemBasicConfig::smallCoinIcon);
  fields.Add("middleCoinIcon", &SystemBasicConfig::middleCoinIcon);
  fields.Add("bigCoinIcon", &SystemBasicConfig::bigCoinIcon);
}

// Returns the configured id as it is, so a part whose field was left unset gives 0 rather than an
// exception.
int ForgingItems::GetProtoId(EquipmentParts parts) const {
  switch (parts) {
    case EquipmentParts::Weapon:
      return weapon;
    case EquipmentParts::Armor:
      return armor;
    case EquipmentParts::Shield:
      return shield;
    case EquipmentParts::Glove:
      return glove;
  }
  // Reached only by a value without a case above. With no default label, compilers can warn when a
  // new enumerator is left out of the switch.
  throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'parts')");
}

}  // namespace Models::Configs

namespace Models::Configs {

void ForgingItems::Describe(Engine::Fields<ForgingItems>& fields) {
  fields.Add("weapon", &ForgingItems::weapon);
  fields.Add("armor", &ForgingItems::armor);
  fields.Add("shield", &ForgingItems::shield);
  fields.Add("glove", &ForgingItems::glove);
  // From here on the fields are amounts and weights, which GetProtoId does not look at.
  fields.Add("materialCount", &ForgingItems::materialCount);
  fields.Add("coins", &ForgingItems::coins);
  fields.Add("bigTimes", &ForgingItems::bigTimes);
  fields.Add("smallTimes", &ForgingItems::smallTimes);
}

void PlayerBasicConfig::Describe(Engine::Fields<PlayerBasicConfig>& fields) {
  fields.Add("attributes", &PlayerBasicConfig::attributes);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::PlayerBasicConfig);
// ForgingItems has no line here, as it is a member of SystemBasicConfig.
ENGINE_FIELDS_INSTANCE(Models::Configs::SystemBasicConfig);
