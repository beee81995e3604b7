/*
 * Yields null both for a missing manager and for an unset node.
 */
#include "game/characters/bullets/bullet_manager.h"

namespace Characters {

Engine::Entity* BulletManager::CurrentNode() {
  const Engine::Ref<BulletManager> manager = Instance();
  return manager ? manager->Node() : nullptr;
}

}  // namespace Characters
