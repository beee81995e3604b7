#include "framework/core/register_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/reference_collector.h"
#include "framework/core/zorvek_behaviour.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Core {

// SingletonBehaviour<T> is a template: a singleton registers itself with ZorvekBehaviour as its base.
void RegisterTypes() {
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<ZorvekBehaviour>("Zorvek::Runtime::Core::ZorvekBehaviour");
  catalogue.Register<ZorvekManager, ZorvekBehaviour>("Zorvek::Runtime::Core::ZorvekManager");
  catalogue.Register<ReferenceCollector>("Zorvek::Runtime::Core::ReferenceCollector");
}

}  // namespace Zorvek::Runtime::Core
