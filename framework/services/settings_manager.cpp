/*
 * Backs the typed Get and Set templates of the header with plain integer, float and text access to
 * the device's preference store, and pushes the display settings to the device. Get decodes
 * through the Read methods, which throw when a key holds another kind of value; Get catches that
 * and hands the reason to KeepUnreadable. Writes go straight to the store and raise _changed, on
 * which OnUpdate commits once a frame. Nothing here clears that flag, so after the first change a
 * later Remove is committed the same way.
 */
#include "framework/services/settings_manager.h"

#include <fmt/format.h>

#include "engine/platform/preference_store.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Managers {
namespace {

constexpr std::string_view kUnreadableSuffix = ".unreadable";

// The store answers a read of another kind with the fallback; two different fallbacks tell that apart from
// a stored value.
bool HoldsInteger(const Engine::PreferenceStore& store, std::string_view key) {
  // A stored 0 answers 0 to both reads and a stored 1 answers 1 to both, so each fails one
  // comparison and counts as held. Only a read that echoes both fallbacks, 0 and then 1, means no
  // integer is there, which includes a missing key.
  return !(store.GetInt(key, 0) == 0 && store.GetInt(key, 1) == 1);
}
bool HoldsFloat(const Engine::PreferenceStore& store, std::string_view key) {
  return !(store.GetFloat(key, 0.0f) == 0.0f && store.GetFloat(key, 1.0f) == 1.0f);
}
bool HoldsText(const Engine::PreferenceStore& store, std::string_view key) {
  return !(store.GetString(key, "\x01") == "\x01" && store.GetString(key, "\x02") == "\x02");
}

}  // namespace

std::string Internal::NumberText(const Core::Decimal& value) { return value.ToString(); }

// Joins the digits around the point and passes the fraction's length as the scale: "-12.50"
// becomes "-1250" with scale 2. The sign stays in front, so "-0.05" gives -5 with scale 2. Too
// many digits for 64 bits make ParseNumber throw.
Core::Decimal Internal::ParseDecimalNumber(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return Core::Decimal(ParseNumber<std::int64_t>(text), 0);
  const std::string fraction = text.substr(point + 1);
  // The fraction is checked before joining, because ".-5" would otherwise join to "-5" and pass as
  // a number.
  if (fraction.empty() || fraction.size() > 18 || fraction.find_first_not_of("0123456789") != std::string::npos) {
    throw std::runtime_error("\"" + text + "\" is not a number");
  }
  const std::string digits = text.substr(0, point) + fraction;
  return Core::Decimal(ParseNumber<std::int64_t>(digits), static_cast<int>(fraction.size()));
}

Engine::PreferenceStore& SettingsManager::Store() const { return GetWorld().GetDevice().Preferences(); }

bool SettingsManager::Contains(std::string_view n) const { return Store().HasKey(n); }

void SettingsManager::Remove(std::string_view n) { Store().DeleteKey(n); }

// Commits at once instead of waiting for OnUpdate, so a PreferenceError from the save reaches the
// caller.
void SettingsManager::Clear() {
  Store().DeleteAll();
  Store().Save();
}

void SettingsManager::Save() { Store().Save(); }

std::int32_t SettingsManager::ReadInteger(std::string_view key) const {
  // The message is worded as a clause because KeepUnreadable puts it in brackets in its log line.
  if (!HoldsInteger(Store(), key)) throw std::runtime_error("it does not hold an integer");
  return Store().GetInt(key);
}

float SettingsManager::ReadFloat(std::string_view key) const {
  if (!HoldsFloat(Store(), key)) throw std::runtime_error("it does not hold a float");
  return Store().GetFloat(key);
}

std::string SettingsManager::ReadText(std::string_view key) const {
  if (!HoldsText(Store(), key)) throw std::runtime_error("it does not hold a text");
  return Store().GetString(key);
}

void SettingsManager::WriteInteger(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void SettingsManager::WriteFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void SettingsManager::WriteText(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void SettingsManager::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void SettingsManager::KeepUnreadable(std::string_view key, std::string_view reason) {
  Engine::PreferenceStore& store = Store();
  const std::string copy = std::string(key) + std::string(kUnreadableSuffix);
  Core::ZLog::InternalError(
      "The setting {0} cannot be read ({1}); the default is used and the stored value is kept "
      "under {2}.",
      key, reason, copy);
  // The first copy wins: a later failure of the same key is logged but does not overwrite the text
  // saved earlier.
  if (store.HasKey(copy)) return;
  std::string raw;
  if (HoldsText(store, key)) {
    raw = store.GetString(key);
  } else if (HoldsInteger(store, key)) {
    raw = std::to_string(store.GetInt(key));
  } else {
    raw = fmt::format("{}", store.GetFloat(key));
  }
  store.SetString(copy, raw);
  // Makes OnUpdate commit the copy even if no Set has happened in this run.
  _changed = true;
}

void SettingsManager::OnUpdate() {
  if (!_changed) return;
  try {
    Store().Save();
    // A save that works ends the spell, so the next failure is logged again.
    _saveFailing = false;
  } catch (const Engine::PreferenceError& error) {
    // The changes stay pending and the next frame tries again; one line per spell of failures.
    if (!_saveFailing) Core::ZLog::InternalError("The settings were not saved: {0}", error.what());
    _saveFailing = true;
  }
}

void SettingsManager::Initialize() {
  const Engine::Device& device = GetWorld().GetDevice();
  _version = device.ApplicationVersion();
  _systemVersion = device.OperatingSystem();
  _deviceModel = fmt::format("{0} {1} {2}", Engine::DeviceTypeName(device.Type()), device.Model(), device.Name());
  _resolution = device.CurrentResolution().ToString();
  _deviceId = device.UniqueIdentifier();
  // Each setter gets its own field's value back; the point is the push to the device.
  SetVSyncCount(vSyncCount);
  SetTargetFrameRate(targetFrameRate);
  SetOrientation(orientation);
  SetSleepTimeout(sleepTimeout);
}

void SettingsManager::SetVSyncCount(int value) {
  vSyncCount = value;
  GetWorld().GetDevice().SetVSyncCount(value);
}

void SettingsManager::SetTargetFrameRate(int value) {
  targetFrameRate = value;
  GetWorld().GetDevice().SetTargetFrameRate(value);
}

void SettingsManager::SetOrientation(Engine::ScreenOrientation value) {
  orientation = value;
  GetWorld().GetDevice().SetOrientation(value);
}

void SettingsManager::SetSleepTimeout(int value) {
  sleepTimeout = value;
  GetWorld().GetDevice().SetSleepTimeout(value);
}

const std::string& SettingsManager::Platform() {
  // An empty text means not read yet; each branch stores a non-empty name, so the device is asked
  // once.
  if (_platform.empty()) {
    switch (GetWorld().GetDevice().Platform()) {
      case Engine::RuntimePlatform::IPhonePlayer:
        _platform = "iOS";
        break;
      case Engine::RuntimePlatform::Android:
        _platform = "Android";
        break;
      default:
        _platform = "Other";
        break;
    }
  }
  return _platform;
}

}  // namespace Zorvek::Runtime::Managers
