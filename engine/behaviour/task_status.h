#pragma once

#include <cstdint>

#include "engine/content/enum_names.h"

namespace Engine {

/// What a behaviour-tree node answers when it is ticked.
enum class TaskStatus : std::uint8_t { Failure = 1, Success = 2, Running = 3 };

/// Which running branches a composite may interrupt when one of its conditions changes its answer: its own
/// (self), those of lower priority beside it, or both.
enum class AbortType : std::uint8_t { None, Self, LowerPriority, Both };

/// When a parallel ends: `All` succeeds once every child has succeeded and fails as soon as one fails;
/// `One` succeeds as soon as one child succeeds and fails once every child has failed.
enum class ParallelPolicy : std::uint8_t { All, One };

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::TaskStatus> {
  static constexpr Engine::EnumMember<Engine::TaskStatus> members[] = {{"Failure", Engine::TaskStatus::Failure},
                                                                       {"Success", Engine::TaskStatus::Success},
                                                                       {"Running", Engine::TaskStatus::Running}};
};
template <>
struct Engine::EnumNames<Engine::AbortType> {
  static constexpr Engine::EnumMember<Engine::AbortType> members[] = {
      {"None", Engine::AbortType::None},
      {"Self", Engine::AbortType::Self},
      {"LowerPriority", Engine::AbortType::LowerPriority},
      {"Both", Engine::AbortType::Both}};
};
template <>
struct Engine::EnumNames<Engine::ParallelPolicy> {
  static constexpr Engine::EnumMember<Engine::ParallelPolicy> members[] = {{"All", Engine::ParallelPolicy::All},
                                                                           {"One", Engine::ParallelPolicy::One}};
};
