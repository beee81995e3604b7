/*
 * Decides once per frame which side a character faces and turns the model when that side changes.
 * ProcessAbility asks WantedDirection, which reads the aim's angle while attacking and the
 * movement ability's direction while walking, and otherwise answers with the current side.
 * _faceDirection holds the result between frames.
 */
#include "game/characters/abilities/ability_orientation.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "game/characters/abilities/ability_movement.h"
#include "game/characters/body/character_model.h"
#include "game/characters/combat/i_aim.h"
#include "game/characters/core/character.h"

namespace Characters {

void AbilityOrientation::Describe(Engine::Fields<AbilityOrientation>& fields) {
  fields.Add("modelRotationValueLeft", &AbilityOrientation::modelRotationValueLeft)
      .Add("modelRotationValueRight", &AbilityOrientation::modelRotationValueRight)
      .Add("absoluteThresholdMovement", &AbilityOrientation::absoluteThresholdMovement);
}

glm::vec3 AbilityOrientation::GetRotation(FacingDirections direction) const {
  const glm::vec3 rotation = direction == FacingDirections::Left ? modelRotationValueLeft : modelRotationValueRight;
  // fmod keeps the sign of its input: 540 becomes 180, and -450 becomes -90.
  return {std::fmod(rotation.x, 360.0f), std::fmod(rotation.y, 360.0f), std::fmod(rotation.z, 360.0f)};
}

void AbilityOrientation::OnStart() {
  Ability::OnStart();
  if (Character* owner = Owner()) _movementAbility = owner->FindAbility<AbilityMovement>();
}

// Dereferences the owner unchecked, so the caller must have ruled out null, as ProcessAbility
// does.
FacingDirections AbilityOrientation::WantedDirection() const {
  const Character* owner = Owner();
  switch (owner->CurrentMovement()) {
    case MovementStates::Attacking: {
      // The aim is an ability too; the first one that aims decides.
      for (const auto& ref : owner->Abilities()) {
        if (const auto* aim = dynamic_cast<const IAim*>(ref.TryGet()); aim && aim->HasLiveTarget()) {
          const float angle = aim->Angle();
          // Both bounds belong to the left side: 90, 120 and 270 face left, 300 faces right.
          return angle >= 90 && angle <= 270 ? FacingDirections::Left : FacingDirections::Right;
        }
      }
      return _faceDirection;
    }
    case MovementStates::Walking: {
      const AbilityMovement* movement = _movementAbility.TryGet();
      const glm::vec2 walk = movement ? movement->Movement() : glm::vec2(0.0f);
      // Movement() has length 1 or 0, so with the default threshold of 0.5 any walk passes and
      // only a standstill keeps the side.
      if (glm::length(walk) < absoluteThresholdMovement) return _faceDirection;
      const float x = walk.x == 0 ? _lastNonNullXMovement : walk.x;
      return x >= 0 ? FacingDirections::Right : FacingDirections::Left;
    }
    default:
      return _faceDirection;
  }
}

void AbilityOrientation::ProcessAbility() {
  const Character* owner = Owner();
  if (!owner || !Permitted() || owner->CurrentCondition() != Conditions::Normal) return;
  const FacingDirections wanted = WantedDirection();
  // Leaving here while the side is unchanged means the model's rotation is written only on a turn.
  if (wanted == _faceDirection) return;
  _faceDirection = wanted;
  if (CharacterModel* model = owner->Model()) model->UpdateRotation(GetRotation(wanted));
  const AbilityMovement* movement = _movementAbility.TryGet();
  if (movement && movement->Movement().x != 0) _lastNonNullXMovement = movement->Movement().x;
}

}  // namespace Characters
