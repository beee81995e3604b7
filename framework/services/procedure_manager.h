#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/fsm.h"
#include "framework/services/procedure.h"

namespace Zorvek::Runtime::Managers {

class FsmManager;

/// Runs an application as a sequence of procedures: makes one of each authored procedure class, runs them
/// as the states of one machine owned by this manager and, at the end of its first frame, enters the
/// entrance procedure. Needs an FsmManager.
class ProcedureManager final : public Core::ZorvekManager {
 public:
  static constexpr std::string_view kComponentMenu = "Zorvek/Procedure Manager";

  static void Describe(Engine::Fields<ProcedureManager>& fields) {
    fields.Add("availableProcedureTypeNames", &ProcedureManager::availableProcedureTypeNames);
    fields.Add("entranceProcedureTypeName", &ProcedureManager::entranceProcedureTypeName);
  }

  // Each throws "You must initialize procedure first." while there is no procedure machine.
  Procedure* CurrentProcedure() const;
  float CurrentProcedureTime() const;
  void StartProcedure(const Engine::TypeInfo* procedureType);
  template <typename T>
  void StartProcedure() {
    Machine().template Start<T>();
  }
  bool ExistsProcedure(const Engine::TypeInfo* procedureType) const;
  template <typename T>
  bool ExistsProcedure() const {
    return Machine().template HasState<T>();
  }
  Procedure* GetProcedure(const Engine::TypeInfo* procedureType) const;
  template <typename T>
  T* GetProcedure() const {
    return Machine().template GetState<T>();
  }

  /// The full type names of the procedure classes, in order.
  std::vector<std::string> availableProcedureTypeNames;
  /// The full type name of the first procedure; one of the available names.
  std::string entranceProcedureTypeName;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Fsm<ProcedureManager>& Machine() const;
  Engine::Routine Initialize();

  std::shared_ptr<Procedure> _entranceProcedure;
  Engine::Ref<FsmManager> _fsmManager;
  std::shared_ptr<Fsm<ProcedureManager>> _procedureFsm;
};

}  // namespace Zorvek::Runtime::Managers
