#pragma once

#include <string>

#include "engine/core/ref.h"

namespace Characters {
class Character;
}

namespace Managers::Games::Events {

/// A character died with no revival left; raised at once by the character, before an enemy's object is
/// destroyed or the hero's game-over dialog opens. The tag is taken when the record is made.
struct DeathEventArgs {
  explicit DeathEventArgs(Characters::Character& character);

  Engine::Ref<Characters::Character> Character;
  std::string Tag;
};

}  // namespace Managers::Games::Events
