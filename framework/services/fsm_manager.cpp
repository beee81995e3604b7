#include "framework/services/fsm_manager.h"

#include "engine/scene/world.h"

namespace Zorvek::Runtime::Managers {

std::string FsmBase::FullName() const { return Core::TypeNamePair(OwnerType(), Name()).ToString(); }

Core::TypeNamePair FsmManager::Key(const Engine::TypeInfo* ownerType, const std::string& name) {
  if (!ownerType) throw std::invalid_argument("Owner type is invalid.");
  return Core::TypeNamePair(*ownerType->type, name);
}

bool FsmManager::HasFsm(const Engine::TypeInfo* ownerType, const std::string& name) const {
  return _fsmList.contains(Key(ownerType, name));
}

std::shared_ptr<FsmBase> FsmManager::GetFsm(const Engine::TypeInfo* ownerType, const std::string& name) const {
  auto found = _fsmList.find(Key(ownerType, name));
  return found == _fsmList.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<FsmBase>> FsmManager::GetAllFsmList() const {
  std::vector<std::shared_ptr<FsmBase>> results;
  GetAllFsmList(&results);
  return results;
}

void FsmManager::GetAllFsmList(std::vector<std::shared_ptr<FsmBase>>* results) const {
  if (!results) throw std::invalid_argument("Results is invalid.");
  results->clear();
  for (const auto& [key, fsm] : _fsmList) results->push_back(fsm);
}

bool FsmManager::DestroyFsm(const Engine::TypeInfo* ownerType, const std::string& name) {
  return DestroyFsm(Key(ownerType, name));
}

bool FsmManager::DestroyFsm(const std::shared_ptr<FsmBase>& fsm) {
  if (!fsm) throw std::invalid_argument("FSM is invalid.");
  return DestroyFsm(Core::TypeNamePair(fsm->OwnerType(), fsm->Name()));
}

bool FsmManager::DestroyFsm(const Core::TypeNamePair& key) {
  auto found = _fsmList.find(key);
  if (found == _fsmList.end()) return false;
  std::shared_ptr<FsmBase> fsm = found->second;
  _fsmList.erase(found);
  fsm->Shutdown();
  return true;
}

void FsmManager::OnUpdate() {
  _tempFsmList.clear();
  if (_fsmList.empty()) return;
  for (const auto& [key, fsm] : _fsmList) _tempFsmList.emplace_back(fsm, fsm->_life);
  const float elapse = GetWorld().Time().DeltaTime();
  for (const auto& [fsm, life] : _tempFsmList) {
    if (!fsm->IsDestroyed() && fsm->_life == life) fsm->Update(elapse);
  }
}

void FsmManager::OnDestroy() {
  // A copy: a state's OnLeave or OnDestroy may reach back into the manager.
  std::vector<std::shared_ptr<FsmBase>> machines = GetAllFsmList();
  _fsmList.clear();
  for (const auto& fsm : machines) fsm->Shutdown();
  _tempFsmList.clear();
}

}  // namespace Zorvek::Runtime::Managers
