#pragma once

#include <vector>

#include "game/characters/attacks/attack_action.h"

namespace Characters {

/// The clips of the hero's blows, the bowstring's release and the halberd's swing, where the scene's
/// AudioClips sets none.
struct PlayerWeaponSounds {
  static constexpr const char* kBowShoot = "Assets/Audio/Sound/BowShoot";
  static constexpr const char* kHalberdSwing = "Assets/Audio/Sound/HalberdSwing";
};

/// The hero's bow: a 0.2 s draw with the bow turned to the aim, the release sound and a 0.2 s release whose
/// "Attack" event looses the volleys; every blow spends a gathered charge.
class ActionPlayerBow final : public AttackAction {
 public:
  static constexpr const char* kDraw = "main/bow/0/normal/attack1";
  static constexpr const char* kRelease = "main/bow/0/normal/attack3";
  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;

 private:
  Engine::Routine Draw();
  Engine::Routine Release();
};

/// The hero's charged bow shot: a 0.4 s draw and a 0.6 s release that looses one heavy arrow, its damage
/// times the powerful attack, with no volleys, fans or rear arrow.
class ActionPlayerBowPowerful final : public AttackAction {
 public:
  static constexpr const char* kDraw = "main/bow/0/powerful/attack1";
  static constexpr const char* kRelease = "main/bow/0/powerful/attack3";
  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;

 private:
  Engine::Routine Draw();
  Engine::Routine Release();
};

/// The hero's halberd: a 0.1 s thrust turned to the aim and a 0.2 s follow-through; the blow looses the
/// volleys (short strikes) with the swing's sound.
class ActionPlayerHalberd final : public AttackAction {
 public:
  static constexpr const char* kThrust = "main/spear/normal/attack1";
  static constexpr const char* kFollow = "main/spear/normal/attack2";
  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;

 private:
  Engine::Routine Thrust();
};

/// The hero's charged halberd: a 0.4 s wind-up, a 0.2 s strike and a 0.2 s recovery; the blow is one heavy
/// strike as the charged bow's.
class ActionPlayerHalberdPowerful final : public AttackAction {
 public:
  static constexpr const char* kWindUp = "main/spear/powerful/attack1";
  static constexpr const char* kStrike = "main/spear/powerful/attack2";
  static constexpr const char* kRecover = "main/spear/powerful/attack3";
  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;

 private:
  Engine::Routine WindUp();
};

}  // namespace Characters
