#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/graphics/graphics_fields.h"
#include "game/foundation/items/attribute_values.h"
#include "game/foundation/items/item_enums.h"

namespace Models::Configs {

/// What one forging costs and which material each part takes; which weights apply when.
struct ForgingItems {
  static void Describe(Engine::Fields<ForgingItems>& fields);
  int weapon = 0;
  int armor = 0;
  int shield = 0;
  int glove = 0;
  int materialCount = 0;
  int coins = 0;
  int bigTimes = 0;
  int smallTimes = 0;

  /// The forging material of the part; std::out_of_range for the parameter "parts" otherwise.
  int GetProtoId(EquipmentParts parts) const;
};

/// The global tuning of the game: combat constants, energy and level caps, the prototype ids of the
/// currencies and special items, forging costs, clips, icons and the two legal pages.
struct SystemBasicConfig {
  using ForgingItems = Configs::ForgingItems;

  static void Describe(Engine::Fields<SystemBasicConfig>& fields);

  Engine::AssetRef<Engine::AudioClip> bgMusicCommon;
  Engine::AssetRef<Engine::AudioClip> bgMusicFighting;
  Engine::AssetRef<Engine::AudioClip> sfxClick;
  Engine::AssetRef<Engine::AudioClip> sfxUpgrade;
  float defenseFactor = 300;
  float knockFactor = 1.4f;
  int coinsProtoId = 0;
  int diamondsProtoId = 0;
  int expProtoId = 0;
  int energyProtoId = 0;
  int changeNameProtoId = 0;
  int hpRegenProtoId = 0;
  int roguelikeBookProtoId = 0;
  int upgradeMaterialProtoId = 0;
  std::optional<ForgingItems> forgingItems;
  int maxEnergy = 80;
  int energyRecoverTime = 300;
  int maxLevel = 80;
  int levelUpRewardDiamonds = 10;
  std::string userAgreementUrl;
  std::string privacyPolicyUrl;
  std::shared_ptr<const Engine::Sprite> smallCoinIcon;
  std::shared_ptr<const Engine::Sprite> middleCoinIcon;
  std::shared_ptr<const Engine::Sprite> bigCoinIcon;
};

/// The hero's base attribute values, before equipment.
struct PlayerBasicConfig {
  static void Describe(Engine::Fields<PlayerBasicConfig>& fields);
  AttributeValues attributes;
};

}  // namespace Models::Configs

// Their fields are compiled once, in system_basic_config.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::PlayerBasicConfig);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::SystemBasicConfig);
