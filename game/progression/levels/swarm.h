#pragma once

#include "engine/routines/routine.h"
#include "game/progression/positions/position_components.h"

namespace Components {

/// An enemy group with a map-point id: quests show or hide it, and once its last enemy is gone it tells
/// the quests, once.
class Swarm final : public PositionShowCtrlComponent, public IPosition {
 public:
  static void Describe(Engine::Fields<Swarm>& fields) { fields.Add("id", &Swarm::id); }
  int GetId() const override { return id; }
  int Id() const override { return id; }

  /// Called by an enemy of the group when it is destroyed.
  void OnChildDestroy();
  bool Reported() const { return _reported; }

  int id = 0;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static Engine::Routine CheckEnemyClear(Engine::Ref<Swarm> self);

  bool _reported = false;
};

}  // namespace Components
