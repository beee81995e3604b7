#include "framework/services/register_types.h"

#include "engine/scene/type_catalogue.h"
#include "framework/core/register_types.h"
#include "framework/services/download_manager.h"

namespace Zorvek::Runtime::Managers {

void RegisterTypes() {
  Core::RegisterTypes();
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<DownloadManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::DownloadManager");
}

}  // namespace Zorvek::Runtime::Managers
