#pragma once

#include "engine/physics/contact_handler.h"
#include "game/progression/positions/position_components.h"

namespace Components {

/// A gate to another map point: the hero walking into its trigger is carried there, and the quests hear
/// that the gate's own point was entered. It is itself a map point.
class Portal : public Position, public Engine::ContactHandler {
 public:
  static void Describe(Engine::Fields<Portal>& fields) { fields.Add("targetPosId", &Portal::targetPosId); }

  void OnTriggerEnter(Engine::Collider& other) override;

  /// The map point to teleport to.
  int targetPosId = 0;
};

}  // namespace Components
