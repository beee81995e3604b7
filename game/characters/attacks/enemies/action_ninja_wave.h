#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "game/characters/attacks/attack_action.h"

namespace Characters {

/// The ninja's attack: a quick cut, a held breath, and four waves in a plus or a cross, whatever the hero's
/// place. Its blink (vanish in smoke, reappear elsewhere) moves the ninja for its behaviour tree.
class ActionNinjaWave final : public AttackAction {
 public:
  static constexpr float kBlinkSeconds = 0.5f;

  static void Describe(Engine::Fields<ActionNinjaWave>& fields) { fields.Add("objectUI", &ActionNinjaWave::objectUI); }

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;
  /// Four full-damage waves at 0, 90, 180 and 270 degrees, or at 45, 135, 225 and 315, with equal chance.
  void FireWaves();
  /// Vanishes, and half a second later stands at `position`, visible and hittable again, also when the
  /// routine is stopped half-way.
  Engine::Routine BlinkToTarget(glm::vec3 position);
  void UpdateHpBarVisibility(bool visible);

  /// The ninja's health bar, hidden during a blink.
  Engine::Ref<Engine::Entity> objectUI;

 private:
  Engine::Routine Pause(float seconds);
};

}  // namespace Characters
