/*
 * Enters the game's entry component and the store bridge in the type catalogue under their
 * qualified names, the bridge together with its manager base.
 */
#include "game/foundation/entry_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_manager.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tap_tap_manager.h"

namespace Game {

void RegisterEntryTypes() {
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Managers::GameEntry>("Managers::GameEntry");
  catalogue.Register<Managers::TapTapManager, Zorvek::Runtime::Core::ZorvekManager>("Managers::TapTapManager");
}

}  // namespace Game
