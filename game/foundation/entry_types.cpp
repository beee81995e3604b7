#include "game/foundation/entry_types.h"

#include "engine/scene/type_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/form.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tap_tap_manager.h"
#include "game/progression/progression_managers.h"
#include "game/views/check_box.h"
#include "game/views/loading_view.h"
#include "game/views/start_view.h"
#include "game/views/toast.h"
#include "game/views/universal_dialog.h"

namespace Game {

void RegisterEntryTypes() {
  using Zorvek::Runtime::Core::ZorvekManager;
  using Zorvek::Runtime::Managers::Form;
  using Zorvek::Runtime::Managers::WaitForm;
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Managers::GameEntry>("Managers::GameEntry");
  catalogue.Register<Managers::TapTapManager, ZorvekManager>("Managers::TapTapManager");
  catalogue.Register<Managers::PlayerManager, ZorvekManager>("Managers::PlayerManager");
  catalogue.Register<Managers::DialogueManager, ZorvekManager>("Managers::DialogueManager");
  catalogue.Register<Managers::QuestManager, ZorvekManager>("Managers::QuestManager");
  catalogue.Register<Managers::PositionManager, ZorvekManager>("Managers::PositionManager");
  catalogue.Register<Components::CheckBox>("Components::CheckBox");
  catalogue.Register<Components::ToastItem>("Components::ToastItem");
  catalogue.Register<Components::Toast>("Components::Toast");
  catalogue.Register<Components::StartView, Form>("Components::StartView");
  catalogue.Register<Components::LoadingView, Form>("Components::LoadingView");
  catalogue.Register<Components::UniversalDialog, WaitForm>("Components::UniversalDialog");
}

}  // namespace Game
