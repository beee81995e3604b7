#pragma once

#include <glm/vec2.hpp>

#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"

namespace Engine {

namespace PhysicsDetail {
struct BodyState;
}

enum class BodyType { Dynamic, Kinematic, Static };
enum class BodyInterpolation { None, Interpolate };

template <>
struct EnumNames<BodyType> {
  static constexpr EnumMember<BodyType> members[] = {
      {"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}};
};
template <>
struct EnumNames<BodyInterpolation> {
  static constexpr EnumMember<BodyInterpolation> members[] = {{"None", BodyInterpolation::None},
                                                              {"Interpolate", BodyInterpolation::Interpolate}};
};

/// Puts its entity under the physics world: a dynamic body is moved by forces, contacts and MovePosition,
/// a kinematic one only by MovePosition and its velocity, a static one never. The colliders on its entity
/// and on children without a body of their own are its shapes. After each physics step the body writes its
/// position (and its rotation about z, unless fixed) into the entity; writing the entity's transform
/// teleports the body at once.
class RigidBody final : public Component {
 public:
  static void Describe(Fields<RigidBody>& fields);

  BodyType bodyType = BodyType::Dynamic;
  /// Kilograms; the colliders' shapes only spread it.
  float mass = 1;
  float linearDamping = 0;
  float gravityScale = 1;
  bool fixedRotation = false;
  /// Drawn between physics steps at the pose interpolated from the last two, so that 50 steps on 60
  /// frames move evenly.
  BodyInterpolation interpolation = BodyInterpolation::None;

  /// Applies the fields above after code changed them; they are otherwise read when the body is switched on.
  void Refresh();

  /// Where the body is now: after the last step, move or teleport. The entity's position without a body.
  glm::vec2 Position() const;
  /// Degrees about z.
  float Rotation() const;
  glm::vec2 Velocity() const;
  void SetVelocity(glm::vec2 velocity);
  bool IsAwake() const;

  /// A dynamic body is carried to `position` by the next physics step: the moves asked for before one step
  /// add up as displacements, stop at solid colliders and leave the velocity that forces gave it alone, so
  /// walking cancels neither a knock-back nor a dash. A kinematic or static body is placed there at once.
  void MovePosition(glm::vec2 position);
  /// Pushes a dynamic body for the next physics step only; nothing on other bodies.
  void AddForce(glm::vec2 force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  PhysicsDetail::BodyState* _state = nullptr;
};

}  // namespace Engine
