/*
 * Looks up, lists and destroys state machines by a key of owner type and name, and drives the
 * registered ones once a frame. The overloads that take a runtime type build the same kind of key
 * as the header's templates. The frame pass runs over a copy of the registry, because a state's
 * hook may create or destroy machines while the pass is under way.
 */
#include "framework/services/fsm_manager.h"

#include "engine/scene/world.h"

namespace Zorvek::Runtime::Managers {

std::string FsmBase::FullName() const { return Core::TypeNamePair(OwnerType(), Name()).ToString(); }

Core::TypeNamePair FsmManager::Key(const Engine::TypeInfo* ownerType, const std::string& name) {
  if (!ownerType) throw std::invalid_argument("Owner type is invalid.");
  return Core::TypeNamePair(*ownerType->type, name);
}

bool FsmManager::HasFsm(const Engine::TypeInfo* ownerType, const std::string& name) const {
  return _fsmList.Has(Key(ownerType, name));
}

std::shared_ptr<FsmBase> FsmManager::GetFsm(const Engine::TypeInfo* ownerType, const std::string& name) const {
  return _fsmList.Get(Key(ownerType, name));
}

std::vector<std::shared_ptr<FsmBase>> FsmManager::GetAllFsmList() const {
  std::vector<std::shared_ptr<FsmBase>> results;
  GetAllFsmList(&results);
  return results;
}

void FsmManager::GetAllFsmList(std::vector<std::shared_ptr<FsmBase>>* results) const {
  if (!results) throw std::invalid_argument("Results is invalid.");
  *results = _fsmList.All();
}

bool FsmManager::DestroyFsm(const Engine::TypeInfo* ownerType, const std::string& name) {
  return DestroyFsm(Key(ownerType, name));
}

bool FsmManager::DestroyFsm(const std::shared_ptr<FsmBase>& fsm) {
  if (!fsm) throw std::invalid_argument("FSM is invalid.");
  return DestroyFsm(Core::TypeNamePair(fsm->OwnerType(), fsm->Name()));
}

bool FsmManager::DestroyFsm(const Core::TypeNamePair& key) { return _fsmList.Remove(key); }

void FsmManager::OnUpdate() {
  // Cleared before the early return, so that an empty registry also drops the references kept from
  // the last pass.
  _tempFsmList.clear();
  if (_fsmList.Empty()) return;
  for (const auto& [key, fsm] : _fsmList) _tempFsmList.emplace_back(fsm, fsm->_life);
  const float elapse = GetWorld().Time().DeltaTime();
  for (const auto& [fsm, life] : _tempFsmList) {
    // Create sets the destroyed flag back to false, so the flag alone would miss a recycled
    // machine: copied at life 3 and made again at life 4, it fails the comparison.
    if (!fsm->IsDestroyed() && fsm->_life == life) fsm->Update(elapse);
  }
}

void FsmManager::OnDestroy() {
  // Emptied before the machines shut down: a state's OnLeave or OnDestroy may reach back into the manager.
  _fsmList.Clear();
  _tempFsmList.clear();
}

}  // namespace Zorvek::Runtime::Managers
