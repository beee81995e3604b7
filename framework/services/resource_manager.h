#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/routines/routine.h"
#include "framework/core/async_op_handle.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Managers {

/// A catalogue operation behind a framework handle: running until the catalogue completes it, then its
/// status, error and result (the type's default when it failed).
template <typename T>
class CatalogAsyncOpWrapper final : public Core::AsyncOpWrapper<T> {
 public:
  explicit CatalogAsyncOpWrapper(Engine::AssetOperation<T> operation)
      : Core::AsyncOpWrapper<T>([operation] { return !operation.IsDone(); }), _operation(std::move(operation)) {}

  Core::AsyncOpStatus Status() const override {
    if (!_operation.IsDone()) return Core::AsyncOpStatus::None;
    return _operation.Failed() ? Core::AsyncOpStatus::Failed : Core::AsyncOpStatus::Succeeded;
  }
  std::exception_ptr Exception() const override { return _operation.Error(); }
  T Result() const override { return _operation.Succeeded() ? _operation.Result() : T{}; }

 private:
  Engine::AssetOperation<T> _operation;
};

using OnDownloadStart = std::function<void(const std::string& filename, std::int64_t fileBytes)>;
using OnDownloadProgress =
    std::function<void(int totalCount, int currentCount, std::int64_t totalBytes, std::int64_t currentBytes)>;
using OnDownloadCompleted = std::function<void(bool succeed)>;
using OnDownloadError = std::function<void(const std::string& filename, const std::string& error)>;

/// What a content download reports to.
class DownloadCallback final {
 public:
  DownloadCallback(OnDownloadStart onStart, OnDownloadProgress onProgress, OnDownloadCompleted onCompleted,
                   OnDownloadError onError)
      : _onStart(std::move(onStart)),
        _onProgress(std::move(onProgress)),
        _onCompleted(std::move(onCompleted)),
        _onError(std::move(onError)) {}

  const OnDownloadStart& OnStart() const { return _onStart; }
  const OnDownloadProgress& OnProgress() const { return _onProgress; }
  const OnDownloadCompleted& OnCompleted() const { return _onCompleted; }
  const OnDownloadError& OnError() const { return _onError; }

 private:
  OnDownloadStart _onStart;
  OnDownloadProgress _onProgress;
  OnDownloadCompleted _onCompleted;
  OnDownloadError _onError;
};

/// The framework's one door to the asset catalogue: each operation begins one catalogue call at once and
/// hands back either a handle that a routine steps and inspects, or an awaitable. Nothing loaded is
/// released here.
class ResourceManager final : public Core::ZorvekManager {
 public:
  /// A routine that waits for the catalogue's initialisation.
  Engine::Routine Initialize();
  Engine::Future<void> InitializeAsTask();

  template <typename T>
  Core::AsyncOpHandle<std::shared_ptr<const T>> LoadAsset(std::string_view location) {
    return Wrap(Catalogue().LoadAsset<T>(location));
  }
  template <typename T>
  Engine::Future<std::shared_ptr<const T>> LoadAssetAsTask(std::string_view location) {
    return Catalogue().LoadAsset<T>(location).AsFuture();
  }

  /// Instantiates the object template at `location` under `parent` (a root of the active scene when null).
  Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> Instantiate(std::string_view location,
                                                               Engine::Entity* parent = nullptr,
                                                               bool instantiateInWorldSpace = false);
  Engine::Future<Engine::Ref<Engine::Entity>> InstantiateAsTask(std::string_view location,
                                                                Engine::Entity* parent = nullptr,
                                                                bool instantiateInWorldSpace = false);

  Core::AsyncOpHandle<Engine::Ref<Engine::Scene>> LoadScene(std::string_view location,
                                                            Engine::LoadMode mode = Engine::LoadMode::Single);
  Engine::Future<Engine::Ref<Engine::Scene>> LoadSceneAsTask(std::string_view location,
                                                             Engine::LoadMode mode = Engine::LoadMode::Single);
  /// Completes once the scene and everything in it are gone.
  Engine::Future<void> UnloadSceneAsTask(Engine::Scene& scene);

  /// Brings the catalogues named by `tags` (all that have updates when empty) up to date and reports to
  /// `callback`. The catalogue ships inside the program's own folder and never has updates, so this
  /// reports completion on the next frame. Start, progress and completion callbacks must be given.
  void Download(DownloadCallback callback, std::vector<std::string> tags = {});

  /// The world's asset catalogue; throws when none was added.
  Engine::AssetCatalogue& Catalogue() const;

 private:
  template <typename T>
  static Core::AsyncOpHandle<T> Wrap(Engine::AssetOperation<T> operation) {
    return Core::AsyncOpHandle<T>(std::make_shared<CatalogAsyncOpWrapper<T>>(std::move(operation)));
  }
  Engine::Routine RunDownload(DownloadCallback callback, std::vector<std::string> tags);
};

}  // namespace Zorvek::Runtime::Managers
