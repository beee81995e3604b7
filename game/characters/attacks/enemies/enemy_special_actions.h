#pragma once

#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "game/characters/attacks/enemies/enemy_bullet_actions.h"
#include "game/characters/combat/i_clean_effect.h"

namespace Components {
class LightningEfx;
}

namespace Characters {

/// The shaman's lightning: bolts fall at random spots within 10 units while it casts, are armed for its
/// second gesture, and strike the hero once at most, however many it walks into.
class ActionLightningStrike final : public EnemyAttackAction {
 public:
  static constexpr float kRadius = 10;

  static void Describe(Engine::Fields<ActionLightningStrike>& fields);

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override {}
  void LightningStrike();
  void Clear();
  void OnHit();
  const std::vector<Engine::Ref<Components::LightningEfx>>& Bolts() const { return _lightningList; }

  Engine::AssetRef<Engine::Template> sampleEfx;
  std::string sfx;
  int strikeAmount = 4;
  Engine::Ref<Engine::Entity> efxRotate;

 private:
  Engine::Routine Cast();
  Engine::Routine Strike();

  std::vector<Engine::Ref<Components::LightningEfx>> _lightningList;
  bool _isHit = false;
};

/// The wolf's swoop: it crouches while it follows the hero with its eyes, then dashes along that line.
class ActionSwoop final : public EnemyAttackAction {
 public:
  static void Describe(Engine::Fields<ActionSwoop>& fields) { fields.Add("sfx", &ActionSwoop::sfx); }

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override {}

  std::string sfx;

 private:
  Engine::Routine Crouch();
  Engine::Routine Swoop();
};

/// The wolf king's howl: one more wolf at its side, reachable from the hero, each time; the wolves go when
/// the king gives up the fight.
class ActionWolfKingCall final : public EnemyAttackAction, public ICleanEffect {
 public:
  static constexpr int kRadius = 3;

  static void Describe(Engine::Fields<ActionWolfKingCall>& fields);

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override {}
  Engine::Routine PlayAudioDelay();
  void CleanEffect() override;
  const std::vector<Engine::Ref<Character>>& Helpers() const { return _helperList; }

  Engine::AssetRef<Engine::Template> sampleWolf;
  std::string sfx;

 private:
  Engine::Routine Howl();
  Engine::Routine Summon();

  std::vector<Engine::Ref<Character>> _helperList;
};

/// The flower demon's poison: after a breath, a spray along the attack's angle for two seconds, which
/// poisons the hero and enemies alike. It goes at the end of the attack, also an interrupted one.
class ActionSpurtAttack final : public EnemyAttackAction {
 public:
  static void Describe(Engine::Fields<ActionSpurtAttack>& fields);

  std::vector<Phase> GetWholeActions() override;
  void OnAttack() override {}
  void Cancel() override;
  void DestroyPotion();
  Engine::Entity* Poison() const { return _poison.TryGet(); }

  Engine::AssetRef<Engine::Template> samplePoison;
  std::string sfx;

 private:
  Engine::Routine Spray();

  Engine::Ref<Engine::Entity> _poison;
};

}  // namespace Characters
