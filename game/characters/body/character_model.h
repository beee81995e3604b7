#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/animation/animation_state.h"
#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "framework/services/event_manager.h"
#include "game/characters/core/character_states.h"
#include "game/foundation/configs/character_configs.h"
#include "game/progression/player/player_events.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Characters {

class Character;

/// A character's animated look, on a child of the character: it owns the body's skeleton, loops idle and
/// walk by the movement state, fits attack animations to the attack speed, turns the weapon bone to the
/// aim, wears the weapon skin, tints the body, gives bullets their muzzle and forwards the animation's
/// events, "Attack" above all, which releases a volley.
class CharacterModel : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static constexpr const char* kWeaponBone = "WeaponNode";
  static constexpr const char* kMuzzleBone = "Weapon_03";
  static constexpr const char* kAttackEvent = "Attack";
  static constexpr const char* kWeaponSkinPrefix = "Weapon/";
  /// The empty hand.
  static constexpr const char* kEmptyHand = "Weapon/0";

  static void Describe(Engine::Fields<CharacterModel>& fields) { fields.Add("heart", &CharacterModel::heart); }

  using AnimationEvent = std::function<void(std::string_view eventName)>;

  /// Every event of the body's animation, by name.
  AnimationEvent OnEventAction;
  /// The "Attack" event; set by the attack that waits for its volley.
  std::function<void()> OnAttackAction;

  Character* GetCharacter() const { return _character.TryGet(); }
  Engine::SkeletonAnimation* Skeleton() const { return _skeleton.TryGet(); }
  /// The body's centre: where the character is aimed at and shoots from; null when not authored.
  Engine::Entity* Heart() const { return heart.TryGet(); }

  // The configured names; empty without a configuration.
  std::string IdleAnim() const { return _confAnim ? _confAnim->idle : std::string(); }
  std::string WalkAnim() const { return _confAnim ? _confAnim->walk : std::string(); }
  std::string HurtAnim() const { return _confAnim ? _confAnim->hurt : std::string(); }
  std::string DeathAnim() const { return _confAnim ? _confAnim->die : std::string(); }

  void UpdateMovementState(MovementStates state);
  void UpdateAnimation(std::string_view action, bool loop);
  void UpdateTimeScale(float scale);
  /// Makes the animation last `time` seconds; the hero's attacks go faster with its attack speed.
  void UpdateAnimDuration(std::string_view anim, float time);
  /// Plays the animation once on track 0 and ends with it; an empty name ends at once.
  Engine::Routine WaitAnimation(std::string action);
  void UpdateColor(Engine::Color color);
  /// The muzzle in the world; the model's own position without the bone.
  glm::vec3 GetBulletSpawn() const;
  /// The aim in degrees: the weapon bone turns to aim + 180 facing left (the model is mirrored), -aim right.
  void UpdateWeaponAngle(float angle);
  void ResetWeaponAngle();
  /// Wears the weapon skin (the empty hand for an empty name).
  void UpdateWeapon(const std::string& skinName);
  /// The weapon skin worn now.
  std::string WeaponSkin() const;
  /// Facing left: the model's x axis points left in the world.
  bool FacingLeft() const;

  Engine::Ref<Engine::Entity> heart;

 protected:
  virtual void LoadWeapon() = 0;
  virtual std::optional<Models::Configs::CharacterAnimation> LoadAnimConfig() = 0;
  void OnWake() override;
  void OnStart() override;

 private:
  void OnHandleEvent(const Engine::AnimationNotice& notice);

  Engine::Ref<Character> _character;
  Engine::Ref<Engine::SkeletonAnimation> _skeleton;
  std::optional<Models::Configs::CharacterAnimation> _confAnim;
  // The skeleton's bones of the weapon's turn and of the muzzle; -1 when the rig has none.
  int _weaponBone = -1;
  int _bulletSpawn = -1;
};

/// An enemy's body: its names from the enemy configuration, its weapon from the template.
class CharacterModelEnemy final : public CharacterModel {
 public:
  static void Describe(Engine::Fields<CharacterModelEnemy>& fields) {
    fields.Add("skinName", &CharacterModelEnemy::skinName);
  }
  std::string skinName;

 protected:
  void LoadWeapon() override;
  std::optional<Models::Configs::CharacterAnimation> LoadAnimConfig() override;
};

/// A townsperson's body: its names from the NPC configuration.
class CharacterModelNpc final : public CharacterModel {
 protected:
  void LoadWeapon() override {}
  std::optional<Models::Configs::CharacterAnimation> LoadAnimConfig() override;
};

/// The hero's body: the human rig's fixed names, and the worn weapon's skin, worn again when the equipment
/// changes.
class CharacterModelPlayer final
    : public CharacterModel,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Player::Events::NicknameChangedEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Player::Events::WornEquipmentsChangedEventArgs> {
 public:
  static constexpr const char* DefaultAnimIdle = "main/0/idle";
  static constexpr const char* DefaultAnimWalk = "main/0/walk";
  static constexpr const char* DefaultAnimHurt = "main/0/hurt";
  static constexpr const char* DefaultAnimDeath = "main/0/die";

  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Player::Events::NicknameChangedEventArgs& e) override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Player::Events::WornEquipmentsChangedEventArgs& e) override;

 protected:
  void LoadWeapon() override;
  std::optional<Models::Configs::CharacterAnimation> LoadAnimConfig() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Writes the nickname on the name label among the character's children, when it has one.
  void ShowName(const std::string& nickname);
};

}  // namespace Characters
