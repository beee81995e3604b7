#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Managers {

class ResourceManager;
class SceneManager;
class UIManager;

/// What the scene manager tells its SceneLoaded handlers about a scene it has just loaded.
class SceneLoadedEventArgs final {
 public:
  SceneLoadedEventArgs(Engine::Ref<Engine::Scene> scene, std::string sceneName, std::any sceneData)
      : _scene(std::move(scene)), _sceneName(std::move(sceneName)), _sceneData(std::move(sceneData)) {}

  const Engine::Ref<Engine::Scene>& Scene() const { return _scene; }
  void SetScene(Engine::Ref<Engine::Scene> scene) { _scene = std::move(scene); }
  const std::string& SceneName() const { return _sceneName; }
  void SetSceneName(std::string name) { _sceneName = std::move(name); }
  const std::any& SceneData() const { return _sceneData; }
  void SetSceneData(std::any data) { _sceneData = std::move(data); }

 private:
  Engine::Ref<Engine::Scene> _scene;
  std::string _sceneName;
  std::any _sceneData;
};

/// The handlers of the scene manager's SceneLoaded event. Each is held for an owner and dropped when the
/// owner dies; the list may change while it is being called, and a handler that throws is logged.
class SceneLoadedHandlers final {
 public:
  using Handler = std::function<void(SceneManager& sender, const SceneLoadedEventArgs& args)>;

  void Add(const Engine::Object& owner, Handler handler);
  /// Removes every handler of the owner.
  void Remove(const Engine::Object& owner);
  bool Empty() const;
  void Raise(SceneManager& sender, const SceneLoadedEventArgs& args);

 private:
  struct Entry {
    const Engine::Object* owner;
    std::weak_ptr<bool> life;
    std::shared_ptr<Handler> call;
  };
  std::vector<Entry> _entries;
};

/// Switches the game between scenes by address: singly, or additively behind a loading form, unloading
/// the previous scene and closing every form at the end; each load hands a piece of data to the new scene,
/// read once. One load runs at a time.
class SceneManager final : public Core::ZorvekManager {
 public:
  static void Describe(Engine::Fields<SceneManager>& fields) { fields.Add("loadingForm", &SceneManager::loadingForm); }

  /// The address of the last load (set when it begins), else the name of the scene the manager started in.
  std::string CurrentSceneName() const;
  /// The scene the last load produced; at first the active scene when the manager started.
  Engine::Ref<Engine::Scene> CurrentScene() const { return _currentScene; }
  SceneLoadedHandlers& SceneLoaded() { return _sceneLoadedEventHandler; }
  /// A load or switch is running.
  bool IsLoading() const { return _loading; }

  /// Loads the scene in place of every loaded one (forms stay open). The result is the new scene, or an
  /// empty one when the load failed (logged) or was refused because another was running (logged).
  Engine::Future<Engine::Ref<Engine::Scene>> LoadScene(std::string sceneName, std::any data = {});
  /// Loads the scene beside the current one behind the loading form, unloads the current one and closes
  /// every form. A failed load closes the loading form and leaves the current scene and its name as they
  /// were.
  Engine::Future<Engine::Ref<Engine::Scene>> LoadSceneAdditive(std::string sceneName, std::any data = {});
  /// The additive switch for a routine to await; the switch itself is hosted by this manager.
  Engine::Routine LoadSceneAdditiveCoroutine(std::string sceneName, std::any data = {});
  /// Opens the loading form, when one is set, and ends once its opening has ended.
  Engine::Routine ShowLoadingView();

  /// Takes the data handed to the scene's load, once; an empty name means the current scene. Throws
  /// std::bad_any_cast (after taking it) when the data is not a T.
  template <typename T>
  T GetSceneData(std::string_view sceneName = "") {
    const std::string name = sceneName.empty() ? CurrentSceneName() : std::string(sceneName);
    auto found = _sceneDataMap.find(name);
    if (found == _sceneDataMap.end()) return T{};
    std::any value = std::move(found->second);
    _sceneDataMap.erase(found);
    if (!value.has_value()) return T{};
    return std::any_cast<T>(std::move(value));
  }

  /// The address of the loading form; empty for none.
  std::string loadingForm;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  struct Recorded {
    std::string previousName;
    bool hadPreviousName = false;
    bool hadData = false;
    std::any previousData;
  };

  ResourceManager& Resources();
  Managers::UIManager& UI();
  /// The first steps of every load: the data stored under the name, the name made current. Returns what
  /// they replaced, for a failed load to put back.
  Recorded Record(const std::string& sceneName, std::any data);
  void Restore(const std::string& sceneName, Recorded recorded);
  /// Logs every live manager that lives in the scene about to be unloaded.
  void WarnOfManagersIn(const Engine::Scene& scene) const;
  Engine::Future<Engine::Ref<Engine::Scene>> Begin(std::string sceneName, std::any data, Engine::LoadMode mode);
  Engine::Routine RunLoad(Engine::Promise<Engine::Ref<Engine::Scene>> promise, std::string sceneName, std::any data,
                          Engine::LoadMode mode, Recorded recorded);

  std::unordered_map<std::string, std::any> _sceneDataMap;
  Engine::Ref<ResourceManager> _resourceManager;
  Engine::Ref<Managers::UIManager> _uiManager;
  std::string _currentSceneName;
  bool _hasCurrentSceneName = false;
  Engine::Ref<Engine::Scene> _currentScene;
  bool _sceneResolved = false;
  SceneLoadedHandlers _sceneLoadedEventHandler;
  bool _loading = false;
};

}  // namespace Zorvek::Runtime::Managers
