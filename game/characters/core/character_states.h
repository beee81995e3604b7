#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"

namespace Characters {

/// Who a character is: the hero, an enemy or a townsperson who talks.
enum class CharacterTypes : std::int32_t { Player = 0, Enemy = 1, Npc = 2 };
/// What a character is doing; drives its model's loops.
enum class MovementStates : std::int32_t { Idle = 0, Walking = 1, Attacking = 2, Dashing = 3 };
/// What may happen to a character.
enum class Conditions : std::int32_t { Normal = 0, Frozen = 1, Dead = 2, Imprisoned = 3 };
enum class FacingDirections : std::int32_t { Left = 0, Right = 1 };

}  // namespace Characters

template <>
struct Engine::EnumNames<Characters::CharacterTypes> {
  using E = Characters::CharacterTypes;
  static constexpr Engine::EnumMember<E> members[] = {{"Player", E::Player}, {"Enemy", E::Enemy}, {"Npc", E::Npc}};
};
template <>
struct Engine::EnumNames<Characters::MovementStates> {
  using E = Characters::MovementStates;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Idle", E::Idle}, {"Walking", E::Walking}, {"Attacking", E::Attacking}, {"Dashing", E::Dashing}};
};
template <>
struct Engine::EnumNames<Characters::Conditions> {
  using E = Characters::Conditions;
  static constexpr Engine::EnumMember<E> members[] = {
      {"Normal", E::Normal}, {"Frozen", E::Frozen}, {"Dead", E::Dead}, {"Imprisoned", E::Imprisoned}};
};
template <>
struct Engine::EnumNames<Characters::FacingDirections> {
  using E = Characters::FacingDirections;
  static constexpr Engine::EnumMember<E> members[] = {{"Left", E::Left}, {"Right", E::Right}};
};
