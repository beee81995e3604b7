/*
 * Ties a buff to its owner and to its container's end callback. The owner's raw pointer is handed
 * out only after its life token has been checked, so a buff may outlive its character.
 */
#include "game/characters/buffs/character_buff.h"

#include "game/characters/core/character.h"

namespace Characters {

void CharacterBuff::OnInit(Character& owner, BuffEndAction action) {
  _owner = &owner;
  _ownerLife = owner.Life();
  _onBuffEndAction = std::move(action);
}

Character* CharacterBuff::Owner() const {
  const auto life = _ownerLife.lock();
  return life && *life ? _owner : nullptr;
}

// Throws when the owner is gone, so callers check Owner() first.
CharacterAttributes& CharacterBuff::Attrs() const {
  Character* owner = Owner();
  if (!owner) throw Engine::DeadReference("the buff's owner is gone");
  return owner->Attributes();
}

// Does nothing before OnInit. The shared pointer passed along keeps the buff alive during its own
// removal.
void CharacterBuff::End() {
  if (auto action = _onBuffEndAction) action(shared_from_this());
}

}  // namespace Characters
