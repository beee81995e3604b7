#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/device.h"
#include "engine/store/local_store_kit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/ui_fixture.h"
#include "world_assembly.h"

namespace RoadTests {

/// A phone as the road's tests see it: fixed facts, a data folder of the test's own, and the addresses it
/// was asked to open.
class RoadDevice final : public Engine::Device {
 public:
  explicit RoadDevice(std::filesystem::path dataFolder) : _dataFolder(std::move(dataFolder)) {}

  std::string ApplicationVersion() const override { return "0.1.0"; }
  std::string OperatingSystem() const override { return "Android OS 13 / API-33"; }
  Engine::DeviceType Type() const override { return Engine::DeviceType::Handheld; }
  std::string Model() const override { return "Pixel 7"; }
  std::string Name() const override { return "Tester's phone"; }
  std::string UniqueIdentifier() const override { return "road-device-7"; }
  Engine::Resolution CurrentResolution() const override { return {1080, 1920, 60}; }
  Engine::RuntimePlatform Platform() const override { return Engine::RuntimePlatform::Android; }
  const std::filesystem::path& PersistentDataPath() const override { return _dataFolder; }
  void Vibrate() override { ++vibrations; }
  std::string ClipboardText() const override { return {}; }
  void SetClipboardText(std::string_view) override {}
  bool OpenUrl(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }

  std::vector<std::string> opened;
  int vibrations = 0;

 private:
  std::filesystem::path _dataFolder;
};

/// The real program's systems over the game's own Assets/, headless, with a local compliance kit the test
/// can script; the boot scene is loaded by Boot().
class RoadFixture : public Testing::UiFixture {
 protected:
  void SetUp() override;
  void ConfigureWorld(Engine::WorldOptions& options) override;
  /// The program's systems and the UI on the world made last (SetUp calls it; so does a test after
  /// ResetWorld).
  void AssembleProgram();
  /// Lets a fixture add systems before the world is assembled (skeletons, baked sounds).
  virtual void AddSystems(WorldSystems&) {}

 public:
  /// Loads the boot scene, as the program does when it starts.
  void Boot();
  /// Boots and waits until the start view shows its sign-in panel.
  void BootToSignIn();
  /// The town is loaded and the boot scene is gone.
  static bool InTown();
  /// A tap at a reference point (1080 wide, top-left origin), played through the window's events.
  void Tap(float x, float y);

  Engine::LocalStoreKit& Kit() { return *_kit; }
  RoadDevice& Device() { return *_device; }

  // Reference points of the start view's controls.
  static constexpr float kStartX = 540, kStartY = 1410;
  static constexpr float kBoxX = 173, kBoxY = 1585;

  Testing::TempFolder folder;

 private:
  Engine::LocalStoreKit* _kit = nullptr;
  RoadDevice* _device = nullptr;
};

}  // namespace RoadTests
