#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/routines/routine.h"
#include "framework/core/http_client.h"
#include "framework/core/texture_2d.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/download_task.h"

namespace Zorvek::Runtime::Managers {

/// Fetches images by address and hands them out as textures, with a memory cache keyed by address and a
/// disk cache of PNG files. Fetches are routines of this manager, so they outlive their caller; the caller
/// awaits the returned future.
class DownloadManager final : public Core::ZorvekManager {
 public:
  static constexpr std::string_view kComponentMenu = "Zorvek/Download";
  static constexpr DownloadMode DefaultMode = DownloadMode::Persistent | DownloadMode::Anyway | DownloadMode::Cache;

  /// The texture, or null when the transfer failed. A failed transfer is never cached, in memory or on
  /// disk; with Anyway, what it received is still handed back when it decodes. A cache file is read
  /// directly, never through the HTTP client. File-system failures break the future.
  Engine::Future<std::shared_ptr<Core::Texture2D>> DownloadTexture(std::shared_ptr<DownloadTask> task);
  Engine::Future<std::shared_ptr<Core::Texture2D>> DownloadTexture(std::string url, DownloadMode mode = DefaultMode);

  /// Empties the memory cache (the platform's low-memory notice calls it).
  void OnLowMemory();
  /// The memory cache's entry for the address; null when there is none.
  std::shared_ptr<Core::Texture2D> Cached(const std::string& url);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  Engine::Routine Download(std::shared_ptr<DownloadTask> task,
                           Engine::Promise<std::shared_ptr<Core::Texture2D>> promise);
  void Store(const std::string& url, std::shared_ptr<Core::Texture2D> texture);

  Core::HttpClient _httpClient;
  std::unordered_map<std::string, std::shared_ptr<Core::Texture2D>> _caches;
  std::mutex _locker;
};

}  // namespace Zorvek::Runtime::Managers
