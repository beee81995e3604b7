/*
 * Enters the foundation's scene components in the engine's type catalogue, each under its
 * namespace-qualified class name.
 */
#include "game/foundation/foundation_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/foundation/debug/debug_on_screen_console.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/foundation/movement/m_path.h"
#include "game/foundation/spawning/spawnable_object.h"
#include "game/foundation/spawning/spawner.h"
#include "game/foundation/tools/time_helper.h"
#include "game/foundation/tools/wardrobe.h"

namespace Game {

void RegisterFoundationTypes() {
  using Zorvek::Runtime::Core::ZorvekBehaviour;
  auto& catalogue = Engine::TypeCatalogue::Get();
  // The name is a literal of its own: renaming a class does not change it, and the compiler does
  // not check that the two agree. The further template argument names the framework base the
  // component is registered with.
  catalogue.Register<Components::SpawnableObject, ZorvekBehaviour>("Components::SpawnableObject");
  catalogue.Register<Components::Spawner, ZorvekBehaviour>("Components::Spawner");
  catalogue.Register<Managers::CameraManager, ZorvekBehaviour>("Managers::CameraManager");
  catalogue.Register<Managers::CameraResizer, ZorvekBehaviour>("Managers::CameraResizer");
  catalogue.Register<Managers::GUIManager, ZorvekBehaviour>("Managers::GUIManager");
  catalogue.Register<Tools::TimeHelper, ZorvekBehaviour>("Tools::TimeHelper");
  catalogue.Register<Tools::Movement::MPath>("Tools::Movement::MPath");
  catalogue.Register<Tools::Wardrobe::Wardrobe, ZorvekBehaviour>("Tools::Wardrobe::Wardrobe");
  // The console derives straight from Engine::Component, so no ZorvekBehaviour is given here.
  catalogue.Register<Tools::Debug::DebugOnScreenConsole>("Tools::Debug::DebugOnScreenConsole");
}

}  // namespace Game
