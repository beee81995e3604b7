/*
 * Calls the registration function of each part in turn, the engine's first, then the framework's,
 * the game's and the demo's, so that one call makes all their types known.
 */
#include "registration.h"

#include "demo_components.h"
#include "demo_form.h"
#include "engine/animation/animation_system.h"
#include "engine/graphics/graphics_fields.h"
#include "engine/ui/register_ui_types.h"
#include "framework/services/register_types.h"
#include "game/foundation/entry_types.h"
#include "game/foundation/register_types.h"

void RegisterAllTypes() {
  Engine::RegisterGraphicsTypes();
  Engine::RegisterUiTypes();
  Engine::RegisterAnimationTypes();
  Zorvek::Runtime::Managers::RegisterTypes();
  Game::RegisterTypes();
  Game::RegisterEntryTypes();
  Demo::RegisterTypes();
  Demo::RegisterFormTypes();
}
