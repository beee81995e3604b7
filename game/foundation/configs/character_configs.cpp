/*
 * Names the fields of the character tables, so that the content reader can match each authored
 * value to its member. Enemies, townspeople and difficulty gradients are the tables' outer types;
 * their animations and factors are nested types that describe themselves in the same way. A new
 * member is not read from the files until it is added to its type's list here.
 */
#include "game/foundation/configs/character_configs.h"

namespace Models::Configs {

void CharacterAnimation::Describe(Engine::Fields<CharacterAnimation>& fields) {
  fields.Add("idle", &CharacterAnimation::idle);
  fields.Add("walk", &CharacterAnimation::walk);
  fields.Add("hurt", &CharacterAnimation::hurt);
  fields.Add("die", &CharacterAnimation::die);
}

void Enemy::Describe(Engine::Fields<Enemy>& fields) {
  fields.Add("id", &Enemy::id);
  fields.Add("name", &Enemy::name);
  fields.Add("type", &Enemy::type);
  fields.Add("attributes", &Enemy::attributes);
  fields.Add("animation", &Enemy::animation);
}

void NpcConfig::Describe(Engine::Fields<NpcConfig>& fields) {
  fields.Add("id", &NpcConfig::id);
  fields.Add("name", &NpcConfig::name);
  fields.Add("animation", &NpcConfig::animation);
}

// An enemy value of 10 with mult 2 and add 5 becomes 25.
void AttributeFactor::Describe(Engine::Fields<AttributeFactor>& fields) {
  fields.Add("add", &AttributeFactor::add);
  fields.Add("mult", &AttributeFactor::mult);
}

void DifficultyGradientConfig::Describe(Engine::Fields<DifficultyGradientConfig>& fields) {
  fields.Add("difficulty", &DifficultyGradientConfig::difficulty);
  fields.Add("factors", &DifficultyGradientConfig::factors);
}

void DifficultyGradientConfigs::Describe(Engine::Fields<DifficultyGradientConfigs>& fields) {
  fields.Add("configs", &DifficultyGradientConfigs::configs);
}

}  // namespace Models::Configs

// The fields of the tables of this file's header, compiled here once (see ENGINE_FIELDS_ELSEWHERE).
ENGINE_FIELDS_INSTANCE(Models::Configs::Enemy);
// The gradients are one record holding a list.
ENGINE_FIELDS_INSTANCE(Models::Configs::DifficultyGradientConfigs);
ENGINE_FIELDS_INSTANCE(Models::Configs::NpcConfig);
