#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class PreferenceStore;

/// The kind of machine the game runs on.
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
std::string_view DeviceTypeName(DeviceType type);

/// The player platform, as far as the game tells them apart.
enum class RuntimePlatform { Desktop = 0, IPhonePlayer = 1, Android = 2 };

/// How the screen is held; the numbers are the ones the game's settings store.
enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5
};

/// The address of a local file for OpenUrl: "file://" and the absolute path with every byte other than
/// letters, digits, "-._~" and "/" percent-encoded, so that a folder with a space or "#" in its name opens.
std::string FileUrl(const std::filesystem::path& file);

/// A screen mode.
struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  /// "1080 x 1920 @ 60Hz".
  std::string ToString() const;
};

/// Screen sleep time-outs with a meaning of their own; other values are seconds.
inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

/// The device as the game sees it: its facts, its display settings and its services. The engine is handed
/// one (WorldOptions::device); the desktop build uses DesktopDevice and tests may supply their own subclass.
class Device {
 public:
  virtual ~Device();

  // Facts.
  virtual std::string ApplicationVersion() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual DeviceType Type() const = 0;
  virtual std::string Model() const = 0;
  virtual std::string Name() const = 0;
  /// An identifier that stays the same across runs on this device.
  virtual std::string UniqueIdentifier() const = 0;
  virtual Resolution CurrentResolution() const = 0;
  virtual RuntimePlatform Platform() const = 0;
  /// Where saved data lives; it survives updates of the game.
  virtual const std::filesystem::path& PersistentDataPath() const = 0;
  /// The preference store in the data folder, opened on first use and saved when the device goes.
  PreferenceStore& Preferences();

  // Display settings: stored here and applied by whatever draws and paces the frames.
  int VSyncCount() const { return _vSyncCount; }
  virtual void SetVSyncCount(int count) { _vSyncCount = count; }
  /// Frames a second the frame loop aims at; -1 leaves it to the platform.
  int TargetFrameRate() const { return _targetFrameRate; }
  virtual void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
  ScreenOrientation Orientation() const { return _orientation; }
  virtual void SetOrientation(ScreenOrientation orientation) { _orientation = orientation; }
  /// Seconds without input before the screen sleeps, or kSleepNever, or kSleepSystemSetting.
  int SleepTimeout() const { return _sleepTimeout; }
  virtual void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }

  // Services.
  /// Buzzes the device; where there is no motor it writes a log line.
  virtual void Vibrate() = 0;
  virtual std::string ClipboardText() const = 0;
  virtual void SetClipboardText(std::string_view text) = 0;
  /// Opens an http, https or file address in the browser. Returns false, with a warning line, when the
  /// address is refused or no browser could be started.
  virtual bool OpenUrl(std::string_view url) = 0;
  /// Asks the program to end after the current frame.
  virtual void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  /// Calls `listener` on each low-memory notice while `owner` lives; the list holds no strong handle.
  void AddLowMemoryListener(const Object& owner, std::function<void()> listener);
  void RemoveLowMemoryListeners(const Object& owner);
  /// The platform's low-memory notice (the window's event pump calls it; tests may too).
  void NotifyLowMemory();

 protected:
  Device();

 private:
  struct Listener {
    std::weak_ptr<bool> life;
    const void* owner;
    std::function<void()> call;
  };

  int _vSyncCount = 0;
  int _targetFrameRate = 60;
  ScreenOrientation _orientation = ScreenOrientation::Portrait;
  int _sleepTimeout = kSleepNever;
  bool _quitRequested = false;
  std::vector<Listener> _lowMemoryListeners;
  std::unique_ptr<PreferenceStore> _preferences;
};

/// Whether `url` may be handed to the browser: an http, https or file address with no control
/// characters or spaces.
bool IsOpenableUrl(std::string_view url);

}  // namespace Engine
