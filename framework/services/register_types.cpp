#include "framework/services/register_types.h"

#include "engine/scene/type_catalogue.h"
#include "framework/core/register_types.h"
#include "framework/services/download_manager.h"
#include "framework/services/fsm_manager.h"
#include "framework/services/object_pool_manager.h"
#include "framework/services/procedure_manager.h"
#include "framework/services/reporter_manager.h"

namespace Zorvek::Runtime::Managers {

void RegisterTypes() {
  Core::RegisterTypes();
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<DownloadManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::DownloadManager");
  catalogue.Register<ReporterManager, Core::ZorvekBehaviour>("Zorvek::Runtime::Managers::ReporterManager");
  catalogue.Register<IReporter>("Zorvek::Runtime::Managers::IReporter");
  catalogue.Register<FsmManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::FsmManager");
  catalogue.Register<ProcedureManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::ProcedureManager");
  catalogue.Register<FsmState<ProcedureManager>>("Zorvek::Runtime::Managers::FsmState<ProcedureManager>");
  catalogue.Register<Procedure, FsmState<ProcedureManager>>("Zorvek::Runtime::Managers::Procedure");
  catalogue.Register<ObjectPoolManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::ObjectPoolManager");
  catalogue.Register<ObjectBase>("Zorvek::Runtime::Managers::ObjectBase");
}

}  // namespace Zorvek::Runtime::Managers
