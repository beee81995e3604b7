/*
 * Runs one pass a frame: search for a target if needed, switch the marker to match, then measure
 * the angle and turn the marker by it. The stored target is shared by all three steps, and
 * SetTarget can replace it from outside between frames.
 */
#include "game/characters/abilities/ability_aim.h"

#include "engine/scene/world.h"
#include "game/characters/attributes/character_attributes.h"
#include "game/characters/body/character_model.h"
#include "game/characters/combat/attack_helper.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/coordinate_helper.h"
#include "game/views/hud/world_indicators.h"

namespace Characters {

using Models::Enums::AttributeType;

void AbilityAim::Describe(Engine::Fields<AbilityAim>& fields) {
  fields.Add("layerMask", &AbilityAim::layerMask).Add("dynamicHunting", &AbilityAim::dynamicHunting);
}

glm::vec3 AbilityAim::Position() const { return GetEntity().Position(); }

IAttackTarget* AbilityAim::Target() const { return _target.TryGet(); }

void AbilityAim::SetTarget(IAttackTarget* target) {
  // A hunter finds the same target frame after frame: its reference is kept rather than made again.
  if (target && _target.TryGet() == target) return;
  // A null target also gets here and clears the stored one.
  _target = Engine::Ref<IAttackTarget>(target);
}

bool AbilityAim::HasLiveTarget() const {
  const IAttackTarget* target = Target();
  return target && target->Obj().Alive();
}

void AbilityAim::OnWake() {
  // The base looks up the owner; without it OnUpdate would return at once every frame.
  Ability::OnWake();
  _indicator = GetEntity().GetComponentInChildren<Components::AttackIndicator>(true);
}

void AbilityAim::OnUpdate() {
  const Character* owner = Owner();
  if (!owner) return;
  // Without dynamic hunting a target that still exists is kept even when it is no longer alive,
  // and no other is searched for.
  if (dynamicHunting || !Target()) {
    const float radius = owner->Attributes().FloatOf(AttributeType::HuntingRange);
    SetTarget(AttackHelper::FindTarget(GetWorld(), Position(), radius, layerMask));
  }
  Components::AttackIndicator* indicator = _indicator.TryGet();
  bool live = HasLiveTarget();
  if (indicator && indicator->Active() != live) {
    indicator->SetActive(live);
    // The marker's own hooks ran: the target is asked again.
    live = HasLiveTarget();
  }
  // With no live target the angle keeps its last value.
  if (!live) return;
  const CharacterModel* model = owner->Model();
  const Engine::Entity* heart = model ? model->Heart() : nullptr;
  const glm::vec3 from = heart ? heart->Position() : (model ? model->GetEntity().Position() : Position());
  _angle = Tools::CoordinateHelper::CalculateDeg(Target()->Position(), from);
  if (indicator) indicator->UpdateAngle(_angle);
}

}  // namespace Characters
