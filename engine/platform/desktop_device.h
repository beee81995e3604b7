#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace Engine {

/// How a desktop device is made.
struct DesktopDeviceOptions {
  /// The persistent data folder (the program's --data-dir); made when missing.
  std::filesystem::path dataFolder;
  std::string applicationVersion = "0.1.0";
  /// The window's size until the window reports another.
  Resolution resolution{540, 960, 60};
  /// The program that opens addresses; it gets the address as its only argument, with no shell between.
  std::string urlOpener = "xdg-open";
};

/// The device of a desktop build and of headless runs: facts from the operating system, an identifier kept
/// in the data folder, the clipboard through SDL when a window is up, and no vibration motor.
class DesktopDevice final : public Device {
 public:
  /// The file in the data folder that holds the identifier.
  static constexpr std::string_view kIdentifierFile = "device-id";

  explicit DesktopDevice(DesktopDeviceOptions options);
  ~DesktopDevice() override;

  std::string ApplicationVersion() const override { return _options.applicationVersion; }
  std::string OperatingSystem() const override { return _operatingSystem; }
  DeviceType Type() const override { return DeviceType::Desktop; }
  std::string Model() const override { return _model; }
  std::string Name() const override { return _name; }
  std::string UniqueIdentifier() const override { return _identifier; }
  Resolution CurrentResolution() const override { return _options.resolution; }
  RuntimePlatform Platform() const override { return RuntimePlatform::Desktop; }
  const std::filesystem::path& PersistentDataPath() const override { return _options.dataFolder; }
  /// The window calls this when its size changes.
  void SetResolution(Resolution resolution) { _options.resolution = resolution; }

  void SetSleepTimeout(int timeout) override;
  void Vibrate() override;
  std::string ClipboardText() const override;
  void SetClipboardText(std::string_view text) override;
  bool OpenUrl(std::string_view url) override;

 private:
  std::string LoadOrMakeIdentifier();
  void ReapOpeners();

  DesktopDeviceOptions _options;
  std::string _operatingSystem;
  std::string _model;
  std::string _name;
  std::string _identifier;
  std::string _clipboard;
  std::vector<int> _openers;
};

}  // namespace Engine
