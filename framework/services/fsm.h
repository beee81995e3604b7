#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "engine/core/ref.h"
#include "framework/core/reference_pool.h"
#include "framework/core/type_name_pair.h"
#include "framework/core/type_names.h"
#include "framework/core/var_types.h"
#include "framework/services/fsm_base.h"

namespace Zorvek::Runtime::Managers {

template <typename T>
class Fsm;

/// One state of a machine owned by a T. The machine holds one object per state class; the hooks get the
/// machine, and a state moves the machine on with ChangeState.
template <typename T>
class FsmState {
 public:
  virtual ~FsmState() = default;

  /// Once, when the machine is created, in the order the states were given.
  virtual void OnInit(Fsm<T>& fsm) {}
  virtual void OnEnter(Fsm<T>& fsm) {}
  /// Once a frame while this is the current state.
  virtual void OnUpdate(Fsm<T>& fsm) {}
  /// `isShutdown` is true when the machine itself is being destroyed.
  virtual void OnLeave(Fsm<T>& fsm, bool isShutdown) {}
  virtual void OnDestroy(Fsm<T>& fsm) {}

 protected:
  void ChangeState(Fsm<T>* fsm, const Engine::TypeInfo* stateType);
  template <typename TState>
  void ChangeState(Fsm<T>* fsm);
};

/// A finite-state machine owned by a T: one state object per state class, exactly one current state while
/// it runs, and named data in pooled typed variables. Made by FsmManager::CreateFsm and recycled through
/// the reference pool; only the manager updates and destroys it.
template <typename T>
class Fsm final : public FsmBase, public Core::IReference {
 public:
  using Owner_t = std::conditional_t<std::is_base_of_v<Engine::Object, T>, Engine::Ref<T>, T*>;

  /// A new machine from the reference pool, not registered; every state's OnInit runs here, in order.
  static std::shared_ptr<Fsm<T>> Create(std::string name, T* owner,
                                        const std::vector<std::shared_ptr<FsmState<T>>>& states);

  T* Owner() const {
    if constexpr (std::is_base_of_v<Engine::Object, T>) {
      return _owner.TryGet();
    } else {
      return _owner;
    }
  }
  const std::type_info& OwnerType() const override { return typeid(T); }
  int FsmStateCount() const override { return static_cast<int>(_states.size()); }
  bool IsRunning() const override { return _currentState != nullptr; }
  bool IsDestroyed() const override { return _isDestroyed; }
  FsmState<T>* CurrentState() const { return _currentState.get(); }
  std::string CurrentStateName() const override {
    return _currentState ? Core::FullTypeName(typeid(*_currentState)) : std::string();
  }
  float CurrentStateTime() const override { return _currentStateTime; }

  /// Enters the first state.
  void Start(const Engine::TypeInfo* stateType) {
    if (IsRunning()) throw std::logic_error("FSM is running, can not start again.");
    CheckStateType(stateType);
    StartState(stateType->id, stateType->fullName);
  }
  template <typename TState>
  void Start() {
    if (IsRunning()) throw std::logic_error("FSM is running, can not start again.");
    StartState(typeid(TState), Core::FullTypeName(typeid(TState)));
  }

  bool HasState(const Engine::TypeInfo* stateType) const {
    CheckStateType(stateType);
    return Find(stateType->id) != nullptr;
  }
  template <typename TState>
  bool HasState() const {
    return Find(typeid(TState)) != nullptr;
  }
  FsmState<T>* GetState(const Engine::TypeInfo* stateType) const {
    CheckStateType(stateType);
    return Find(stateType->id);
  }
  template <typename TState>
  TState* GetState() const {
    return static_cast<TState*>(Find(typeid(TState)));
  }
  std::vector<FsmState<T>*> GetAllStates() const {
    std::vector<FsmState<T>*> results;
    for (const auto& [type, state] : _states) results.push_back(state.get());
    return results;
  }
  void GetAllStates(std::vector<FsmState<T>*>* results) const {
    if (!results) throw std::invalid_argument("Results is invalid.");
    results->clear();
    for (const auto& [type, state] : _states) results->push_back(state.get());
  }

  bool HasData(const std::string& name) const {
    CheckDataName(name);
    return _dataMap && _dataMap->contains(name);
  }
  std::shared_ptr<Core::Variable<>> GetData(const std::string& name) const {
    CheckDataName(name);
    if (!_dataMap) return nullptr;
    auto found = _dataMap->find(name);
    return found == _dataMap->end() ? nullptr : found->second;
  }
  /// The stored value as that kind of variable; a value of another kind throws std::bad_cast.
  template <typename TData>
  std::shared_ptr<TData> GetData(const std::string& name) const {
    std::shared_ptr<Core::Variable<>> data = GetData(name);
    if (!data) return nullptr;
    auto typed = std::dynamic_pointer_cast<TData>(data);
    if (!typed) throw std::bad_cast();
    return typed;
  }
  /// Stores the value (null allowed); a value stored before under the name goes back to the pool.
  void SetData(const std::string& name, std::shared_ptr<Core::Variable<>> data) {
    CheckDataName(name);
    if (!_dataMap) _dataMap = std::make_unique<DataMap>();
    auto found = _dataMap->find(name);
    if (found != _dataMap->end()) {
      std::shared_ptr<Core::Variable<>> old = std::move(found.value());
      found.value() = std::move(data);
      if (old) Core::ReferencePool::Release(std::move(old));
      return;
    }
    _dataMap->insert({name, std::move(data)});
  }
  template <typename TData>
  void SetData(const std::string& name, std::shared_ptr<TData> data) {
    SetData(name, std::static_pointer_cast<Core::Variable<>>(std::move(data)));
  }
  /// Removes the value; with `release` it goes back to the pool. False when there was none.
  bool RemoveData(const std::string& name, bool release = true) {
    CheckDataName(name);
    if (!_dataMap) return false;
    auto found = _dataMap->find(name);
    if (found == _dataMap->end()) return false;
    std::shared_ptr<Core::Variable<>> old = std::move(found.value());
    _dataMap->erase(found);
    if (release && old) Core::ReferencePool::Release(std::move(old));
    return true;
  }

  /// The state classes move the machine on through FsmState::ChangeState.
  void ChangeState(const Engine::TypeInfo* stateType) {
    if (!_currentState) throw std::logic_error("Current state is invalid.");
    CheckStateType(stateType);
    ChangeTo(stateType->id, stateType->fullName);
  }
  template <typename TState>
  void ChangeState() {
    if (!_currentState) throw std::logic_error("Current state is invalid.");
    ChangeTo(typeid(TState), Core::FullTypeName(typeid(TState)));
  }

  /// The reference pool's reset: what Shutdown leaves behind.
  void Clear() override {
    if (_currentState) _currentState->OnLeave(*this, true);
    for (const auto& [type, state] : _states) state->OnDestroy(*this);
    SetName({});
    _owner = Owner_t{};
    _states.clear();
    if (_dataMap) {
      for (auto& [name, data] : *_dataMap) {
        if (data) Core::ReferencePool::Release(data);
      }
      _dataMap->clear();
    }
    _currentState = nullptr;
    _currentStateTime = 0;
    _isDestroyed = true;
  }

  Fsm() = default;

 private:
  using DataMap = tsl::ordered_map<std::string, std::shared_ptr<Core::Variable<>>>;

  std::string KeyText() const { return Core::TypeNamePair(typeid(T), Name()).ToString(); }

  static void CheckDataName(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("Data name is invalid.");
  }
  static void CheckStateType(const Engine::TypeInfo* stateType) {
    if (!stateType) throw std::invalid_argument("State type is invalid.");
    const Engine::TypeInfo* kind = Engine::TypeCatalogue::Get().Find<FsmState<T>>();
    if (!kind || !stateType->IsA(*kind))
      throw std::invalid_argument("State type '" + stateType->fullName + "' is invalid.");
  }
  FsmState<T>* Find(std::type_index type) const {
    auto found = _states.find(type);
    return found == _states.end() ? nullptr : found->second.get();
  }
  void StartState(std::type_index type, const std::string& fullName) {
    auto found = _states.find(type);
    _currentStateTime = 0;
    if (found == _states.end()) {
      throw std::logic_error("FSM '" + KeyText() + "' can not start state '" + fullName + "' which is not exist.");
    }
    _currentState = found->second;
    _currentState->OnEnter(*this);
  }
  void ChangeTo(std::type_index type, const std::string& fullName) {
    auto found = _states.find(type);
    if (found == _states.end()) {
      throw std::logic_error("FSM '" + KeyText() + "' can not change state to '" + fullName + "' which is not exist.");
    }
    _currentState->OnLeave(*this, false);
    _currentStateTime = 0;
    _currentState = found->second;
    _currentState->OnEnter(*this);
  }

  void Update(float elapseSeconds) override {
    if (!_currentState) return;
    _currentStateTime += elapseSeconds;
    // A copy: the state may change the machine, or shut it down, from inside its hook.
    std::shared_ptr<FsmState<T>> current = _currentState;
    current->OnUpdate(*this);
  }
  void Shutdown() override;

  tsl::ordered_map<std::type_index, std::shared_ptr<FsmState<T>>> _states;
  std::unique_ptr<DataMap> _dataMap;
  std::shared_ptr<FsmState<T>> _currentState;
  float _currentStateTime = 0;
  bool _isDestroyed = true;
  Owner_t _owner{};
  std::weak_ptr<Fsm<T>> _self;
};

template <typename T>
std::shared_ptr<Fsm<T>> Fsm<T>::Create(std::string name, T* owner,
                                       const std::vector<std::shared_ptr<FsmState<T>>>& states) {
  if (!owner) throw std::invalid_argument("FSM owner is invalid.");
  if (states.empty()) throw std::invalid_argument("FSM states is invalid.");
  std::shared_ptr<Fsm<T>> fsm = Core::ReferencePool::Acquire<Fsm<T>>();
  fsm->SetName(std::move(name));
  fsm->_owner = Owner_t(owner);
  fsm->_isDestroyed = false;
  fsm->_self = fsm;
  fsm->NewLife();
  for (const auto& state : states) {
    if (!state) throw std::invalid_argument("FSM states is invalid.");
    const std::type_index type = typeid(*state);
    if (fsm->_states.contains(type)) {
      throw std::invalid_argument("FSM '" + fsm->KeyText() + "' state '" + Core::FullTypeName(typeid(*state)) +
                                  "' is already exist.");
    }
    fsm->_states.insert({type, state});
    state->OnInit(*fsm);
  }
  return fsm;
}

template <typename T>
void Fsm<T>::Shutdown() {
  std::shared_ptr<Fsm<T>> self = _self.lock();
  _self.reset();
  if (self) {
    Core::ReferencePool::Release(std::move(self));
  } else {
    Clear();
  }
}

template <typename T>
void FsmState<T>::ChangeState(Fsm<T>* fsm, const Engine::TypeInfo* stateType) {
  if (!fsm) throw std::invalid_argument("FSM is invalid.");
  if (!stateType) throw std::invalid_argument("State type is invalid.");
  const Engine::TypeInfo* kind = Engine::TypeCatalogue::Get().Find<FsmState<T>>();
  if (!kind || !stateType->IsA(*kind))
    throw std::invalid_argument("State type '" + stateType->fullName + "' is invalid.");
  fsm->ChangeState(stateType);
}

template <typename T>
template <typename TState>
void FsmState<T>::ChangeState(Fsm<T>* fsm) {
  if (!fsm) throw std::invalid_argument("FSM is invalid.");
  fsm->template ChangeState<TState>();
}

}  // namespace Zorvek::Runtime::Managers
