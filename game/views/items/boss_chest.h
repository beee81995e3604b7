#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/physics/contact_handler.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "game/progression/bonus/bonus_item_factory.h"

namespace Engine {
class Button;
}

namespace Components {

/// The chest a boss leaves: with the hero beside it a button offers to open it for energy; opened, it
/// pays out all its piles in one reward dialog and vanishes in smoke.
class BossChest final : public Engine::Component, public Engine::ContactHandler {
 public:
  using BonusData = Managers::Games::Bonus::BonusData;

  static constexpr const char* PrefabPath = "Assets/Arts/Level/Objects/Items/Prefab/BossChest.prefab";
  static constexpr const char* kSmokePath = "Assets/Arts/Components/Effects/Prefabs/Burst/SmokeExplodeEfx.prefab";
  static constexpr int kEnergyCost = 20;

  void Set(glm::vec3 pos, std::vector<BonusData> bonusDatas);
  const std::vector<BonusData>& BonusDatas() const { return _bonusDatas; }
  /// Asks, spends the energy and pays out; started by the button.
  void RequestOpen();

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 protected:
  void OnWake() override;

 private:
  static Engine::Routine Open(Engine::Ref<BossChest> self);

  Engine::Ref<Engine::Button> _btn;
  std::vector<BonusData> _bonusDatas;
  bool _asking = false;
};

}  // namespace Components
