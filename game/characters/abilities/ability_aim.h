#pragma once

#include <glm/vec3.hpp>

#include "engine/content/fields.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/combat/i_aim.h"
#include "game/characters/combat/i_attack_target.h"
#include "game/foundation/tools/layer_helper.h"

namespace Components {
class AttackIndicator;
}

namespace Characters {

/// Keeps a character's target, the nearest valid one of its layers within its hunting range, and the angle
/// from its heart toward it, which its attacks and its facing follow. It looks again every frame when it
/// hunts dynamically; otherwise a target once found is kept. Its marker among the children shows exactly
/// while the target is there, turned toward it.
class AbilityAim : public Ability, public IAim {
 public:
  static void Describe(Engine::Fields<AbilityAim>& fields);

  /// Where the search starts: the ability's own transform.
  glm::vec3 Position() const;
  float Angle() const override { return _angle; }
  void SetAngle(float angle) { _angle = angle; }
  /// The target, or null (none found yet, or destroyed since).
  IAttackTarget* Target() const;
  void SetTarget(IAttackTarget* target);
  bool HasLiveTarget() const override;

  int layerMask = Tools::Helpers::LayerHelper::LayerPlayer;
  bool dynamicHunting = false;

 protected:
  /// Finds the aim marker among the children, inactive ones too.
  void OnWake() override;
  // Aiming runs in the component's own update, before or after the character's abilities, every frame.
  void OnUpdate() override;

 private:
  Engine::Ref<Components::AttackIndicator> _indicator;
  Engine::Ref<IAttackTarget> _target;
  float _angle = 0;
};

}  // namespace Characters
