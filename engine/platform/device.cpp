/*
 * Holds what devices share: the lazily opened preference store, the low-memory listeners and the
 * helpers that build and check addresses. A listener is stored with a weak life flag and its
 * owner's address; the flag decides whether it may run, the address only serves to find it for
 * removal.
 */
#include "engine/platform/device.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/platform/preference_store.h"

namespace Engine {

std::string_view DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Unknown:
      return "Unknown";
    case DeviceType::Handheld:
      return "Handheld";
    case DeviceType::Console:
      return "Console";
    case DeviceType::Desktop:
      return "Desktop";
  }
  return "Unknown";
}

Device::Device() = default;
// Defined here, where PreferenceStore is a complete type, as unique_ptr needs to delete it.
Device::~Device() = default;

PreferenceStore& Device::Preferences() {
  // Asks a virtual method for the folder, so the first call must come after the subclass is
  // constructed.
  if (!_preferences) _preferences = PreferenceStore::OpenIn(PersistentDataPath());
  return *_preferences;
}

std::string FileUrl(const std::filesystem::path& file) {
  const std::string path = std::filesystem::absolute(file).generic_string();
  std::string url = "file://";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    if (alphanumeric || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += c;
    } else {
      url += fmt::format("%{:02X}", byte);
    }
  }
  return url;
}

std::string Resolution::ToString() const { return fmt::format("{} x {} @ {}Hz", width, height, refreshRate); }

void Device::AddLowMemoryListener(const Object& owner, std::function<void()> listener) {
  _lowMemoryListeners.push_back({owner.Life(), &owner, std::move(listener)});
}

void Device::RemoveLowMemoryListeners(const Object& owner) {
  std::erase_if(_lowMemoryListeners, [&](const Listener& l) { return l.owner == &owner; });
}

void Device::NotifyLowMemory() {
  std::erase_if(_lowMemoryListeners, [](const Listener& l) {
    auto life = l.life.lock();
    return !life || !*life;
  });
  // A listener may add or remove listeners while it runs.
  const auto listeners = _lowMemoryListeners;
  for (const Listener& listener : listeners) {
    // Checked again, since an earlier listener in this round may have ended this owner's life.
    auto life = listener.life.lock();
    if (!life || !*life) continue;
    // One listener that throws is logged and does not keep the others from their notice.
    try {
      listener.call();
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, fmt::format("low-memory listener: {}", e.what()));
    }
  }
}

bool IsOpenableUrl(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https" && scheme != "file") return false;
  if (url.substr(colon + 1, 2) != "//" || url.size() <= colon + 3) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace Engine
