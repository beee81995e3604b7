#pragma once

#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "game/foundation/items/attribute_values.h"

namespace Models::Configs {

enum class EnemyType : std::int32_t { Normal = 0, Elite = 1, Boss = 2 };

}  // namespace Models::Configs

template <>
struct Engine::EnumNames<Models::Configs::EnemyType> {
  using E = Models::Configs::EnemyType;
  static constexpr Engine::EnumMember<E> members[] = {{"Normal", E::Normal}, {"Elite", E::Elite}, {"Boss", E::Boss}};
};

namespace Models::Configs {

/// The names of a character's four basic animations.
struct CharacterAnimation {
  static void Describe(Engine::Fields<CharacterAnimation>& fields);
  std::string idle;
  std::string walk;
  std::string hurt;
  std::string die;
};

/// One kind of enemy: its name, rank, base attributes and animations.
struct Enemy {
  static void Describe(Engine::Fields<Enemy>& fields);
  int id = 0;
  std::string name;
  EnemyType type = EnemyType::Normal;
  AttributeValues attributes;
  CharacterAnimation animation;
};

struct EnemyConfigs {
  std::vector<Enemy> enemyList;
  const Enemy* Get(int enemyId) const;
};

/// A townsperson or other talking character.
struct NpcConfig {
  static void Describe(Engine::Fields<NpcConfig>& fields);
  int id = 0;
  std::string name;
  CharacterAnimation animation;
};

struct NpcConfigs {
  std::vector<NpcConfig> list;
  const NpcConfig* Get(int npcId) const;
};

/// At a difficulty, an enemy's value v of an attribute becomes v × mult + add.
struct AttributeFactor {
  static void Describe(Engine::Fields<AttributeFactor>& fields);
  float add = 0;
  float mult = 1;
};

class AttributesFactorDictionary : public ConfigMap<Enums::AttributeType, AttributeFactor> {
 public:
  using Base = ConfigMap<Enums::AttributeType, AttributeFactor>;
  using Base::Base;
};

struct DifficultyGradientConfig {
  static void Describe(Engine::Fields<DifficultyGradientConfig>& fields);
  int difficulty = 0;
  AttributesFactorDictionary factors;
};

struct DifficultyGradientConfigs {
  static void Describe(Engine::Fields<DifficultyGradientConfigs>& fields);
  std::vector<DifficultyGradientConfig> configs;
  const DifficultyGradientConfig* Get(int difficulty) const;
};

}  // namespace Models::Configs

// Their fields are compiled once, in character_configs.cpp.
ENGINE_FIELDS_ELSEWHERE(Models::Configs::Enemy);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::DifficultyGradientConfigs);
ENGINE_FIELDS_ELSEWHERE(Models::Configs::NpcConfig);
