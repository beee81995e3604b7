#pragma once

#include <string>

#include "game/foundation/configs/rogue_like_configs.h"

namespace Managers::Roguelikes::Buffs {

/// A blessing's named parameter; a missing name reads as 0.
inline float Parameter(const Models::Configs::DataMap& parameters, const std::string& name) {
  const auto found = parameters.find(name);
  return found == parameters.end() ? 0.0f : found->second;
}

}  // namespace Managers::Roguelikes::Buffs
