#include "game/views/view_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/services/form.h"
#include "game/views/check_box.h"
#include "game/views/loading_view.h"
#include "game/views/rewards/get_item_dialog.h"
#include "game/views/rewards/get_reward_text.h"
#include "game/views/start_view.h"
#include "game/views/toast.h"
#include "game/views/universal_dialog.h"

namespace Game {

void RegisterViewTypes() {
  using Zorvek::Runtime::Managers::Form;
  using Zorvek::Runtime::Managers::WaitForm;
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Components::CheckBox>("Components::CheckBox");
  catalogue.Register<Components::ToastItem>("Components::ToastItem");
  catalogue.Register<Components::Toast>("Components::Toast");
  catalogue.Register<Components::StartView, Form>("Components::StartView");
  catalogue.Register<Components::LoadingView, Form>("Components::LoadingView");
  catalogue.Register<Components::UniversalDialog, WaitForm>("Components::UniversalDialog");
  catalogue.Register<Components::GetItemDialog, WaitForm>("Components::GetItemDialog");
  catalogue.Register<Components::GetRewardText>("Components::GetRewardText");
}

}  // namespace Game
