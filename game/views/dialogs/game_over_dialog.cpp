/*
 * Asks for the UI manager on each call and passes it the prefab address, keeping no handle to the
 * opened form.
 */
#include "game/views/dialogs/game_over_dialog.h"

#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"

namespace Components {

void GameOverDialog::Open() {
  if (auto* ui = Managers::GameEntry::UI()) ui->OpenForm(kAddress);
}

}  // namespace Components
