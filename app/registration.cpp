#include "registration.h"

#include "demo_components.h"
#include "engine/graphics/graphics_fields.h"
#include "framework/services/register_types.h"

void RegisterAllTypes() {
  Engine::RegisterGraphicsTypes();
  Zorvek::Runtime::Managers::RegisterTypes();
  Demo::RegisterTypes();
}
