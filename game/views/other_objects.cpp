/*
 * Gives access to the singleton's entity, with nullptr when no live instance is available.
 */
#include "game/views/other_objects.h"

#include "engine/scene/live.h"

namespace Components {

Engine::Entity* OtherObjects::Node() {
  OtherObjects* live = Engine::Live(Instance());
  return live ? &live->GetEntity() : nullptr;
}

}  // namespace Components
