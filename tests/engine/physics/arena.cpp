/*
 * Builds the small physics worlds of the tests and writes down the contacts heard in them. SetUp
 * and Remake both end in AddPhysics, which assembles the world with physics on, keeps the pointer
 * that Physics() hands out and turns gravity off. Wall, Body and Ball then create entities in that
 * world, so they need SetUp to have run.
 */
#include "tests/engine/physics/arena.h"

#include <algorithm>

#include "engine/content/type_catalogue.h"

namespace Testing {

void ContactLog::OnTriggerEnter(Engine::Collider& other) {
  heard.push_back("enter " + other.GetEntity().Name());
  if (onEnter) onEnter(other);
}

void ContactLog::OnCollisionEnter(const Engine::Collision& collision) {
  heard.push_back("hit " + collision.other.GetEntity().Name());
  if (onHit) onHit(collision);
}

int ContactLog::Count(const std::string& line) const {
  return static_cast<int>(std::count(heard.begin(), heard.end(), line));
}

// The exchange leaves the list empty, so a Count after it covers newer lines alone.
std::vector<std::string> ContactLog::Take() { return std::exchange(heard, {}); }

void Arena::SetUp() {
  WorldFixture::SetUp();
  AddPhysics();
}

// The frame length is stored first, because ConfigureWorld reads it for the new world's options.
// The physics pointer belongs to one world, so AddPhysics must follow each reset.
void Arena::Remake(double frame, std::uint64_t seed) {
  _frame = frame;
  ResetWorld(seed);
  AddPhysics();
}

void Arena::ConfigureWorld(Engine::WorldOptions& options) { options.fixedDeltaTime = _frame; }

void Arena::AddPhysics() {
  WorldSystems systems;
  systems.physics = true;
  Assemble(std::move(systems));
  _physics = &Engine::Physics::Of(World());
  _physics->SetGravity({0, 0});
}

Engine::BoxCollider& Arena::Wall(const std::string& name, glm::vec2 at, glm::vec2 size, int layer) {
  Engine::BoxCollider* box = nullptr;
  // Built with wakes held back, so that the shape is made from the fields set here.
  World().Build([&] {
    Engine::Entity& wall = World().CreateEntity(name);
    wall.SetLayer(layer);
    wall.SetPosition({at, 0});
    box = &wall.AddComponent<Engine::BoxCollider>();
    box->size = size;
  });
  return *box;
}

// No collider is added, so the body touches nothing until the test gives it a shape.
Engine::RigidBody& Arena::Body(const std::string& name, glm::vec2 at, Engine::BodyType type) {
  Engine::RigidBody* body = nullptr;
  World().Build([&] {
    Engine::Entity& entity = World().CreateEntity(name);
    entity.SetPosition({at, 0});
    body = &entity.AddComponent<Engine::RigidBody>();
    body->bodyType = type;
  });
  return *body;
}

Engine::RigidBody& Arena::Ball(const std::string& name, glm::vec2 at, float radius, int layer) {
  Engine::RigidBody* body = nullptr;
  World().Build([&] {
    Engine::Entity& entity = World().CreateEntity(name);
    entity.SetPosition({at, 0});
    entity.SetLayer(layer);
    body = &entity.AddComponent<Engine::RigidBody>();
    entity.AddComponent<Engine::CircleCollider>().radius = radius;
  });
  return *body;
}

}  // namespace Testing
