#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/platform/device.h"
#include "framework/core/decimal.h"
#include "framework/core/time_helper.h"
#include "framework/core/z_json.h"
#include "framework/core/zorvek_manager.h"

namespace Engine {
class PreferenceStore;
}

namespace Zorvek::Runtime::Managers {

/// Which build the game runs as; Development turns on the test paths of the platform kit and the debug
/// panel.
enum class RuntimeEnv : std::int32_t { Development = 0, Production = 1 };

}  // namespace Zorvek::Runtime::Managers

// The authored names, declared before any field table reads them.
template <>
struct Engine::EnumNames<Zorvek::Runtime::Managers::RuntimeEnv> {
  static constexpr Engine::EnumMember<Zorvek::Runtime::Managers::RuntimeEnv> members[] = {
      {"Development", Zorvek::Runtime::Managers::RuntimeEnv::Development},
      {"Production", Zorvek::Runtime::Managers::RuntimeEnv::Production}};
};

template <>
struct Engine::EnumNames<Engine::ScreenOrientation> {
  static constexpr Engine::EnumMember<Engine::ScreenOrientation> members[] = {
      {"Portrait", Engine::ScreenOrientation::Portrait},
      {"PortraitUpsideDown", Engine::ScreenOrientation::PortraitUpsideDown},
      {"LandscapeLeft", Engine::ScreenOrientation::LandscapeLeft},
      {"LandscapeRight", Engine::ScreenOrientation::LandscapeRight},
      {"AutoRotation", Engine::ScreenOrientation::AutoRotation}};
};

namespace Zorvek::Runtime::Managers {
namespace Internal {

/// How a value type is kept in the preference store.
enum class PreferenceRow { Boolean, Integer, Float, Number, Text, Json };

template <typename T>
struct IsOptionalText : std::false_type {};
template <>
struct IsOptionalText<std::optional<std::string>> : std::true_type {};

template <typename T>
constexpr PreferenceRow RowOf() {
  if constexpr (std::is_same_v<T, bool>) {
    return PreferenceRow::Boolean;
  } else if constexpr (std::is_enum_v<T>) {
    return RowOf<std::underlying_type_t<T>>();
  } else if constexpr (std::is_integral_v<T>) {
    // Characters and integers that a 32-bit signed integer holds whole; wider ones go as text.
    if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
      return PreferenceRow::Integer;
    } else {
      return PreferenceRow::Number;
    }
  } else if constexpr (std::is_same_v<T, float>) {
    return PreferenceRow::Float;
  } else if constexpr (std::is_floating_point_v<T> || std::is_same_v<T, Core::Decimal>) {
    return PreferenceRow::Number;
  } else if constexpr (std::is_same_v<T, std::string> || IsOptionalText<T>::value) {
    return PreferenceRow::Text;
  } else {
    return PreferenceRow::Json;
  }
}

/// Whether Set deletes the key instead of writing `value`: the default of a plain value (false, 0, the
/// empty date-time), or nothing at all (an empty optional or shared record). A list, a record or a text
/// that is merely empty is written.
template <typename T>
bool IsDefaultValue(const T& value) {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Core::Decimal>) {
    return value == T{};
  } else if constexpr (std::is_same_v<T, Core::DateTime>) {
    // The kind (local or UTC) does not make an empty date-time less empty.
    Core::DateTime empty;
    empty.isLocal = value.isLocal;
    return value == empty;
  } else if constexpr (Core::IsOptional<T>::value || Core::IsSharedPtr<T>::value) {
    return !value;
  } else {
    return false;
  }
}

/// Whether a stored integer is a value of T (characters included, which std::in_range refuses).
template <typename T>
bool Fits(std::int32_t stored) {
  return static_cast<std::int64_t>(stored) >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
         static_cast<std::int64_t>(stored) <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
}

/// A decimal's digits as stored ("-12.50"), and back.
std::string NumberText(const Core::Decimal& value);
Core::Decimal ParseDecimalNumber(const std::string& text);

template <typename T>
std::string NumberText(T value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

template <typename T>
T ParseNumber(const std::string& text) {
  if constexpr (std::is_same_v<T, Core::Decimal>) {
    return ParseDecimalNumber(text);
  } else {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end) {
      throw std::runtime_error("\"" + text + "\" is not a number");
    }
    return value;
  }
}

}  // namespace Internal

/// The game's only save layer: typed values under text keys in the device's preference store, each type in
/// one fixed encoding, plus the display settings applied at start and the device facts gathered then.
/// Nothing is cached: every Get reads the store and every Set writes it. A stored value that cannot be read
/// as the asked type is logged, kept under "<key>.unreadable" and read as the caller's default.
class SettingsManager final : public Core::ZorvekManager {
 public:
  static void Describe(Engine::Fields<SettingsManager>& fields) {
    fields.Add("vSyncCount", &SettingsManager::vSyncCount);
    fields.Add("targetFrameRate", &SettingsManager::targetFrameRate);
    fields.Add("orientation", &SettingsManager::orientation);
    fields.Add("sleepTimeout", &SettingsManager::sleepTimeout);
    fields.Add("runtimeEnv", &SettingsManager::runtimeEnv);
  }

  /// The stored value of `key`, or `defaultValue` when there is none or it cannot be read as a T.
  template <typename T>
  T Get(std::string_view key, T defaultValue = T{}) {
    if (!Contains(key)) return defaultValue;
    try {
      return Decode<T>(key);
    } catch (const std::exception& error) {
      KeepUnreadable(key, error.what());
      return defaultValue;
    }
  }

  /// Writes `value` under `key`, or deletes `key` when `value` is its type's default (see IsDefaultValue);
  /// from then on the store is saved every frame that has changes. A value that cannot be written as JSON
  /// throws and leaves the key as it was.
  template <typename T>
  void Set(std::string_view key, const T& value) {
    using Internal::PreferenceRow;
    constexpr PreferenceRow row = Internal::RowOf<T>();
    if (Internal::IsDefaultValue(value)) {
      DeleteKey(key);
    } else if constexpr (row == PreferenceRow::Boolean) {
      WriteInteger(key, 1);
    } else if constexpr (row == PreferenceRow::Integer) {
      WriteInteger(key, static_cast<std::int32_t>(value));
    } else if constexpr (row == PreferenceRow::Float) {
      WriteFloat(key, value);
    } else if constexpr (row == PreferenceRow::Number) {
      if constexpr (std::is_enum_v<T>) {
        WriteText(key, Internal::NumberText(static_cast<std::underlying_type_t<T>>(value)));
      } else {
        WriteText(key, Internal::NumberText(value));
      }
    } else if constexpr (row == PreferenceRow::Text) {
      if constexpr (Internal::IsOptionalText<T>::value) {
        WriteText(key, *value);
      } else {
        WriteText(key, value);
      }
    } else {
      WriteText(key, Core::ZJson::Serialize(value));
    }
    _changed = true;
  }
  /// A text given as a C string; a null one deletes the key.
  void Set(std::string_view key, const char* value) {
    if (value) {
      Set(key, std::string(value));
    } else {
      Set(key, std::optional<std::string>());
    }
  }

  bool Contains(std::string_view n) const;
  /// Deletes the key; it reaches the disk with the next save.
  void Remove(std::string_view n);
  /// Deletes every key (all saved progress) and commits at once.
  void Clear();
  /// Commits pending changes now.
  void Save();

  /// Gathers the device facts and applies the display settings to the device; may run again.
  void Initialize();

  int VSyncCount() const { return vSyncCount; }
  void SetVSyncCount(int value);
  int TargetFrameRate() const { return targetFrameRate; }
  void SetTargetFrameRate(int value);
  Engine::ScreenOrientation Orientation() const { return orientation; }
  void SetOrientation(Engine::ScreenOrientation value);
  int SleepTimeout() const { return sleepTimeout; }
  void SetSleepTimeout(int value);
  Managers::RuntimeEnv RuntimeEnv() const { return runtimeEnv; }
  void SetRuntimeEnv(Managers::RuntimeEnv value) { runtimeEnv = value; }

  // Device facts; empty until Initialize.
  const std::string& Version() const { return _version; }
  void SetVersion(std::string value) { _version = std::move(value); }
  const std::string& DeviceID() const { return _deviceId; }
  void SetDeviceID(std::string value) { _deviceId = std::move(value); }
  const std::string& SystemVersion() const { return _systemVersion; }
  void SetSystemVersion(std::string value) { _systemVersion = std::move(value); }
  /// "Type Model Name".
  const std::string& DeviceModel() const { return _deviceModel; }
  void SetDeviceModel(std::string value) { _deviceModel = std::move(value); }
  const std::string& Resolution() const { return _resolution; }
  void SetResolution(std::string value) { _resolution = std::move(value); }
  /// "iOS", "Android" or "Other", read from the device once.
  const std::string& Platform();

  /// Logs the key and keeps its raw stored text under "<key>.unreadable", once: for a value that its reader
  /// finds unusable after reading it (a record that does not hold together, a count below 0).
  void KeepUnreadable(std::string_view key, std::string_view reason);

  /// Whether a Set has happened in this run (the store is then saved every frame that has changes).
  bool Changed() const { return _changed; }

  int vSyncCount = 0;
  int targetFrameRate = 60;
  Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Portrait;
  int sleepTimeout = Engine::kSleepNever;
  Managers::RuntimeEnv runtimeEnv = Managers::RuntimeEnv::Development;

 protected:
  void OnUpdate() override;

 private:
  Engine::PreferenceStore& Store() const;

  template <typename T>
  T Decode(std::string_view key) {
    using Internal::PreferenceRow;
    constexpr PreferenceRow row = Internal::RowOf<T>();
    if constexpr (row == PreferenceRow::Boolean) {
      const std::int32_t stored = ReadInteger(key);
      if (stored != 0 && stored != 1) throw std::runtime_error("the stored integer is neither 0 nor 1");
      return stored == 1;
    } else if constexpr (row == PreferenceRow::Integer) {
      const std::int32_t stored = ReadInteger(key);
      if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (!Internal::Fits<U>(stored)) throw std::runtime_error("the stored integer is out of range");
        return static_cast<T>(static_cast<U>(stored));
      } else {
        if (!Internal::Fits<T>(stored)) throw std::runtime_error("the stored integer is out of range");
        return static_cast<T>(stored);
      }
    } else if constexpr (row == PreferenceRow::Float) {
      const float stored = ReadFloat(key);
      if (!std::isfinite(stored)) throw std::runtime_error("the stored float is not a finite number");
      return stored;
    } else if constexpr (row == PreferenceRow::Number) {
      if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Internal::ParseNumber<std::underlying_type_t<T>>(ReadText(key)));
      } else if constexpr (std::is_floating_point_v<T>) {
        const T stored = Internal::ParseNumber<T>(ReadText(key));
        if (!std::isfinite(stored)) throw std::runtime_error("the stored number is not finite");
        return stored;
      } else {
        return Internal::ParseNumber<T>(ReadText(key));
      }
    } else if constexpr (row == PreferenceRow::Text) {
      return T(ReadText(key));
    } else {
      return Core::ZJson::Deserialize<T>(ReadText(key));
    }
  }

  // Reads that throw when the key holds another kind of value.
  std::int32_t ReadInteger(std::string_view key) const;
  float ReadFloat(std::string_view key) const;
  std::string ReadText(std::string_view key) const;
  void WriteInteger(std::string_view key, std::int32_t value);
  void WriteFloat(std::string_view key, float value);
  void WriteText(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  bool _changed = false;
  bool _saveFailing = false;
  std::string _version;
  std::string _deviceId;
  std::string _systemVersion;
  std::string _deviceModel;
  std::string _resolution;
  std::string _platform;
};

}  // namespace Zorvek::Runtime::Managers
