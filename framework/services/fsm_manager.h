#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/core/type_name_pair.h"
#include "framework/core/type_name_registry.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/fsm.h"

namespace Zorvek::Runtime::Managers {

/// Keeps the state machines under their owner type and name, advances each once a frame on scaled time,
/// and shuts them down when it goes.
class FsmManager final : public Core::ZorvekManager {
 public:
  static constexpr std::string_view kComponentMenu = "Zorvek/Fsm Manager";

  int Count() const { return _fsmList.Count(); }

  template <typename T>
  bool HasFsm(const std::string& name = {}) const {
    return _fsmList.Has(Core::TypeNamePair(typeid(T), name));
  }
  bool HasFsm(const Engine::TypeInfo* ownerType, const std::string& name = {}) const;

  template <typename T>
  std::shared_ptr<Fsm<T>> GetFsm(const std::string& name = {}) const {
    return std::static_pointer_cast<Fsm<T>>(_fsmList.Get(Core::TypeNamePair(typeid(T), name)));
  }
  std::shared_ptr<FsmBase> GetFsm(const Engine::TypeInfo* ownerType, const std::string& name = {}) const;

  std::vector<std::shared_ptr<FsmBase>> GetAllFsmList() const;
  void GetAllFsmList(std::vector<std::shared_ptr<FsmBase>>* results) const;

  /// A new machine, registered under (T, name); throws "Already exist FSM '{0}'." for a key in use, and
  /// passes on the machine's own refusals (then nothing is registered).
  template <typename T>
  std::shared_ptr<Fsm<T>> CreateFsm(T* owner, const std::vector<std::shared_ptr<FsmState<T>>>& states) {
    return CreateFsm<T>(std::string(), owner, states);
  }
  template <typename T>
  std::shared_ptr<Fsm<T>> CreateFsm(const std::string& name, T* owner,
                                    const std::vector<std::shared_ptr<FsmState<T>>>& states) {
    Core::TypeNamePair key(typeid(T), name);
    _fsmList.RefuseExisting(key);
    std::shared_ptr<Fsm<T>> fsm = Fsm<T>::Create(name, owner, states);
    _fsmList.Add(std::move(key), fsm);
    return fsm;
  }

  template <typename T>
  bool DestroyFsm(const std::string& name = {}) {
    return DestroyFsm(Core::TypeNamePair(typeid(T), name));
  }
  bool DestroyFsm(const Engine::TypeInfo* ownerType, const std::string& name = {});
  template <typename T>
  bool DestroyFsm(const std::shared_ptr<Fsm<T>>& fsm) {
    if (!fsm) throw std::invalid_argument("FSM is invalid.");
    return DestroyFsm(Core::TypeNamePair(typeid(T), fsm->Name()));
  }
  bool DestroyFsm(const std::shared_ptr<FsmBase>& fsm);

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool DestroyFsm(const Core::TypeNamePair& key);
  static Core::TypeNamePair Key(const Engine::TypeInfo* ownerType, const std::string& name);

  Core::TypeNameRegistry<FsmBase> _fsmList{"FSM"};
  /// The pass's copy, with each machine's life: one destroyed during the pass and made again from the
  /// pool is a new machine, first updated next frame.
  std::vector<std::pair<std::shared_ptr<FsmBase>, unsigned>> _tempFsmList;
};

}  // namespace Zorvek::Runtime::Managers
