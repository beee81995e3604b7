#pragma once

#include "engine/physics/contact_handler.h"
#include "game/progression/positions/position_components.h"

namespace Components {

/// A gate to another map point: the hero walking into its trigger is carried there, and the quests hear
/// that the gate's own point was entered. It is itself a map point.
class Portal : public Position, public Engine::ContactHandler {
 public:
  static void Describe(Engine::Fields<Portal>& fields) { fields.Add("targetPosId", &Portal::targetPosId); }

  /// Once per walk-in of the hero, however many colliders it has.
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  /// The map point to teleport to.
  int targetPosId = 0;

 private:
  AreaVisitors _visitors;
};

}  // namespace Components
