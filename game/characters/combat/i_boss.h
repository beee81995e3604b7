#pragma once

#include "engine/routines/routine.h"

namespace Characters {

/// A boss's list of attack steps, run in order by its behaviour tree.
class IBoss {
 public:
  virtual ~IBoss() = default;
  virtual Engine::Routine DoActions() = 0;
};

}  // namespace Characters
