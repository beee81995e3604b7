#pragma once

#include <typeinfo>

#include "engine/core/ref.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "framework/core/type_names.h"
#include "framework/core/zorvek_behaviour.h"

namespace Zorvek::Runtime::Core {

/// A component of which the game wants one per scene, found or made on demand. The last instance to wake
/// takes the slot, so the instance of a newly loaded scene takes over. A class declares itself as
/// `class GUIManager : public SingletonBehaviour<GUIManager>`; subclasses that override OnWake call this
/// one first.
template <typename T>
class SingletonBehaviour : public ZorvekBehaviour {
 public:
  /// The live instance; else the first active T in the loaded scenes; else a new entity "T_AutoCreated"
  /// carrying a new T. Empty only when asked from the teardown of a scene or of the world, which makes no
  /// singletons.
  static Engine::Ref<T> Instance() {
    if (HasInstance()) return _singleInstance;
    // A static call made from anywhere, with no owner to ask: it finds or makes the singleton in the world
    // that runs on this thread.
    Engine::World* world = Engine::World::Current();
    if (!world || InTeardown(*world)) return {};
    if (T* found = world->FindFirst<T>()) {
      _singleInstance = Engine::Ref<T>(found);
      if (HasInstance()) return _singleInstance;
    }
    Engine::Entity& entity = world->CreateEntity(SimpleTypeName(typeid(T)) + "_AutoCreated");
    // Adding it wakes it, and its own InitializeSingleton stores it; storing it here covers a T whose
    // wake was held back by a build in progress.
    T& created = entity.AddComponent<T>();
    _singleInstance = Engine::Ref<T>(&created);
    return _singleInstance;
  }

  /// Whether the slot holds a live instance; finds and makes nothing.
  static bool HasInstance() { return Engine::IsLive(_singleInstance); }
  /// The slot as stored: possibly empty or a destroyed component.
  static const Engine::Ref<T>& Current() { return _singleInstance; }

 protected:
  void OnWake() override { InitializeSingleton(); }

  virtual void InitializeSingleton() { _singleInstance = Engine::Ref<T>(static_cast<T*>(this)); }

  static inline Engine::Ref<T> _singleInstance;

 private:
  // A scene's teardown and the world's make no singletons.
  static bool InTeardown(Engine::World& world) { return world.IsTearingDown(); }
};

/// A singleton that lives across scene loads: the first instance to wake is kept and marked to survive
/// loads; any later one is destroyed with its whole entity. The game's entry is one.
template <typename T>
class PersistentSingletonBehaviour : public SingletonBehaviour<T> {
 public:
  /// Detach the entity from its parent when it wakes, so that it can be kept across loads on its own.
  bool autoUnbindOnWake = false;

  /// True on the instance that became the kept singleton.
  bool SingletonEnabled() const { return _singletonEnabled; }

 protected:
  void InitializeSingleton() override {
    Engine::Entity& entity = this->GetEntity();
    if (autoUnbindOnWake) entity.SetParent(nullptr, true);
    auto& slot = SingletonBehaviour<T>::_singleInstance;
    if (!SingletonBehaviour<T>::HasInstance()) {
      slot = Engine::Ref<T>(static_cast<T*>(this));
      entity.KeepAcrossLoads();
      _singletonEnabled = true;
    } else if (slot.Raw() != static_cast<T*>(this)) {
      entity.Destroy();
    }
  }

 private:
  bool _singletonEnabled = false;
};

}  // namespace Zorvek::Runtime::Core
