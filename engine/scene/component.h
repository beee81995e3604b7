#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/scheduler.h"

namespace Engine {

class Entity;
class World;
struct TypeInfo;

/// The base of every behaviour placed on an entity. The engine calls its hooks in the order of the frame
/// (see World::Frame); an entity owns its components and nothing else does.
class Component : public Object, public RoutineHost {
 public:
  Component() = default;
  // A copy (a clone's component) shares the original's authored state, never its place or its lifecycle.
  Component(const Component& other) : Object(other), _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Entity& GetEntity() const { return *_entity; }
  World& GetWorld() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an entity active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return _live && !IsDestroyed(); }
  /// Destroy was called on it or its entity (the object itself goes at the end of the frame).
  bool IsDestroyed() const;
  /// Removes this component at the end of the frame.
  void Destroy();

  /// Runs the routine to its first wait now, then on the frame loop while this component lives.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& routine);
  void StopAllRoutines();

  /// The registered type of this component, or nullptr when its type was never registered.
  const TypeInfo* Type() const;
  /// "TypeName on Root/Child/Entity", for log lines.
  std::string LogName() const;

  // Shorthands for the entity's queries.
  template <typename T>
  T* GetComponent() const;

  void TrackRoutine(const std::shared_ptr<RoutineTask>& task) override;

  /// Runs once the authored fields are set, when the component is loaded from a file or cloned, before it
  /// wakes: the place to rebuild tables kept beside the fields.
  virtual void OnAfterLoad() {}

 protected:
  /// When the entity first becomes active: inside the call that adds the component or clones or loads it.
  virtual void OnWake() {}
  virtual void OnEnable() {}
  /// Once, at the start of the first frame in which the component is active and enabled.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// With the pending destroys at the end of the frame, for a component that had woken.
  virtual void OnDestroy() {}

 private:
  friend class Entity;
  friend class World;

  // The hooks of every frame. A class that does not override one is left out of that step after its first
  // call (the base records that it ran); they are private so that no override can call the empty base.
  /// Before each physics step of 0.02 s of scaled time.
  virtual void OnPhysicsStep();
  virtual void OnUpdate();
  virtual void OnLateUpdate();
  enum FrameHook : std::uint8_t { kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kFrameHooks = 7 };

  // What the scheduler asks of a routine's host.
  bool HostLive() const override { return !IsDestroyed(); }
  bool HostActive() const override;
  std::string HostName() const override { return LogName(); }

  Entity* _entity = nullptr;
  mutable const TypeInfo* _type = nullptr;
  std::size_t _slot = 0;
  bool _enabled = true;
  bool _woken = false;
  bool _live = false;  // OnEnable ran and OnDisable has not since
  bool _started = false;
  bool _destroyed = false;
  std::uint8_t _inheritedHooks = 0;  // the frame hooks found to run the base's empty body
  std::vector<std::weak_ptr<RoutineTask>> _routines;
  std::size_t _routinesPruneAt = 8;
};

/// Runs a component's after-load hook, logging what it throws as the frame loop does.
void RunAfterLoad(Component& component);

}  // namespace Engine

#include "engine/scene/entity.h"

namespace Engine {
inline bool Component::IsDestroyed() const { return _destroyed || (_entity && _entity->IsDestroyed()); }

template <typename T>
T* Component::GetComponent() const {
  return _entity->GetComponent<T>();
}
}  // namespace Engine
