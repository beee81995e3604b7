/*
 * Passes each request to the world's asset catalogue. Operations returning a handle go through
 * Wrap, whose wrapper reports running until the catalogue is done; the AsTask forms return a
 * future to await instead. Download checks its callbacks and then reports completion from a
 * routine.
 */
#include "framework/services/resource_manager.h"

#include <stdexcept>

namespace Zorvek::Runtime::Managers {

// Looked up on each call and not cached, so a call that throws because the catalogue is absent can
// succeed once one has been added.
Engine::AssetCatalogue& ResourceManager::Catalogue() const {
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) throw std::logic_error("ResourceManager needs the world's asset catalogue");
  return *catalogue;
}

Engine::Routine ResourceManager::Initialize() {
  Engine::Future<void> initialized = Catalogue().Initialize();
  co_await initialized;
}

Engine::Future<void> ResourceManager::InitializeAsTask() { return Catalogue().Initialize(); }

Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> ResourceManager::Instantiate(std::string_view location,
                                                                              Engine::Entity* parent,
                                                                              bool instantiateInWorldSpace) {
  // A failed operation shows as Status Failed on the handle, with a null reference as its Result,
  // so check the status before using the entity.
  return Wrap(Catalogue().Instantiate(location, parent, instantiateInWorldSpace));
}

Engine::Future<Engine::Ref<Engine::Entity>> ResourceManager::InstantiateAsTask(std::string_view location,
                                                                               Engine::Entity* parent,
                                                                               bool instantiateInWorldSpace) {
  return Catalogue().Instantiate(location, parent, instantiateInWorldSpace).AsFuture();
}

Core::AsyncOpHandle<Engine::Ref<Engine::Scene>> ResourceManager::LoadScene(std::string_view location,
                                                                           Engine::LoadMode mode) {
  return Wrap(Catalogue().LoadScene(location, mode));
}

Engine::Future<Engine::Ref<Engine::Scene>> ResourceManager::LoadSceneAsTask(std::string_view location,
                                                                            Engine::LoadMode mode) {
  return Catalogue().LoadScene(location, mode).AsFuture();
}

Engine::Future<void> ResourceManager::UnloadSceneAsTask(Engine::Scene& scene) { return Catalogue().UnloadScene(scene); }

void ResourceManager::Download(DownloadCallback callback, std::vector<std::string> tags) {
  // Checked in the caller's own call, before the routine starts. An empty error callback is
  // accepted, since nothing here invokes it.
  if (!callback.OnStart() || !callback.OnProgress() || !callback.OnCompleted()) {
    throw std::invalid_argument("Callback is invalid.");
  }
  StartRoutine(RunDownload(std::move(callback), std::move(tags)));
}

// The parameters are taken by value because the routine is still suspended after Download has
// returned; references to the caller's objects could dangle.
Engine::Routine ResourceManager::RunDownload(DownloadCallback callback, std::vector<std::string> tags) {
  // Asking the catalogue for updates (or refreshing the named ones) finds nothing to fetch.
  co_await Engine::WaitNextFrame();
  callback.OnCompleted()(true);
}

}  // namespace Zorvek::Runtime::Managers
