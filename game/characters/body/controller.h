#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/fields.h"
#include "framework/core/zorvek_behaviour.h"

namespace Engine {
class Collider;
class RigidBody;
}  // namespace Engine

namespace Characters {

class Character;

/// Moves a character's rigid body: walking goes through MovePosition, knock-back gathers here and is
/// applied as a force that decays over the physics steps, and a teleport sets the transform directly. It
/// also switches the character's colliders off and on (a dead enemy can no longer be hit).
class Controller final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// Multiplies every knock-back force.
  static constexpr float RepellingCoefficient = 230;

  static void Describe(Engine::Fields<Controller>& fields) { fields.Add("freeMovement", &Controller::freeMovement); }

  bool Selectable() const { return _selectable; }
  void SetSelectable(bool selectable);
  /// Adds knock-back along the direction (normalised; a direction shorter than 0.00001 adds nothing).
  void Impact(glm::vec3 direction, float force);
  /// The knock-back gathered and not yet decayed.
  glm::vec3 PendingImpact() const { return _impact; }
  /// Carried there by the next physics step, when free movement is on.
  void MovePosition(glm::vec2 position);
  /// Placed there at once, whatever free movement says.
  void Teleport(glm::vec3 position);
  /// The character exists and is Normal (or has no condition to be in).
  bool CanBeControlled() const;
  Engine::RigidBody* Rigidbody() const;

  /// When off, walking moves are ignored.
  bool freeMovement = true;

 protected:
  void OnWake() override;
  void OnPhysicsStep() override;

 private:
  void UpdateColliders();

  Engine::Ref<Character> _character;
  Engine::Ref<Engine::RigidBody> _rigidbody;
  std::vector<Engine::Ref<Engine::Collider>> _colliders;
  glm::vec3 _impact{0.0f};
  bool _selectable = true;
};

}  // namespace Characters
