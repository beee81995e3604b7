/*
 * Fills the engine's type catalogue with the framework's service types, each under a fixed full
 * name. The core's types go in first, then the managers and form types, then the state machine,
 * pool, download and reporter types. Where a second template argument is given, it names a base
 * class of the type being entered.
 */
#include "framework/services/register_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/register_types.h"
#include "framework/services/audio_agent_component.h"
#include "framework/services/audio_manager.h"
#include "framework/services/download_manager.h"
#include "framework/services/event_manager.h"
#include "framework/services/form.h"
#include "framework/services/fsm_manager.h"
#include "framework/services/object_pool_manager.h"
#include "framework/services/procedure_manager.h"
#include "framework/services/reporter_manager.h"
#include "framework/services/resource_manager.h"
#include "framework/services/scene_manager.h"
#include "framework/services/settings_manager.h"
#include "framework/services/ui_manager.h"

namespace Zorvek::Runtime::Managers {

void RegisterTypes() {
  Core::RegisterTypes();
  auto& catalogue = Engine::TypeCatalogue::Get();
  // The names are plain strings that the compiler does not check against the class, so renaming a
  // class or its namespace means changing its string here too, along with any authored data that
  // holds the old name.
  catalogue.Register<EventManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::EventManager");
  catalogue.Register<SettingsManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::SettingsManager");
  catalogue.Register<ResourceManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::ResourceManager");
  catalogue.Register<UIManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::UIManager");
  catalogue.Register<SceneManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::SceneManager");
  catalogue.Register<AudioManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::AudioManager");
  catalogue.Register<AudioGroupComponent>("Zorvek::Runtime::Managers::AudioGroupComponent");
  catalogue.Register<AudioAgentComponent>("Zorvek::Runtime::Managers::AudioAgentComponent");
  catalogue.Register<Form>("Zorvek::Runtime::Managers::Form");
  // WaitForm is entered as a Form, whose own entry comes just before it.
  catalogue.Register<WaitForm, Form>("Zorvek::Runtime::Managers::WaitForm");
  // The services the game does not call: state machines and procedures, object pools, downloads and the
  // reporter hook. Procedures, reporters and pool entries made by name enter with their bases below.
  catalogue.Register<FsmManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::FsmManager");
  catalogue.Register<ProcedureManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::ProcedureManager");
  // This instantiation is the direct base of Procedure, so it has its own entry, with the template
  // argument written out in the name. Procedure then names it as its base on the next line.
  catalogue.Register<FsmState<ProcedureManager>>("Zorvek::Runtime::Managers::FsmState<ProcedureManager>");
  catalogue.Register<Procedure, FsmState<ProcedureManager>>("Zorvek::Runtime::Managers::Procedure");
  catalogue.Register<ObjectPoolManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::ObjectPoolManager");
  catalogue.Register<ObjectBase>("Zorvek::Runtime::Managers::ObjectBase");
  catalogue.Register<DownloadManager, Core::ZorvekManager>("Zorvek::Runtime::Managers::DownloadManager");
  // Its base is ZorvekBehaviour, not ZorvekManager as for the managers around it, which matches
  // its class declaration.
  catalogue.Register<ReporterManager, Core::ZorvekBehaviour>("Zorvek::Runtime::Managers::ReporterManager");
  catalogue.Register<IReporter>("Zorvek::Runtime::Managers::IReporter");
}

}  // namespace Zorvek::Runtime::Managers
