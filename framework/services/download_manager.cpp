/*
 * Serves a texture for an address from the memory cache, then the task's cache file, then the
 * network. DownloadTexture hands back a future at once and starts Download as a routine, which
 * settles the matching promise through a guard on every way out. What a fetch obtains goes into
 * the memory cache only when the task's mode asks for that. The cache map is read and changed
 * under one mutex, and the low-memory listener and teardown both empty it.
 */
#include "framework/services/download_manager.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Managers {

namespace {

using TexturePromise = Engine::Promise<std::shared_ptr<Core::Texture2D>>;

// Breaks the promise when the fetch ends without keeping it (its manager was destroyed mid-way), so that
// no caller waits for ever.
struct PromiseGuard {
  TexturePromise promise;
  // Set before the promise is settled, so the destructor does not try to settle it a second time.
  bool settled = false;
  void Keep(std::shared_ptr<Core::Texture2D> texture) {
    settled = true;
    promise.SetValue(std::move(texture));
  }
  void Break(std::exception_ptr failure) {
    settled = true;
    promise.SetException(std::move(failure));
  }
  ~PromiseGuard() {
    if (!settled) promise.SetException(std::make_exception_ptr(std::runtime_error("The download was stopped.")));
  }
};

}  // namespace

void DownloadManager::OnWake() {
  ZorvekManager::OnWake();
  if (GetWorld().HasDevice()) GetWorld().GetDevice().AddLowMemoryListener(*this, [this] { OnLowMemory(); });
}

// The listener's lambda holds a bare this, so it is removed before the manager goes away.
void DownloadManager::OnDestroy() {
  if (GetWorld().HasDevice()) GetWorld().GetDevice().RemoveLowMemoryListeners(*this);
  OnLowMemory();
}

void DownloadManager::OnLowMemory() {
  std::lock_guard guard(_locker);
  _caches.clear();
}

// Returns a shared pointer copied under the lock, so the texture stays valid for the caller even
// if OnLowMemory empties the map right afterwards.
std::shared_ptr<Core::Texture2D> DownloadManager::Cached(const std::string& url) {
  std::lock_guard guard(_locker);
  auto found = _caches.find(url);
  return found == _caches.end() ? nullptr : found->second;
}

void DownloadManager::Store(const std::string& url, std::shared_ptr<Core::Texture2D> texture) {
  std::lock_guard guard(_locker);
  _caches[url] = std::move(texture);
}

Engine::Future<std::shared_ptr<Core::Texture2D>> DownloadManager::DownloadTexture(std::string url, DownloadMode mode) {
  return DownloadTexture(std::make_shared<DownloadTask>(std::move(url), mode));
}

Engine::Future<std::shared_ptr<Core::Texture2D>> DownloadManager::DownloadTexture(std::shared_ptr<DownloadTask> task) {
  TexturePromise promise;
  Engine::Future<std::shared_ptr<Core::Texture2D>> future(promise);
  if (!task) {
    promise.SetException(std::make_exception_ptr(std::invalid_argument("Task is invalid.")));
    return future;
  }
  // Filled in before the routine starts, because a persistent task without a data folder throws
  // when its cache path is first needed. In a world without a device that throw reaches the caller
  // through the future.
  if (task->PersistentDataPath().empty() && GetWorld().HasDevice()) {
    task->SetPersistentDataPath(GetWorld().GetDevice().PersistentDataPath());
  }
  StartRoutine(Download(std::move(task), promise));
  return future;
}

Engine::Routine DownloadManager::Download(std::shared_ptr<DownloadTask> task, TexturePromise promise) {
  PromiseGuard result{std::move(promise)};
  // The pictures are drawn by this world's renderer, when it draws.
  Engine::Renderer* renderer = GetWorld().GetSystem<Engine::Renderer>();
  // Exceptions from the cache, the disk or the transfer end in the outer catch, which passes them
  // to whoever awaits the future.
  try {
    if (auto cached = Cached(task->URL())) {
      result.Keep(std::move(cached));
      co_return;
    }
    if (task->HasCacheFile()) {
      std::shared_ptr<Core::Texture2D> texture;
      try {
        texture = Core::Texture2D::Load(task->CachePath(), renderer);
      } catch (const std::runtime_error& unreadable) {
        // A damaged cache file is fetched again rather than failing every later fetch.
        Core::ZLog::InternalWarning("DownloadTexture cache file unreadable, fetching again: {0}", task->URL());
        std::filesystem::remove(task->CachePath());
      }
      if (texture) {
        if (DownloadModeExtensions::IsCache(task->Mode())) Store(task->URL(), texture);
        result.Keep(std::move(texture));
        co_return;
      }
    }
    auto request = std::make_shared<Core::HttpRequest>(Core::HttpMethod::Get, task->DownloadURL());
    request->WithDownloadHandler(std::make_shared<Core::DownloadHandlerTexture>(renderer));
    std::shared_ptr<Core::HttpResponse> response = co_await _httpClient.Do(request);
    if (!response->Success()) {
      Core::ZLog::InternalError("DownloadTexture error: {0}", task->URL());
      std::shared_ptr<Core::Texture2D> received;
      // A failed transfer keeps the promise with a null texture unless Anyway is set, so callers
      // must test the result as well as catch. This branch returns before either cache is written.
      if (DownloadModeExtensions::IsAnyway(task->Mode())) {
        received = response->GetTexture();
      } else {
        response->Dispose();
      }
      result.Keep(std::move(received));
      co_return;
    }
    std::shared_ptr<Core::Texture2D> texture = response->GetTexture();
    if (texture) {
      // The disk write comes first: if it throws, the future breaks and the memory cache gets no
      // entry.
      task->Persistent(*texture);
      if (DownloadModeExtensions::IsCache(task->Mode())) Store(task->URL(), texture);
    }
    result.Keep(std::move(texture));
  } catch (...) {
    result.Break(std::current_exception());
  }
}

}  // namespace Zorvek::Runtime::Managers
