/*
 * Assembles a world directly from chosen systems, without booting the game, and fills it with
 * character prefabs. Gravity is zeroed and the event and configs entities are created before the
 * first prefab is instantiated.
 */
#include "bench/support/crowd.h"

#include "engine/content/asset_catalogue.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/services/event_manager.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "world_assembly.h"

namespace Bench {

Crowd::Crowd(int count, const std::function<int(int)>& placeOf)
    : world(std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep())) {
  RegisterAllTypes();
  WorldSystems systems;
  systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
  systems.physics = true;
  systems.animation = true;
  AssembleWorld(*world, std::move(systems));
  world->GetSystem<Engine::Physics>()->SetGravity({0, 0});
  world->CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
  world->CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  auto& catalogue = *world->GetSystem<Engine::AssetCatalogue>();
  const char* kinds[] = {"Assets/Arts/Characters/Prefabs/Bandit.prefab",
                         "Assets/Arts/Characters/Prefabs/StrawTarget.prefab"};
  for (int i = 0; i < count; ++i) {
    // Index 0 is the hero; after it odd indices take the straw target and even ones the bandit.
    const char* address = i == 0 ? "Assets/Arts/Characters/Prefabs/Hero.prefab" : kinds[i % 2];
    Engine::Entity& entity = catalogue.InstantiateNow(address);
    const int place = placeOf(i);
    // Integer division picks the row and the remainder the column: cell 17 is column 2, row 1, at
    // (2.4, 1.2).
    entity.SetPosition({static_cast<float>(place % 15) * 1.2f, static_cast<float>(place / 15) * 1.2f, 0});
    // Kept in creation order, so `characters[i]` stands in cell `placeOf(i)`.
    characters.push_back(entity.GetComponent<Characters::Character>());
  }
}

}  // namespace Bench
