/*
 * Runs a game frame by frame and owns the scenes, systems and component slots that a frame walks.
 * New components pass through Awaken, which calls OnWake and OnEnable at once or, during a Build,
 * after the outermost one ends; OnStart follows in a RunStarts pass once the component is live.
 * CallAll picks components by `_frameHooks`, one byte for each slot, which RefreshFrameHooks keeps
 * in step with their state. Destroys are queued and carried out by FlushDestroys late in the
 * frame. An exception from a component hook is logged and the frame goes on.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/scene/type_info.h"

namespace Engine {
namespace {

thread_local World* current = nullptr;

/// Logs what a hook threw, inside its catch.
[[gnu::noinline, gnu::cold]] void LogHookFailure(const Component& component, const char* name) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception, fmt::format("{} of {}: {}", name, component.LogName(), e.what()));
  } catch (...) {
    Log::Write(LogType::Exception, fmt::format("{} of {}: unknown exception", name, component.LogName()));
  }
}

// Lists a tree breadth first, parents before their children: root A with children B and C, and D
// under B, gives A, B, C, D. The index loop is needed because the vector grows while it is read.
std::vector<Entity*> Subtree(Entity& root) {
  std::vector<Entity*> order{&root};
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t c = 0; c < order[i]->ChildCount(); ++c) order.push_back(&order[i]->Child(c));
  }
  return order;
}

}  // namespace

WorldOptions WorldOptions::FixedStep(double step, std::uint64_t seed) {
  WorldOptions options;
  options.seed = seed;
  options.fixedDeltaTime = step;
  options.clock = std::make_unique<ManualClock>();
  return options;
}

World::World(WorldOptions options) : _options(std::move(options)), _random(_options.seed) {
  _clock = _options.clock ? std::move(_options.clock) : std::make_unique<SystemClock>();
  _lastClockSeconds = _clock->Seconds();
  _persistentOwner = std::make_unique<Scene>(*this, "KeepAcrossLoads", true);
  _persistent = _persistentOwner.get();
  _scenes.push_back(std::make_unique<Scene>(*this, "Untitled", false));
  _active = _scenes.back().get();
  _previous = current;
  current = this;
}

World::~World() {
  // Set before any hook runs, so that destroy hooks see IsQuitting. Those hooks run inside
  // DropUnloadedScenes, while the systems still exist.
  _quitting = true;
  for (auto& scene : _scenes) scene->_unloading = true;
  _persistent->_unloading = true;
  DropUnloadedScenes();
  _services.ClearSystems();
  _systems.clear();
  _scenes.clear();
  _persistentOwner.reset();
  if (current == this) current = _previous;
}

World* World::Current() { return current; }

World& World::Of(Routine::Handle routine) {
  RoutineTask* task = routine.promise().task;
  auto* host = task ? dynamic_cast<Component*>(task->host.Raw()) : nullptr;
  if (!host) throw std::logic_error("the routine is run by no world");
  return host->GetWorld();
}

void World::InsertSystem(SystemEntry entry) {
  auto after = std::find_if(_systems.begin(), _systems.end(),
                            [&](const SystemEntry& other) { return other.place > entry.place; });
  _systems.insert(after, std::move(entry));
}

void World::Frame() {
  double delta;
  if (_options.fixedDeltaTime) {
    delta = *_options.fixedDeltaTime;
    _clock->Advance(delta);
  } else {
    const double now = _clock->Seconds();
    delta = now - _lastClockSeconds;
    _lastClockSeconds = now;
  }
  // A clock that steps back gives 0, and a long stall is cut to kMaximumFrame, which limits how
  // many physics steps the loop below has to catch up.
  delta = std::clamp(delta, 0.0, FrameTime::kMaximumFrame);

  ++_time._frame;
  _time._unscaledDelta = delta;
  _time._delta = delta * _time._timeScale;
  _time._time += _time._delta;
  _time._unscaledTime += delta;

  for (auto& entry : _systems) entry.system->OnInput(*this);

  // Starting before the physics and update hooks lets a live component woken during input run all
  // of them this frame; one woken by OnUpdate waits for the next.
  RunStarts();

  _time._physicsAccumulator += _time._delta;
  // The tolerance runs a step whose accumulated time falls short only by rounding, as three frames
  // of a third of a step each may do; otherwise it would slip to the next frame.
  while (_time._physicsAccumulator >= FrameTime::kPhysicsStep - 1e-7) {
    _time._physicsAccumulator -= FrameTime::kPhysicsStep;
    _time._inPhysics = true;
    CallAll<&Component::OnPhysicsStep, Component::kPhysicsStepHook>("OnPhysicsStep");
    for (auto& entry : _systems) entry.system->OnPhysicsStep(*this, FrameTime::kPhysicsStep);
    _time._inPhysics = false;
  }
  // The tolerance can leave the remainder as low as -1e-7; zeroing it keeps that debt from being
  // carried on.
  if (_time._physicsAccumulator < 0) _time._physicsAccumulator = 0;

  CallAll<&Component::OnUpdate, Component::kUpdateHook>("OnUpdate");
  _routines.Tick(_time._delta, _time._unscaledDelta);
  for (auto& entry : _systems) entry.system->OnAfterUpdate(*this);

  for (auto& entry : _systems) entry.system->OnBeforeLateUpdate(*this);
  CallAll<&Component::OnLateUpdate, Component::kLateUpdateHook>("OnLateUpdate");
  for (auto& entry : _systems) entry.system->OnAfterLateUpdate(*this);

  for (auto& entry : _systems) entry.system->OnDraw(*this);

  _routines.EndOfFrame();
  for (auto& entry : _systems) entry.system->OnEndOfFrame(*this);
  FlushDestroys();

  DropUnloadedScenes();
  // Moves components to other slots, so it comes last, when no CallAll is walking them by index.
  CompactComponents();
}

void World::DropUnloadedScenes() {
  std::vector<Scene*> dying;
  for (auto& scene : _scenes) {
    if (scene->_unloading) dying.push_back(scene.get());
  }
  if (_persistent->_unloading) dying.push_back(_persistent);
  if (dying.empty()) return;
  // The hooks of the dying may make more objects in their scene; go on until nothing is left, and past a
  // few rounds drop what remains without hooks so that no component outlives its registration.
  for (int round = 0;; ++round) {
    bool left = false;
    for (Scene* scene : dying) {
      for (auto& root : scene->_roots) {
        left = true;
        // If destroy hooks make a new root every time, rounds 0 to 7 destroy it with hooks, round
        // 8 clears it without them, and round 9 finds nothing and ends the loop.
        if (round < 8) {
          root->Destroy();
        } else {
          for (Entity* e : Subtree(*root)) {
            for (auto& c : e->_components) {
              c->StopAllRoutines();
              Unregister(*c);
            }
          }
        }
      }
      if (round >= 8) scene->_roots.clear();
    }
    if (!left) break;
    FlushDestroys();
  }
  std::erase_if(_scenes, [](const std::unique_ptr<Scene>& scene) { return scene->_unloading; });
}

Scene& World::LoadScene(std::string name, const std::function<void(Scene&)>& build, LoadMode mode) {
  auto owned = std::make_unique<Scene>(*this, std::move(name), false);
  Scene& scene = *owned;
  // Taken before the new scene is added, so a single load cannot unload it. Making the new scene
  // active first also spares UnloadScene from creating an "Untitled" replacement.
  std::vector<Scene*> previous = Scenes();
  _scenes.push_back(std::move(owned));
  _active = &scene;
  if (mode == LoadMode::Single) {
    for (Scene* old : previous) {
      if (!old->IsPersistent()) UnloadScene(*old);
    }
  }
  Build([&] { build(scene); });
  return scene;
}

Scene& World::CreateScene(std::string name) {
  _scenes.push_back(std::make_unique<Scene>(*this, std::move(name), false));
  return *_scenes.back();
}

void World::UnloadScene(Scene& scene) {
  if (scene.IsPersistent()) throw std::logic_error("the persistent scene cannot be unloaded");
  if (scene._unloading) return;
  scene._unloading = true;
  for (auto& root : scene._roots) root->Destroy();
  if (_active == &scene) {
    _active = nullptr;
    for (auto& other : _scenes) {
      if (!other->_unloading) {
        _active = other.get();
        break;
      }
    }
    if (!_active) _active = &CreateScene("Untitled");
  }
}

void World::SetActiveScene(Scene& scene) {
  if (scene.IsPersistent() || scene._unloading) throw std::logic_error("that scene cannot be the active scene");
  _active = &scene;
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> scenes;
  for (auto& scene : _scenes) {
    if (!scene->_unloading) scenes.push_back(scene.get());
  }
  scenes.push_back(_persistent);
  return scenes;
}

Scene* World::FindScene(std::string_view name) const {
  for (Scene* scene : Scenes()) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

Entity& World::CreateEntity(std::string name) { return _active->CreateEntity(std::move(name)); }

void World::Build(const std::function<void()>& build) {
  ++_buildDepth;
  std::exception_ptr failure;
  try {
    build();
  } catch (...) {
    // Held until the wakes have run, so whatever was made before the failure still wakes and
    // `_buildDepth` goes back down.
    failure = std::current_exception();
  }
  if (--_buildDepth == 0) {
    while (!_pendingWake.empty()) {
      // Emptied before waking, because an OnWake hook may call Build itself, and that inner call
      // must drain only the wakes it added.
      auto wakes = std::exchange(_pendingWake, {});
      for (auto& component : wakes) {
        if (component) Awaken(*component);
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
}

Component* World::FindFirst(const TypeInfo& type) const {
  Component* found = nullptr;
  ForEachActiveEntity([&](Entity& e) {
    found = e.GetComponent(type);
    return found != nullptr;
  });
  return found;
}

// Visits depth first, in scene and child order, until `visit` returns true. Roots and children are
// pushed in reverse so that the first is popped first: root A with children B and C, then root D,
// gives A, B, C, D. An inactive or dying entity hides its whole subtree.
void World::ForEachActiveEntity(const std::function<bool(Entity&)>& visit) const {
  std::vector<Entity*> stack;
  for (Scene* scene : Scenes()) {
    for (auto it = scene->_roots.rbegin(); it != scene->_roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      Entity* e = stack.back();
      stack.pop_back();
      if (e->_destroying || !e->_activeInHierarchy) continue;
      if (visit(*e)) return;
      for (auto it = e->_children.rbegin(); it != e->_children.rend(); ++it) stack.push_back(it->get());
    }
  }
}

void World::Register(Component& component) {
  component._slot = _components.size();
  _components.push_back(&component);
  _frameHooks.push_back(0);  // not started yet
}

void World::Unregister(Component& component) {
  // After the first call the slot is null, so a second one fails this test and `_freeSlots` is not
  // counted twice.
  if (component._slot < _components.size() && _components[component._slot] == &component) {
    _components[component._slot] = nullptr;
    _frameHooks[component._slot] = 0;
    ++_freeSlots;
  }
}

void World::RefreshFrameHooks(Component& component) {
  if (component._slot >= _components.size() || _components[component._slot] != &component) return;
  const bool runs = component._started && component._live && !component.IsDestroyed();
  // Leaving out the inherited hooks here keeps a later enable from bringing back bits that CallAll
  // has already cleared.
  _frameHooks[component._slot] = runs ? Component::kFrameHooks & ~component._inheritedHooks : 0;
}

// With 100 slots, 24 free ones are left alone (24 * 4 is 96, below 100) and 25 are closed up.
// Survivors keep their relative order, so hooks still run in the order of registration.
void World::CompactComponents() {
  // The walks skip empty slots for a byte each: close them up once they are a quarter of the list, and only
  // from the first one on.
  if (_freeSlots == 0 || _freeSlots * 4 < _components.size()) return;
  std::size_t kept = std::find(_components.begin(), _components.end(), nullptr) - _components.begin();
  for (std::size_t i = kept; i < _components.size(); ++i) {
    Component* c = _components[i];
    if (!c) continue;
    c->_slot = kept;
    _components[kept] = c;
    _frameHooks[kept] = _frameHooks[i];
    ++kept;
  }
  _components.resize(kept);
  _frameHooks.resize(kept);
  _freeSlots = 0;
}

void World::Call(Component& component, void (Component::*hook)(), const char* name) {
  try {
    (component.*hook)();
  } catch (...) {
    LogHookFailure(component, name);
  }
}

template <void (Component::*Hook)(), std::uint8_t Bit>
void World::CallAll(const char* name) {
  // Components made by the hooks start in a later frame, so the walk stops at the count it began with.
  const std::size_t count = _components.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!(_frameHooks[i] & Bit)) continue;
    Component& c = *_components[i];
    try {
      (c.*Hook)();
    } catch (...) {
      LogHookFailure(c, name);
    }
    if (c._inheritedHooks & Bit) _frameHooks[i] &= ~Bit;
  }
}

void World::Awaken(Component& component) {
  if (component.IsDestroyed() || !component._entity->_activeInHierarchy) return;
  if (_buildDepth > 0) {
    _pendingWake.emplace_back(component);
    return;
  }
  if (!component._woken) {
    // Set, with the start queued, before the hook runs: a nested Awaken cannot repeat OnWake, and
    // components that OnWake wakes are queued to start after this one.
    component._woken = true;
    _pendingStart.emplace_back(component);
    Call(component, &Component::OnWake, "OnWake");
  }
  // Checked afresh because OnWake may have disabled, deactivated or destroyed the component. A
  // disabled one has still been woken and stays queued for its start.
  if (component._enabled && !component._live && !component.IsDestroyed() && component._entity->_activeInHierarchy) {
    component._live = true;
    RefreshFrameHooks(component);
    Call(component, &Component::OnEnable, "OnEnable");
  }
}

void World::Deactivate(Component& component) {
  if (!component._live) return;
  component._live = false;
  RefreshFrameHooks(component);
  Call(component, &Component::OnDisable, "OnDisable");
}

void World::RunStarts() {
  // Components woken by a start are started in the same pass.
  std::vector<Ref<Component>> waiting;
  // Indexed, with the Ref copied, because OnStart may append to the list. With A live, B disabled
  // and a live C made by A's OnStart, A and C start now and B alone is kept for later.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Ref<Component> ref = _pendingStart[i];
    if (!ref || ref->IsDestroyed() || ref->_started) continue;
    if (!ref->_live) {
      waiting.push_back(ref);
      continue;
    }
    // Set even when OnStart goes on to throw, so a failed start is not tried again and the frame
    // hooks run regardless.
    ref->_started = true;
    RefreshFrameHooks(*ref);
    Call(*ref, &Component::OnStart, "OnStart");
  }
  _pendingStart = std::move(waiting);
}

void World::QueueDestroy(Entity& entity) { _destroyEntities.emplace_back(entity); }
void World::QueueDestroy(Component& component) { _destroyComponents.emplace_back(component); }

void World::FlushDestroys() {
  while (!_destroyEntities.empty() || !_destroyComponents.empty()) {
    for (auto& component : std::exchange(_destroyComponents, {})) {
      if (component) DestroyNow(*component);
    }
    for (auto& entity : std::exchange(_destroyEntities, {})) {
      if (entity) DestroyNow(*entity);
    }
  }
}

void World::DestroyNow(Entity& entity) {
  const bool teardown = entity._scene->_unloading;
  // Raised while the destroy hooks run so that IsTearingDown reports true; the guard below takes
  // the count back on leaving.
  _sceneTeardowns += teardown;
  struct Done {
    int& count;
    bool teardown;
    ~Done() { count -= teardown; }
  } done{_sceneTeardowns, teardown};
  // Three passes, first the OnDisable calls, then OnDestroy, then removal, let a hook still reach
  // the rest of the tree. Hooks may add children or components, hence the fresh Subtree for each
  // pass and the index loops.
  for (Entity* e : Subtree(entity)) {
    for (std::size_t i = 0; i < e->_components.size(); ++i) Deactivate(*e->_components[i]);
  }
  for (Entity* e : Subtree(entity)) {
    for (std::size_t i = 0; i < e->_components.size(); ++i) {
      Component& c = *e->_components[i];
      if (c._woken) {
        c._woken = false;
        Call(c, &Component::OnDestroy, "OnDestroy");
      }
    }
  }
  for (Entity* e : Subtree(entity)) {
    for (auto& c : e->_components) {
      c->StopAllRoutines();
      Unregister(*c);
    }
  }
  // Frees the entity and its subtree, so `entity` must not be used after this.
  entity.DetachFromParent().reset();
}

void World::DestroyNow(Component& component) {
  Deactivate(component);
  if (component._woken) {
    component._woken = false;
    Call(component, &Component::OnDestroy, "OnDestroy");
  }
  component.StopAllRoutines();
  Unregister(component);
  auto& list = component._entity->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
  if (it != list.end()) list.erase(it);
}

}  // namespace Engine
