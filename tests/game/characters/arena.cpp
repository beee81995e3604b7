/*
 * Builds the world in which the character tests run and records the events they ask about.
 * Populate() registers the types, assembles the systems and then creates the bus, the
 * configuration tables and the witness, which is subscribed last because it needs the bus. SetUp()
 * and RestartAt() both go through it, so pointers and characters from before a restart must not be
 * used afterwards.
 */
#include "tests/game/characters/arena.h"

#include "engine/physics/physics.h"
#include "game/register_types.h"

namespace CharacterTests {

using Managers::Games::Events::DeathEventArgs;
using Managers::Player::Events::AttrsChangedEventArgs;

void Witness::OnEvent(const Zorvek::Runtime::Managers::EventSender&, const DeathEventArgs& e) {
  // Whether the character still exists is noted now, because the stored reference may outlive it.
  deaths.push_back({e.Character, e.Tag, e.Character && !e.Character->IsDestroyed()});
}

void Witness::OnEvent(const Zorvek::Runtime::Managers::EventSender& sender, const AttrsChangedEventArgs&) {
  attrsChanged.push_back(sender);
}

void Arena::SetUp() {
  WorldFixture::SetUp();
  Populate();
}

void Arena::ConfigureWorld(Engine::WorldOptions& options) {
  if (_frame) options.fixedDeltaTime = *_frame;
}

void Arena::RestartAt(double frameSeconds) {
  // Stored before the reset, because ConfigureWorld() reads it when the new world is set up.
  _frame = frameSeconds;
  ResetWorld();
  Populate();
}

void Arena::Populate() {
  RegisterAllTypes();
  _catalogue = &UseAssets();
  WorldSystems systems;
  systems.physics = true;
  systems.animation = true;
  AddSystems(systems);
  Assemble(std::move(systems));
  World().GetSystem<Engine::Physics>()->SetGravity({0, 0});
  _bus = &World().CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
  _configs = &World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  _witness = &World().CreateEntity("Witness").AddComponent<Witness>();
  _bus->Subscribe<DeathEventArgs>(*_witness);
  _bus->Subscribe<AttrsChangedEventArgs>(*_witness);
}

Characters::Character& Arena::Spawn(const std::string& address, glm::vec2 at) {
  Engine::Entity& entity = _catalogue->InstantiateNow(address);
  entity.SetPosition({at.x, at.y, 0});
  return *entity.GetComponent<Characters::Character>();
}

}  // namespace CharacterTests
