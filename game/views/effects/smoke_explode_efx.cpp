/*
 * Spawns the smoke prefab under the shared run-time node and then moves it into place. Without an
 * asset catalogue, or while the world is being torn down, nothing is made.
 */
#include "game/views/effects/smoke_explode_efx.h"

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "game/views/other_objects.h"

namespace Components {

void SmokeExplodeEfx::Show(Engine::World& world, glm::vec3 position) {
  auto* catalogue = world.GetSystem<Engine::AssetCatalogue>();
  if (!catalogue || world.IsTearingDown()) return;
  Engine::Entity& smoke = catalogue->InstantiateNow(kAddress, OtherObjects::Node());
  if (smoke.GetComponent<SmokeExplodeEfx>()) smoke.SetPosition(position);
}

}  // namespace Components
