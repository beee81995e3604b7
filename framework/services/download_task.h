#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/texture_2d.h"

namespace Zorvek::Runtime::Managers {

/// Where a download may come from and go to (flags).
enum class DownloadMode : std::int32_t {
  Default = 0,
  /// Read from and write to the disk cache.
  Persistent = 1,
  /// Use what was received even when the transfer failed.
  Anyway = 2,
  /// Keep the texture in the memory cache.
  Cache = 4,
};

constexpr DownloadMode operator|(DownloadMode a, DownloadMode b) {
  return static_cast<DownloadMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

class DownloadModeExtensions final {
 public:
  DownloadModeExtensions() = delete;
  static constexpr bool IsPersistent(DownloadMode mode) { return (static_cast<std::int32_t>(mode) & 1) != 0; }
  static constexpr bool IsAnyway(DownloadMode mode) { return (static_cast<std::int32_t>(mode) & 2) != 0; }
  static constexpr bool IsCache(DownloadMode mode) { return (static_cast<std::int32_t>(mode) & 4) != 0; }
};

/// One image to fetch: its address, its mode, and its file in the disk cache ("DownloadCache" in the
/// persistent data folder, named by the lower-case MD5 of the address).
class DownloadTask {
 public:
  static constexpr std::string_view CacheDirname = "DownloadCache";

  /// `persistentDataPath` is the device's data folder; a task made without one takes the device's of the
  /// world whose download manager it is handed to.
  DownloadTask(std::string url, DownloadMode mode, std::filesystem::path persistentDataPath = {});

  const std::string& URL() const { return _url; }
  void SetURL(std::string url);
  DownloadMode Mode() const { return _mode; }
  void SetMode(DownloadMode mode) { _mode = mode; }
  const std::filesystem::path& PersistentDataPath() const { return _persistentDataPath; }
  /// Gives a task made without a data folder the device's.
  void SetPersistentDataPath(std::filesystem::path path) {
    _persistentDataPath = std::move(path);
    _cacheDir.clear();
    _cachePath.clear();
  }

  /// The cache folder, made when it is missing.
  const std::string& CacheDir();
  /// The cache folder and the address's MD5.
  const std::string& CachePath();
  /// "file://" and the cache path while a persistent task's file exists (tested again each time);
  /// otherwise the address, which the task then keeps.
  std::string DownloadURL();
  /// Whether the next fetch reads the cache file rather than the network.
  bool HasCacheFile();

  /// Writes the texture as PNG to the cache path when the mode is persistent. The file is written beside
  /// and then moved into place, so that an interrupted write never leaves a half file to be read later.
  void Persistent(const Core::Texture2D& texture2D);

  /// Forgets the address, the mode and the remembered download address and cache path.
  void Clear();

 private:
  std::string _url;
  DownloadMode _mode;
  std::filesystem::path _persistentDataPath;
  std::string _downloadURL;
  std::string _cachePath;
  std::string _cacheDir;
};

}  // namespace Zorvek::Runtime::Managers
