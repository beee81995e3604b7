#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/characters/combat/i_ability_attack.h"
#include "game/foundation/tools/layer_helper.h"

namespace Engine {
class Template;
}

namespace Characters {

class AbilityPathFinder;
class Character;
class IAim;

/// The hammer man's attack in place of an attack ability: for three seconds it turns into a whirlwind that
/// chases the hero (its body gone, the tornado shown, the wind's sound looping), half-way through it may
/// throw three hammers at the aim and 30 degrees either side, and then it stands again. Cancelled, switched
/// off or destroyed, it stands again at once and the sound fades.
class HammerTornado final : public Zorvek::Runtime::Core::ZorvekBehaviour, public IAbilityAttack, public IBulletLayers {
 public:
  static constexpr float kHalf = 1.5f;
  static constexpr float kSpread = 30;

  static void Describe(Engine::Fields<HammerTornado>& fields);

  std::shared_ptr<Tools::CoTask> Attack() override;
  bool CancelAttack() override;
  int AttackLayer() const override { return attackLayer; }
  int ImpassableLayer() const override { return impassableLayer; }

  Engine::Routine RunAction();
  void UpdateTornadoState(bool on);
  void ThrowHammer();
  void StopAudio();
  bool IsTornado() const { return _isToTornado; }
  std::optional<int> SfxId() const { return _sfxId; }

  int impassableLayer = Tools::Helpers::LayerHelper::LayerObstacles;
  int attackLayer = Tools::Helpers::LayerHelper::LayerPlayer;
  Engine::Ref<Engine::Entity> body;
  Engine::Ref<Engine::Entity> tornado;
  Engine::AssetRef<Engine::Template> sampleBullet;
  bool throwHammer = true;
  /// The address of the wind's looping clip.
  std::string sfx;

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopChasing();

  Engine::Ref<Character> _character;
  Engine::Ref<Engine::Component> _aimAbility;
  Engine::Ref<AbilityPathFinder> _characterPathfinder;
  bool _isToTornado = false;
  std::shared_ptr<Tools::CoTask> _task;
  std::optional<int> _sfxId;
};

}  // namespace Characters
