/*
 * Runs the framework's registration and then each game folder's in a fixed order; the framework
 * has to stay first, because the progression types need its types to be registered already.
 */
#include "game/register_types.h"

#include "framework/services/register_types.h"
#include "game/characters/characters_types.h"
#include "game/foundation/configs/config_types.h"
#include "game/foundation/entry_types.h"
#include "game/foundation/foundation_types.h"
#include "game/progression/progression_types.h"
#include "game/views/view_types.h"

namespace Game {

void RegisterTypes() {
  Zorvek::Runtime::Managers::RegisterTypes();
  RegisterConfigTypes();
  RegisterEntryTypes();
  RegisterFoundationTypes();
  RegisterCharacterTypes();
  RegisterProgressionTypes();
  RegisterViewTypes();
}

}  // namespace Game
