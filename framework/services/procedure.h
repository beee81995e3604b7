#pragma once

#include "framework/services/fsm.h"

namespace Zorvek::Runtime::Managers {

class ProcedureManager;

/// One phase of an application's run (start-up, loading, a menu, the game), run as a state of the
/// procedure manager's machine. A concrete procedure has a public parameterless constructor and enters
/// the Activator as a Procedure, so that the manager can make it from its authored full type name.
class Procedure : public FsmState<ProcedureManager> {
 public:
  void OnInit(Fsm<ProcedureManager>& procedureOwner) override { FsmState::OnInit(procedureOwner); }
  void OnEnter(Fsm<ProcedureManager>& procedureOwner) override { FsmState::OnEnter(procedureOwner); }
  void OnUpdate(Fsm<ProcedureManager>& procedureOwner) override { FsmState::OnUpdate(procedureOwner); }
  void OnLeave(Fsm<ProcedureManager>& procedureOwner, bool isShutdown) override {
    FsmState::OnLeave(procedureOwner, isShutdown);
  }
  void OnDestroy(Fsm<ProcedureManager>& procedureOwner) override { FsmState::OnDestroy(procedureOwner); }
};

}  // namespace Zorvek::Runtime::Managers
