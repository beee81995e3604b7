/*
 * Passes a component's state changes on to its world and hosts its routines. Enabling and
 * destroying set a flag here first and then hand over to the world. The scheduler owns the running
 * routines; the component holds weak references to them, enough to stop them all.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace Engine {

Component::~Component() = default;

World& Component::GetWorld() const { return _entity->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_entity || IsDestroyed() || !_entity->ActiveInHierarchy()) return;
  if (enabled) {
    GetWorld().Awaken(*this);
  } else {
    GetWorld().Deactivate(*this);
  }
}

// The flag makes a second call do nothing, and HostLive turns false at once, so the scheduler ends
// the routines when it next comes to them.
void Component::Destroy() {
  if (_destroyed || !_entity) return;
  _destroyed = true;
  GetWorld().RefreshFrameHooks(*this);
  GetWorld().QueueDestroy(*this);
}

// The bits add up: a class overriding only OnUpdate ends with 1 | 4 = 5 once the other two have
// been called.
void Component::OnPhysicsStep() { _inheritedHooks |= kPhysicsStepHook; }
void Component::OnUpdate() { _inheritedHooks |= kUpdateHook; }
void Component::OnLateUpdate() { _inheritedHooks |= kLateUpdateHook; }

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetWorld().Routines().Start(Ref<Component>(*this), std::move(routine));
}

bool Component::HostActive() const { return _entity->ActiveInHierarchy(); }

void Component::StopRoutine(RoutineHandle& routine) { routine.Stop(); }

void Component::StopAllRoutines() {
  // Emptied first, since destroying a coroutine runs its destructors, which may start routines and
  // so change the list.
  auto routines = std::exchange(_routines, {});
  for (auto& weak : routines) {
    if (auto task = weak.lock(); task && !task->done) task->scheduler->Stop(*task);
  }
}

void Component::TrackRoutine(const std::shared_ptr<RoutineTask>& task) {
  // Ended routines stay in the scheduler until its next pass, so prune by their state, and only when the
  // list has doubled since the last prune: starting many routines in one frame stays linear.
  if (_routines.size() >= _routinesPruneAt) {
    std::erase_if(_routines, [](auto& weak) {
      auto running = weak.lock();
      return !running || running->done;
    });
    // With 3 routines left the next prune comes at 8, with 20 left at 40.
    _routinesPruneAt = std::max<std::size_t>(8, _routines.size() * 2);
  }
  _routines.push_back(task);
}

const TypeInfo* Component::Type() const {
  // A failed lookup leaves _type null, so it is tried again on the next call.
  if (!_type) _type = RegisteredTypes::Get().Find(typeid(*this));
  return _type;
}

std::string Component::LogName() const {
  std::string typeName;
  if (auto* type = Type()) {
    typeName = type->simpleName;
  } else {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    typeName = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
  }
  return _entity ? typeName + " on " + _entity->Path() : typeName;
}

void RunAfterLoad(Component& component) {
  try {
    component.OnAfterLoad();
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception, fmt::format("OnAfterLoad of {}: {}", component.LogName(), e.what()));
  }
}

}  // namespace Engine
