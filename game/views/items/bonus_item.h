#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/progression/bonus/bonus_item_factory.h"

namespace Engine {
class Entity;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace Engine

namespace Components {

/// A reward pile on the ground: it hops out of the body, hovers, then homes on the hero and pays out on
/// contact (coins or a material with a reward text, or a healing).
class BonusItem final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  using BonusData = Managers::Games::Bonus::BonusData;

  static constexpr const char* PrefabPath = "Assets/Arts/Components/Item/BonusItem.prefab";
  /// Homing speed, in units a second.
  static constexpr float kTrackSpeed = 30;
  /// Collected within this distance of the hero.
  static constexpr float kCollectDistance = 0.3f;

  /// Shows the pile and starts its hop from `pos`.
  void Set(BonusData item, glm::vec3 pos);
  const BonusData& Item() const { return _item; }
  bool IsTracking() const { return _isTrack; }

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  static Engine::Routine Appear(Engine::Ref<BonusItem> self, glm::vec3 pos);
  void EarnReward();

  Engine::Ref<Engine::SpriteRenderer> _icon;
  Engine::Ref<Engine::Text> _name;
  Engine::Ref<Engine::ParticleSystem> _light;
  Engine::Ref<Engine::Entity> _view;
  Engine::Ref<Engine::Entity> _trail;
  BonusData _item;
  bool _isTrack = false;
};

}  // namespace Components
