#pragma once

#include <glm/vec3.hpp>

#include "game/characters/abilities/ability.h"

namespace Characters {

class AbilityMovement;

/// Mirrors the character's model to face left or right: toward the aim while attacking, along the walk
/// otherwise; walking straight up or down keeps the side last faced.
class AbilityOrientation final : public Ability {
 public:
  static void Describe(Engine::Fields<AbilityOrientation>& fields);

  bool IsFacingLeft() const { return _faceDirection == FacingDirections::Left; }
  FacingDirections FaceDirection() const { return _faceDirection; }
  /// The model's rotation on that side, each angle modulo 360.
  glm::vec3 GetRotation(FacingDirections direction) const;

  void ProcessAbility() override;

  glm::vec3 modelRotationValueLeft{0, 180, 0};
  glm::vec3 modelRotationValueRight{0, 0, 0};
  float absoluteThresholdMovement = 0.5f;

 protected:
  void OnStart() override;

 private:
  FacingDirections WantedDirection() const;

  FacingDirections _faceDirection = FacingDirections::Right;
  float _lastNonNullXMovement = 0;
  Engine::Ref<AbilityMovement> _movementAbility;
};

}  // namespace Characters
