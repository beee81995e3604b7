#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/random.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/entity.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scene.h"
#include "engine/scene/services.h"
#include "engine/scene/system.h"

namespace Engine {

/// How a world is made: the clock, the seed and the frame step are handed in, so that a test runs the real
/// game frame by frame, faster than real time, with the same result from the same seed.
struct WorldOptions {
  std::uint64_t seed = 1;
  /// Advance time by this many seconds a frame instead of reading the clock.
  std::optional<double> fixedDeltaTime;
  /// Where time comes from; the machine's clocks when empty.
  std::unique_ptr<Clock> clock;
  /// The device's facts and services; none when empty (GetDevice then throws).
  std::unique_ptr<Device> device;

  /// A run faster than real time that repeats: a manual clock advanced by a fixed step each frame.
  static WorldOptions FixedStep(double step = 1.0 / 60.0, std::uint64_t seed = 1);
};

enum class LoadMode { Single, Additive };

/// The running game: its scenes, its systems, its clocks, random source and input, and the frame loop.
class World final {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;

  /// The world that is running on this thread (the last one made and not yet destroyed): only for the
  /// game's static calls that have no owner to ask (a singleton found or made from anywhere, the static
  /// helpers). The engine and the framework get a world from its owner: a component's entity, a content
  /// read's context, a routine's host, a catalogue's world.
  static World* Current();
  /// The world whose frame loop runs the routine: its host's.
  static World& Of(Routine::Handle routine);

  /// Runs one frame: input, starts, physics steps, updates and routines, late updates, drawing, end-of-
  /// frame waits and pending destroys.
  void Frame();

  // Scenes.
  /// Builds a scene and wakes it whole before any of it starts. A single load unloads every other scene
  /// (the persistent one stays); either way the new scene becomes the active one.
  Scene& LoadScene(std::string name, const std::function<void(Scene&)>& build, LoadMode mode = LoadMode::Single);
  /// Makes an empty scene beside the loaded ones.
  Scene& CreateScene(std::string name);
  /// Destroys the scene's entities at the end of the frame and drops the scene.
  void UnloadScene(Scene& scene);
  Scene& ActiveScene() const { return *_active; }
  void SetActiveScene(Scene& scene);
  Scene& PersistentScene() const { return *_persistent; }
  /// Loaded scenes in load order, the persistent one last; unloading ones left out.
  std::vector<Scene*> Scenes() const;
  Scene* FindScene(std::string_view name) const;
  /// A new root entity in the active scene.
  Entity& CreateEntity(std::string name);

  /// Runs `build` with wakes held back, then wakes what it made in order, so that a tree built in pieces
  /// wakes whole. Nests.
  void Build(const std::function<void()>& build);

  /// The first component of type T on an active entity in any loaded scene.
  template <typename T>
  T* FindFirst() const {
    T* found = nullptr;
    ForEachActiveEntity([&](Entity& e) {
      found = e.GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> FindAll() const {
    std::vector<T*> found;
    ForEachActiveEntity([&](Entity& e) {
      for (T* c : e.GetComponents<T>()) found.push_back(c);
      return false;
    });
    return found;
  }
  Component* FindFirst(const TypeInfo& type) const;

  // Services handed to the engine.
  FrameTime& Time() { return _time; }
  const FrameTime& Time() const { return _time; }
  Random& GetRandom() { return _random; }
  Clock& GetClock() { return *_clock; }
  Input& GetInput() { return _input; }
  RoutineScheduler& Routines() { return _routines; }
  /// The device handed in with the options; throws std::logic_error when none was.
  Device& GetDevice() const {
    if (!_options.device) throw std::logic_error("no device was handed to the world");
    return *_options.device;
  }
  bool HasDevice() const { return _options.device != nullptr; }

  /// Adds a frame system; the world owns it. At each step of a frame the systems run by their place, and
  /// those of one place in the order they were added. The world's assembly gives every system its place;
  /// one added without a place runs after those.
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    return AddSystemAt(kLastPlace, std::make_unique<T>(std::forward<Args>(args)...));
  }
  template <typename T>
  T& AddSystemAt(int place, std::unique_ptr<T> system) {
    T& added = *system;
    InsertSystem({typeid(T), place, std::move(system)});
    _services.AddSystem(added);
    return added;
  }
  /// The world's system of type T, through the one lookup of services; null when it has none.
  template <typename T>
  T* GetSystem() const {
    static_assert(std::is_base_of_v<System, T>, "GetSystem finds the world's frame systems");
    return _services.Find<T>();
  }
  /// The one lookup of the world's services: its systems and the components that serve it (managers).
  Services& GetServices() { return _services; }
  const Services& GetServices() const { return _services; }
  static constexpr int kLastPlace = 1 << 30;

  /// The world is being torn down: no new singletons, no gameplay events.
  bool IsQuitting() const { return _quitting; }
  /// The world's teardown, or the destroy hooks of an unloading scene's objects, are running: what they
  /// call makes no singletons and sends no gameplay events.
  bool IsTearingDown() const { return _quitting || _sceneTeardowns > 0; }
  std::size_t ComponentCount() const { return _components.size() - _freeSlots; }

 private:
  friend class Entity;
  friend class Component;
  friend class Scene;

  void Register(Component& component);
  void Unregister(Component& component);
  /// Wakes and enables the component, or queues it while a build runs.
  void Awaken(Component& component);
  void Deactivate(Component& component);
  void QueueDestroy(Entity& entity);
  void QueueDestroy(Component& component);
  void FlushDestroys();
  /// Destroys what is left in unloading scenes and drops them.
  void DropUnloadedScenes();
  void DestroyNow(Entity& entity);
  void DestroyNow(Component& component);
  void RunStarts();
  void ForEachActiveEntity(const std::function<bool(Entity&)>& visit) const;
  /// Runs a frame hook on each component that is started, live and not destroyed, in the order they were
  /// made; those whose class leaves the hook to the base are skipped once it has run for them.
  template <void (Component::*Hook)(), std::uint8_t Bit>
  void CallAll(const char* name);
  void Call(Component& component, void (Component::*hook)(), const char* name);
  /// Follows a change to what the frame hooks of a component depend on.
  void RefreshFrameHooks(Component& component);
  void CompactComponents();

  WorldOptions _options;
  std::unique_ptr<Clock> _clock;
  Random _random;
  Input _input;
  FrameTime _time;
  RoutineScheduler _routines{_time._frame};
  double _lastClockSeconds = 0;

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistentOwner;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;

  struct SystemEntry {
    std::type_index type;
    int place = kLastPlace;
    std::unique_ptr<System> system;
  };
  void InsertSystem(SystemEntry entry);

  std::vector<SystemEntry> _systems;
  Services _services;
  std::vector<Component*> _components;
  /// Beside each slot of _components: the frame hooks to run for its component, so that the walk of a
  /// frame step reads one byte for each component it skips.
  std::vector<std::uint8_t> _frameHooks;
  std::size_t _freeSlots = 0;
  std::vector<Ref<Component>> _pendingStart;
  std::vector<Ref<Component>> _pendingWake;
  std::vector<Ref<Entity>> _destroyEntities;
  std::vector<Ref<Component>> _destroyComponents;
  int _buildDepth = 0;
  bool _quitting = false;
  int _sceneTeardowns = 0;
  World* _previous = nullptr;
};

}  // namespace Engine
