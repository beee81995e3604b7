/*
 * Runs the hit callback when the hero's own entity enters the trigger while the bolt is armed. A
 * hit does not clear the armed flag, so a further entry calls it again.
 */
#include "game/views/effects/lightning_efx.h"

#include "engine/physics/collider.h"
#include "game/characters/core/character.h"
#include "game/progression/games/game_manager.h"

namespace Components {

void LightningEfx::OnTriggerEnter(Engine::Collider& other) {
  if (!_ready || !OnHitAction) return;
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  const Characters::Character* player = session ? session->Player() : nullptr;
  if (player && &other.GetEntity() == &player->GetEntity()) OnHitAction();
}

}  // namespace Components
