#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/foundation/tools/layer_helper.h"

namespace Engine {
class AudioClip;
class Template;
}  // namespace Engine

namespace Components {
class WarningLine;
}

namespace Characters {

class Ability;
class Bullet;
class Character;

/// One attack of one character: an ordered list of phases (play an animation to its end, track the aim,
/// pause, spawn), and the blow at the model's "Attack" event, which by default fires volleys of bullets:
/// max(1, multi-shot) of them, each a three-way fan with the three-way shot, plus the rear arrow. The
/// character's own object carries it; its caller runs WaitAttack and cancels it.
class AttackAction : public Zorvek::Runtime::Core::ZorvekBehaviour, public IBulletLayers {
 public:
  using Phase = std::function<Engine::Routine()>;
  /// The fan of a three-way shot, in degrees.
  static constexpr float kSpread = 30;
  /// A volley follows the one before after this many seconds divided by the bullet speed.
  static constexpr float kVolleyDistance = 1.2f;

  static void Describe(Engine::Fields<AttackAction>& fields);

  int AttackLayer() const override { return attackLayer; }
  int ImpassableLayer() const override { return impassableLayer; }
  virtual float BulletSpeed() const;
  virtual float BulletRange() const;
  /// The phases of one attack, in order; each call of a phase makes a new routine.
  virtual std::vector<Phase> GetWholeActions() = 0;
  /// Stops the volleys and hides the warning line; the caller stops the phases.
  virtual void Cancel();
  /// The blow: starts the volleys unless they are running.
  virtual void OnAttack();

  /// One whole attack.
  Engine::Routine WaitAttack();
  Character* Attacker() const;
  float Angle() const { return _angle; }
  void SetAngle(float angle) { _angle = angle; }
  /// The attack's first volley has started.
  bool IsAttackLaunched() const { return _isAttackLaunched; }
  bool IsVolleying() const;

  int impassableLayer = Tools::Helpers::LayerHelper::LayerObstacles;
  int attackLayer = Tools::Helpers::LayerHelper::LayerPlayer;
  Engine::AssetRef<Engine::Template> sampleBullet;

 protected:
  void OnStart() override;

  /// A blow that looses its shot without the volleys counts as launched once the shot is away.
  void MarkAttackLaunched() { _isAttackLaunched = true; }
  Engine::Routine OnAttackCoroutine();
  void OnShootBullets(bool isFirst);
  void ShootBullets(bool isFirst, float baseAngle, int count);
  /// A bullet of the template at the attacker's muzzle, with this action's speed, range and layers, not yet
  /// shot; nullptr without a template.
  Bullet* MakeBullet();
  void PlayAudio(const std::string& clip, float target);
  void UpdateAction(const std::string& action, float target);
  Engine::Routine WaitActionEnd(std::string action, float target);
  void UpdateWeaponAngle(float angle);
  float GetCurrentAngle() const;
  /// The attacker's warning line (the first among its children, inactive ones too) at the bullet range.
  void ShowWarningLine();
  void HideWarningLine();
  /// From the muzzle along the angle.
  void UpdateWarningLineAngle(float angle);
  void UpdateWarningLineColor(Engine::Color colour);

 private:
  Engine::Ref<Character> _attacker;
  Engine::Ref<Ability> _aimAbility;
  float _angle = 0;
  bool _isAttackLaunched = false;
  Engine::RoutineHandle _attackCoroutine;
  Engine::Ref<Components::WarningLine> _warningLine;
};

}  // namespace Characters
