#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "game/characters/attacks/attack_action.h"

namespace Characters {

/// The clips of the enemies' attacks, by address.
struct AttackSounds {
  static constexpr const char* bowDraw = "Assets/Audio/Sound/BowDraw";
  static constexpr const char* bowShoot = "Assets/Audio/Sound/BowShoot";
  /// The spear's thrust cuts the air as the halberd's swing does.
  static constexpr const char* bowSwing = "Assets/Audio/Sound/HalberdSwing";
};

/// The base of the ordinary enemies' attacks: a wind-up, a while of following the hero with the aim, and
/// the blow, whose "Attack" event fires the volleys (the special attacks do their work in the phases).
class EnemyAttackAction : public AttackAction {
 protected:
  /// Follows the aim for `seconds`: the angle is taken anew each frame (and the weapon turned to it, when
  /// asked) while less time has passed; the bullets fly along the last angle taken.
  Engine::Routine AimFor(float seconds, bool turnWeapon);
  Engine::Routine Pause(float seconds);
  /// The bow's draw: the sound, the weapon turned to the attack's angle, and the draw animation.
  Engine::Routine DrawBow();
  /// The bow's release: the sound and the release animation.
  Engine::Routine ReleaseBow();
  /// The spear's thrust of the gatekeeper and the blockhead: a quick lift, the aimed hold, the strike.
  std::vector<Phase> SpearThrust();
};

/// The hill bandit's stone thrower: winds up while it aims for 1.2 s, then throws.
class ActionThrowStone final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override;
};

/// The bandit chief's whirling axe: aims for 1.6 s while its wind-up plays at its own pace, then throws.
class ActionWhirlingAxe final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override;
};

/// The gatekeeper's spear.
class ActionSwingSword final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override { return SpearThrust(); }
};

/// The blockhead with the axe: the same thrust as the gatekeeper's.
class ActionBlockheadAxe final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override { return SpearThrust(); }
};

/// The blockhead bowman: draws, aims 1.5 s, holds 0.5 s, looses.
class ActionBlockheadBow final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override;
};

/// The archer: draws, aims 1.5 s, looses at once.
class ActionArcherBow final : public EnemyAttackAction {
 public:
  std::vector<Phase> GetWholeActions() override;
};

/// The archer with a warning line: while it aims, the line from its bow fades from faint red to opaque
/// white; the line goes when the arrow leaves.
class ActionArcherExBow final : public EnemyAttackAction {
 public:
  static constexpr float kAimSeconds = 1.5f;
  /// The line's first colour, 0xFFD60000.
  static constexpr Engine::Color kStartColor{214.0f / 255.0f, 0, 0, 1};

  /// The line's colour after `time` seconds of aiming.
  static Engine::Color WarningColorAt(float time);

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override;

 private:
  Engine::Routine AimWithWarning();
};

/// The vine dryad: a long cast, then one vine along the angle it began with.
class ActionVineAttack final : public EnemyAttackAction {
 public:
  static void Describe(Engine::Fields<ActionVineAttack>& fields) { fields.Add("sfx", &ActionVineAttack::sfx); }

  std::vector<Phase> GetWholeActions() override;

  /// The address of the vine's clip.
  std::string sfx;

 private:
  Engine::Routine ShootVine();
};

}  // namespace Characters
