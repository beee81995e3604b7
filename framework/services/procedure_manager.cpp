/*
 * Turns the authored procedure names into one state machine and enters its entrance state. OnStart
 * only launches the Initialize routine, which creates the instances, then the machine, and starts
 * it at the end of the frame. The public queries and StartProcedure go through Machine(), so they
 * throw until the routine has created the machine and again once OnDestroy has dropped it.
 */
#include "framework/services/procedure_manager.h"

#include "framework/core/activator.h"
#include "framework/core/assembly_helper.h"
#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/fsm_manager.h"

namespace Zorvek::Runtime::Managers {

Fsm<ProcedureManager>& ProcedureManager::Machine() const {
  if (!_procedureFsm) throw std::logic_error("You must initialize procedure first.");
  return *_procedureFsm;
}

Procedure* ProcedureManager::CurrentProcedure() const { return static_cast<Procedure*>(Machine().CurrentState()); }

float ProcedureManager::CurrentProcedureTime() const { return Machine().CurrentStateTime(); }

void ProcedureManager::StartProcedure(const Engine::TypeInfo* procedureType) { Machine().Start(procedureType); }

bool ProcedureManager::ExistsProcedure(const Engine::TypeInfo* procedureType) const {
  return Machine().HasState(procedureType);
}

Procedure* ProcedureManager::GetProcedure(const Engine::TypeInfo* procedureType) const {
  return static_cast<Procedure*>(Machine().GetState(procedureType));
}

void ProcedureManager::OnStart() { StartRoutine(Initialize()); }

Engine::Routine ProcedureManager::Initialize() {
  _fsmManager = Core::ZorvekManagerFactory::Require<FsmManager>("ProcedureManager");

  std::vector<std::shared_ptr<FsmState<ProcedureManager>>> procedures;
  std::shared_ptr<Procedure> entrance;
  for (const std::string& name : availableProcedureTypeNames) {
    const Engine::TypeInfo* type = Core::AssemblyHelper::GetType(name);
    // One bad name abandons the whole set: no machine is made, even if the entrance itself was
    // found.
    if (!type) {
      Core::ZLog::InternalError("Can't find procedure type '{0}'.", name);
      co_return;
    }
    std::shared_ptr<Procedure> procedure = Core::Activator::CreateInstance<Procedure>(*type);
    if (!procedure) {
      Core::ZLog::InternalError("Can't create procedure instance '{0}'.", name);
      co_return;
    }
    if (name == entranceProcedureTypeName) entrance = procedure;
    procedures.push_back(std::move(procedure));
  }
  if (!entrance) {
    Core::ZLog::InternalError("Entrance procedure is invalid.");
    co_return;
  }
  _entranceProcedure = entrance;
  _procedureFsm = _fsmManager->CreateFsm<ProcedureManager>(this, procedures);
  co_await Engine::WaitEndOfFrame();
  // typeid on a reference to a polymorphic object gives the concrete class, not Procedure, so the
  // lookup finds the entrance's own catalogue entry.
  const Procedure& first = *_entranceProcedure;
  _procedureFsm->Start(Engine::TypeCatalogue::Get().Find(typeid(first)));
}

void ProcedureManager::OnDestroy() {
  // The machine is missing if Initialize stopped early, and may already have been destroyed
  // elsewhere; neither case may reach DestroyFsm.
  if (_fsmManager && _procedureFsm && !_procedureFsm->IsDestroyed()) _fsmManager->DestroyFsm(_procedureFsm);
  _procedureFsm = nullptr;
  _fsmManager.Reset();
}

}  // namespace Zorvek::Runtime::Managers
