/*
 * Works out where one download is read from and where its PNG is kept. Folder and file path are
 * computed on first use and remembered, each building on the one before: data folder, cache
 * folder, then the MD5 of the address. Blank strings mark values not yet computed, so a setter
 * invalidates a path by clearing it.
 */
#include "framework/services/download_task.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/core/crypto_helper.h"

namespace Zorvek::Runtime::Managers {

namespace {

bool IsBlank(const std::string& text) {
  // An empty string counts as blank, since all_of is true for an empty range. The cast matters
  // because isspace is undefined for negative char values.
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

DownloadTask::DownloadTask(std::string url, DownloadMode mode, std::filesystem::path persistentDataPath)
    : _url(std::move(url)), _mode(mode), _persistentDataPath(std::move(persistentDataPath)) {}

void DownloadTask::SetURL(std::string url) {
  _url = std::move(url);
  _cachePath.clear();  // the file is named by the address
}

const std::string& DownloadTask::CacheDir() {
  if (!IsBlank(_cacheDir)) return _cacheDir;
  if (_persistentDataPath.empty()) {
    throw std::logic_error("A download task needs the device's data folder for its cache folder.");
  }
  const std::filesystem::path dir = _persistentDataPath / CacheDirname;
  std::filesystem::create_directories(dir);
  _cacheDir = dir.string();
  return _cacheDir;
}

const std::string& DownloadTask::CachePath() {
  if (!IsBlank(_cachePath)) return _cachePath;
  _cachePath = (std::filesystem::path(CacheDir()) / Core::CryptoHelper::MD5(_url)).string();
  return _cachePath;
}

bool DownloadTask::HasCacheFile() {
  // The mode is tested first, so a task that is not persistent never needs a data folder here.
  return DownloadModeExtensions::IsPersistent(_mode) && std::filesystem::is_regular_file(CachePath());
}

std::string DownloadTask::DownloadURL() {
  if (!IsBlank(_downloadURL)) return _downloadURL;
  if (HasCacheFile()) return "file://" + CachePath();
  _downloadURL = _url;
  return _downloadURL;
}

void DownloadTask::Persistent(const Core::Texture2D& texture2D) {
  if (!DownloadModeExtensions::IsPersistent(_mode)) return;
  const std::filesystem::path target = CachePath();
  std::filesystem::path partial = target;
  // Appends to the file name without a separator, which keeps the partial file in the same folder,
  // where a rename can replace the target in one step.
  partial += ".partial";
  texture2D.SavePng(partial);
  std::filesystem::rename(partial, target);
}

void DownloadTask::Clear() {
  _url.clear();
  _downloadURL.clear();
  _mode = DownloadMode::Default;
  _cachePath.clear();
}

}  // namespace Zorvek::Runtime::Managers
