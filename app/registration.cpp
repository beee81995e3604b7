#include "registration.h"

#include "demo_components.h"
#include "engine/graphics/graphics_fields.h"
#include "framework/core/register_types.h"
#include "game/foundation/register_types.h"

void RegisterAllTypes() {
  Engine::RegisterGraphicsTypes();
  Zorvek::Runtime::Core::RegisterTypes();
  Game::RegisterTypes();
  Demo::RegisterTypes();
}
