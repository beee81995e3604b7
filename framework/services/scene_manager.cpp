/*
 * Switches scenes one at a time, carrying optional data for the new scene and telling subscribers
 * when it has loaded. Both public loads go through Begin, which records the new name and data,
 * sets _loading and starts RunLoad. That routine loads the scene, raises the event and, for an
 * additive load, unloads the former scene and clears the forms. A failed load puts the recorded
 * state back and yields a null scene instead of an exception.
 */
#include "framework/services/scene_manager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/content/asset_ref.h"
#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/resource_manager.h"
#include "framework/services/ui_manager.h"

namespace Zorvek::Runtime::Managers {
namespace {

constexpr Core::LogTag kSceneManagerTag{"SceneManager"};

/// Breaks the promise of a load whose routine ended before it finished (its manager was destroyed), so
/// that no waiter hangs. Touches nothing but the promise.
struct BrokenPromiseGuard {
  // Shares its state with the promise held by RunLoad, so a value set there shows here as done and
  // the destructor then does nothing.
  Engine::Promise<Engine::Ref<Engine::Scene>> promise;
  ~BrokenPromiseGuard() {
    if (!promise.State()->done) {
      promise.SetException(std::make_exception_ptr(std::runtime_error("the scene manager went during the load")));
    }
  }
};

}  // namespace

void SceneLoadedHandlers::Add(const Engine::Object& owner, Handler handler) {
  // The handler sits behind a shared pointer for two reasons: Raise tells entries apart by that
  // pointer, as std::function has no equality between two functions, and a handler removed while
  // it runs stays alive through the snapshot.
  _entries.push_back({&owner, owner.Life(), std::make_shared<Handler>(std::move(handler))});
}

void SceneLoadedHandlers::Remove(const Engine::Object& owner) {
  // Drops every handler of this owner, and sweeps out entries of other owners whose life token has
  // expired.
  std::erase_if(_entries, [&](const Entry& entry) { return entry.owner == &owner || entry.life.expired(); });
}

bool SceneLoadedHandlers::Empty() const {
  return std::none_of(_entries.begin(), _entries.end(), [](const Entry& entry) {
    auto life = entry.life.lock();
    return life && *life;
  });
}

void SceneLoadedHandlers::Raise(SceneManager& sender, const SceneLoadedEventArgs& args) {
  std::erase_if(_entries, [](const Entry& entry) {
    auto life = entry.life.lock();
    return !life || !*life;
  });
  // Handlers may add or remove entries while they run, which would invalidate iteration over
  // _entries itself. One added during this call is first called on the next Raise.
  const std::vector<Entry> snapshot = _entries;
  for (const Entry& entry : snapshot) {
    auto life = entry.life.lock();
    if (!life || !*life) continue;
    // Removed by an earlier handler of this call: not called.
    const bool listed =
        std::any_of(_entries.begin(), _entries.end(), [&](const Entry& other) { return other.call == entry.call; });
    if (!listed) continue;
    // A throwing handler is logged and the rest still run; the exception does not reach RunLoad,
    // which would otherwise leave the switch half done.
    try {
      (*entry.call)(sender, args);
    } catch (const std::exception& error) {
      Core::ZLog::ExceptionFormat(kSceneManagerTag, "A SceneLoaded handler failed on {0}: {1}", args.SceneName(),
                                  error.what());
    } catch (...) {
      Core::ZLog::ExceptionFormat(kSceneManagerTag, "A SceneLoaded handler failed on {0}: unknown exception",
                                  args.SceneName());
    }
  }
}

ResourceManager& SceneManager::Resources() {
  if (!_resourceManager) _resourceManager = Core::ZorvekManagerFactory::Require<ResourceManager>("SceneManager");
  return *_resourceManager;
}

UIManager& SceneManager::UI() {
  if (!_uiManager) _uiManager = Core::ZorvekManagerFactory::Require<Managers::UIManager>("SceneManager");
  return *_uiManager;
}

void SceneManager::OnStart() {
  Resources();
  UI();
  // The flag is separate from _currentScene because that reference may be empty even after it has
  // been resolved. Begin does the same for a load requested before OnStart.
  if (!_sceneResolved) {
    _currentScene = Engine::Ref<Engine::Scene>(&GetWorld().ActiveScene());
    _sceneResolved = true;
  }
}

void SceneManager::OnDestroy() { _sceneDataMap.clear(); }

// The recorded name wins, so during a load this already gives the scene being loaded. Without one
// it falls back to the resolved scene, or to the active scene if none has been resolved yet.
std::string SceneManager::CurrentSceneName() const {
  if (_hasCurrentSceneName) return _currentSceneName;
  if (_currentScene) return _currentScene->Name();
  if (!_sceneResolved) return GetWorld().ActiveScene().Name();
  return {};
}

// Stores the new name and data and returns what they replaced, for Restore. With current name A
// and data 1 held for B, Record(B, 2) returns A and 1 and leaves name B with data 2; Restore then
// brings back A and 1. Empty data removes the old entry, so the new visit can't read data from an
// earlier one.
SceneManager::Recorded SceneManager::Record(const std::string& sceneName, std::any data) {
  Recorded recorded;
  recorded.previousName = _currentSceneName;
  recorded.hadPreviousName = _hasCurrentSceneName;
  if (auto found = _sceneDataMap.find(sceneName); found != _sceneDataMap.end()) {
    recorded.hadData = true;
    recorded.previousData = std::move(found->second);
    _sceneDataMap.erase(found);
  }
  if (data.has_value()) _sceneDataMap.emplace(sceneName, std::move(data));
  _currentSceneName = sceneName;
  _hasCurrentSceneName = true;
  return recorded;
}

void SceneManager::Restore(const std::string& sceneName, Recorded recorded) {
  _sceneDataMap.erase(sceneName);
  if (recorded.hadData) _sceneDataMap.emplace(sceneName, std::move(recorded.previousData));
  _currentSceneName = std::move(recorded.previousName);
  _hasCurrentSceneName = recorded.hadPreviousName;
}

// The managers must outlive the switch that unloads their boot scene; a root not kept across loads takes
// them all with it, which would otherwise go unexplained.
void SceneManager::WarnOfManagersIn(const Engine::Scene& scene) const {
  for (const Engine::Ref<Core::ZorvekManager>& manager : Core::ZorvekManagerFactory::Managers()) {
    // IsAlive must come first, as the second test dereferences the manager.
    if (!Core::ZorvekManagerFactory::IsAlive(manager) || &manager->GetEntity().GetScene() != &scene) continue;
    Core::ZLog::ErrorFormat(kSceneManagerTag, "{0} is in {1}, which this switch unloads; keep its root across loads.",
                            manager->LogName(), scene.Name());
  }
}

Engine::Future<Engine::Ref<Engine::Scene>> SceneManager::LoadScene(std::string sceneName, std::any data) {
  return Begin(std::move(sceneName), std::move(data), Engine::LoadMode::Single);
}

Engine::Future<Engine::Ref<Engine::Scene>> SceneManager::LoadSceneAdditive(std::string sceneName, std::any data) {
  return Begin(std::move(sceneName), std::move(data), Engine::LoadMode::Additive);
}

Engine::Routine SceneManager::LoadSceneAdditiveCoroutine(std::string sceneName, std::any data) {
  Engine::Future<Engine::Ref<Engine::Scene>> switched = LoadSceneAdditive(std::move(sceneName), std::move(data));
  co_await switched;
}

Engine::Routine SceneManager::ShowLoadingView() {
  if (loadingForm.empty()) co_return;
  Core::AsyncOpHandle<Engine::Ref<Form>> opening = UI().OpenFormAsync(loadingForm);
  co_await opening;
}

Engine::Future<Engine::Ref<Engine::Scene>> SceneManager::Begin(std::string sceneName, std::any data,
                                                               Engine::LoadMode mode) {
  Engine::Promise<Engine::Ref<Engine::Scene>> promise;
  const std::string address = Engine::SceneAddress(sceneName);
  if (_loading) {
    Core::ZLog::WarningFormat(kSceneManagerTag, "Scene {0} was not loaded: the load of {1} is still running.", address,
                              _currentSceneName);
    // A refused load completes at once with a null scene, just as a failed one does, so callers
    // must test the result.
    promise.SetValue(Engine::Ref<Engine::Scene>());
    return Engine::Future<Engine::Ref<Engine::Scene>>(promise);
  }
  // A missing manager stops the load here, in the caller's call.
  Resources();
  if (mode == Engine::LoadMode::Additive) UI();
  if (!_sceneResolved) {
    _currentScene = Engine::Ref<Engine::Scene>(&GetWorld().ActiveScene());
    _sceneResolved = true;
  }
  // The data is copied into the map here and moved into the routine below, where it is passed to
  // the event.
  Recorded recorded = Record(address, data);
  _loading = true;
  StartRoutine(RunLoad(promise, address, std::move(data), mode, std::move(recorded)));
  return Engine::Future<Engine::Ref<Engine::Scene>>(promise);
}

Engine::Routine SceneManager::RunLoad(Engine::Promise<Engine::Ref<Engine::Scene>> promise, std::string sceneName,
                                      std::any data, Engine::LoadMode mode, Recorded recorded) {
  // Declared first, so it covers every later suspension point: if the routine is destroyed at one
  // of them, waiters get an exception.
  BrokenPromiseGuard guard{promise};
  const bool additive = mode == Engine::LoadMode::Additive;
  Engine::Ref<Form> loading;
  if (additive && !loadingForm.empty()) {
    Core::AsyncOpHandle<Engine::Ref<Form>> opening = UI().OpenFormAsync(loadingForm);
    co_await opening;
    if (opening.Status() == Core::AsyncOpStatus::Failed) {
      // The switch goes on without it.
      Core::ZLog::WarningFormat(kSceneManagerTag, "The loading form {0} did not open: {1}", loadingForm,
                                Engine::ExceptionText(opening.Exception()));
    } else {
      loading = opening.Result();
    }
  }

  Engine::Ref<Engine::Scene> loaded;
  std::exception_ptr failure;
  try {
    loaded = co_await Resources().LoadSceneAsTask(sceneName, mode);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // State goes back before the promise is completed, so a waiter sees the former name and data.
    // The loading form is closed only if it opened and is still open.
    Restore(sceneName, std::move(recorded));
    if (loading && loading->IsOpen()) UI().CloseForm(loading->FormId());
    Core::ZLog::ErrorFormat(kSceneManagerTag, "Scene {0} did not load: {1}", sceneName, Engine::ExceptionText(failure));
    _loading = false;
    promise.SetValue(Engine::Ref<Engine::Scene>());
    co_return;
  }

  // Raised before the former scene is unloaded and while _loading is still set: a handler can
  // still reach the old scene, but a load it begins is refused.
  _sceneLoadedEventHandler.Raise(*this, SceneLoadedEventArgs(loaded, sceneName, data));

  if (additive && _currentScene && _currentScene != loaded) {
    // Copied now because the scene may be gone by the time the message below needs its name.
    const std::string previous = _currentScene->Name();
    WarnOfManagersIn(*_currentScene);
    try {
      co_await Resources().UnloadSceneAsTask(*_currentScene);
    } catch (...) {
      failure = std::current_exception();
    }
    // A failed unload is only logged. The new scene has loaded, so the switch still completes with
    // it.
    if (failure)
      Core::ZLog::ErrorFormat(kSceneManagerTag, "Scene {0} did not unload: {1}", previous,
                              Engine::ExceptionText(failure));
  }
  _currentScene = loaded;
  if (additive) UI().ClearForms();
  // Cleared before the promise is completed, so that a waiter resumed straight from SetValue can
  // begin the next load.
  _loading = false;
  promise.SetValue(loaded);
}

}  // namespace Zorvek::Runtime::Managers
