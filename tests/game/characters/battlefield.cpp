/*
 * Extends the Arena fixture into a small playable level in which enemies run by behaviour trees
 * share a navigation surface with the hero of a real session. Field, Wall and SpawnEnemy do their
 * work inside World().Build, while the hero comes from the GameManager that StartSession sets up.
 * Hero and PutHero go through GameManager::Current, so they need a started session. RunningLeaf
 * reads a behaviour runner's trace to tell which leaf an enemy reached.
 */
#include "tests/game/characters/battlefield.h"

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_system.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/attributes/attribute_value.h"
#include "game/characters/body/controller.h"
#include "game/progression/games/game_manager.h"

namespace CharacterTests {

void Battlefield::AddSystems(WorldSystems& systems) {
  systems.navigation = Engine::NavigationOptions{_cache.Path()};
  systems.behaviour = true;
}

void Battlefield::SetUp() {
  Arena::SetUp();
  // The arena's catalogue was made before the behaviour system: it learns tree files now.
  Engine::AddBehaviourTreeLoader(Catalogue());
}

// Registers the tree loader again after the restart, as SetUp does; calling RestartAt directly
// would leave that step out.
void Battlefield::Restart() {
  RestartAt(kFrame);
  Engine::AddBehaviourTreeLoader(Catalogue());
}

void Battlefield::Field(glm::vec2 size) {
  World().Build([&] {
    auto& surface = World().CreateEntity("Walkable").AddComponent<Engine::NavigationSurface>();
    surface.size = size;
    surface.agents = {{0, 0.25f}};
  });
}

void Battlefield::Wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
  World().Build([&] {
    Engine::Entity& wall = World().CreateEntity(name);
    wall.SetLayer(kWalls);
    wall.SetPosition({at, 0});
    wall.AddComponent<Engine::BoxCollider>().size = size;
  });
}

void Battlefield::StartSession(glm::vec2 heroAt) {
  Engine::Entity& game = World().CreateEntity("Game");
  // The entity stays inactive while the manager is added and given its prefab, so the manager
  // becomes active only once characterPrefab is set.
  game.SetActive(false);
  auto& session = game.AddComponent<Managers::GameManager>();
  session.characterPrefab = Engine::AssetRef<Engine::Template>(kHero);
  game.SetActive(true);
  // Hero() dereferences the session's player, so a frame has to run before its first use below.
  RunFrames(1);
  // The hero stands where the test puts it and does not shoot back: the tests script its moves.
  if (auto* autoAttack = Hero().GetComponent<Characters::PlayerAI>()) autoAttack->SetEnabled(false);
  PutHero(heroAt);
  RunFrames(1);
}

Characters::Character& Battlefield::Hero() { return *Managers::GameManager::Current()->Player(); }

void Battlefield::PutHero(glm::vec2 at) { Hero().Controller()->Teleport({at, 0}); }

Characters::Character& Battlefield::SpawnEnemy(const std::string& kind, glm::vec2 at) {
  Characters::Character* enemy = nullptr;
  World().Build([&] {
    Engine::Entity& entity = Catalogue().InstantiateNow(std::string(kEnemies) + kind + ".prefab");
    entity.SetPosition({at, 0});
    // The character is looked up on the template's root entity and dereferenced after the build,
    // so an enemy template needs its Character there.
    enemy = entity.GetComponent<Characters::Character>();
  });
  return *enemy;
}

void Battlefield::SetAttribute(Characters::Character& c, Models::Enums::AttributeType type, float value) {
  c.Attributes().Get(type).BasicMap.AddOrUpdateValue(Characters::AttributeValue::kBasicKey, value);
}

// Cuts the trace after its last slash: "root/hunt/shoot" gives "shoot", and a trace without a
// slash comes back whole. An entity with no behaviour runner gives an empty string.
std::string RunningLeaf(const Characters::Character& enemy) {
  const auto* runner = enemy.GetComponent<Engine::BehaviourRunner>();
  if (!runner) return {};
  const std::string& trace = runner->Trace();
  const auto slash = trace.rfind('/');
  return slash == std::string::npos ? trace : trace.substr(slash + 1);
}

}  // namespace CharacterTests
