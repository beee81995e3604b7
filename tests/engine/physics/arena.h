#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/contact_handler.h"
#include "engine/physics/physics.h"
#include "tests/support/world_fixture.h"

namespace Testing {

/// Writes down the contacts its entity hears of, as "enter Crate", "stay Crate", "exit Crate", "hit Wall",
/// "part Wall"; a test may hand it something to do on an enter.
class ContactLog final : public Engine::Component, public Engine::ContactHandler {
 public:
  std::vector<std::string> heard;
  std::function<void(Engine::Collider& other)> onEnter;
  std::function<void(const Engine::Collision& collision)> onHit;

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerStay(Engine::Collider& other) override { heard.push_back("stay " + other.GetEntity().Name()); }
  void OnTriggerExit(Engine::Collider& other) override { heard.push_back("exit " + other.GetEntity().Name()); }
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnCollisionExit(const Engine::Collision& collision) override {
    heard.push_back("part " + collision.other.GetEntity().Name());
  }
  /// How often it heard this line.
  int Count(const std::string& line) const;
  /// The lines heard since the last call.
  std::vector<std::string> Take();
};

/// A small arena made in the test: walls, crates and balls on the real engine with physics, frame by
/// frame. Gravity is off unless a test turns it on; a frame is 1/60 s unless ConfigureWorld says otherwise.
class Arena : public WorldFixture {
 public:
  static constexpr int kWalls = 6;    // "Obstacles"
  static constexpr int kEnemies = 9;  // "Enemies"

  Engine::Physics& Physics() { return *_physics; }

  /// A lone static box standing at `at`.
  Engine::BoxCollider& Wall(const std::string& name, glm::vec2 at, glm::vec2 size, int layer = kWalls);
  Engine::RigidBody& Body(const std::string& name, glm::vec2 at, Engine::BodyType type = Engine::BodyType::Dynamic);
  /// A dynamic body with a circle.
  Engine::RigidBody& Ball(const std::string& name, glm::vec2 at, float radius = 0.5f, int layer = 0);
  ContactLog& Listen(Engine::Entity& entity) { return entity.AddComponent<ContactLog>(); }
  glm::vec2 At(const Engine::Entity& entity) const { return glm::vec2(entity.Position()); }

 protected:
  void SetUp() override;
  /// Remakes the world with its physics, for tests that compare runs or frame rates.
  void Remake(double frame, std::uint64_t seed = 1);

 private:
  void ConfigureWorld(Engine::WorldOptions& options) override;
  void AddPhysics();
  double _frame = kFrame;
  Engine::Physics* _physics = nullptr;
};

}  // namespace Testing
