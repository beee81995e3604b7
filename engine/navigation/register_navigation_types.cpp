/*
 * Ties NavigationSurface to the fixed string name under which the type catalogue holds it.
 */
#include "engine/navigation/register_navigation_types.h"

#include "engine/content/type_catalogue.h"
#include "engine/navigation/navigation_surface.h"

namespace Engine {

void RegisterNavigationTypes() { TypeCatalogue::Get().Register<NavigationSurface>("Engine::NavigationSurface"); }

}  // namespace Engine
