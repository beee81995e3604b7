#pragma once

#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/platform/device.h"
#include "framework/services/event_manager.h"
#include "framework/services/form.h"
#include "framework/services/resource_manager.h"
#include "framework/services/scene_manager.h"
#include "framework/services/settings_manager.h"
#include "framework/services/ui_manager.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace ServicesTests {

/// What happened, in order ("A OnInit", "changed 2", "read town-data").
std::vector<std::string>& Trace();

/// A phone as the tests see it: fixed facts and a data folder of the test's own.
class TestDevice final : public Engine::Device {
 public:
  TestDevice(std::filesystem::path dataFolder, Engine::RuntimePlatform platform)
      : _dataFolder(std::move(dataFolder)), _platform(platform) {}

  std::string ApplicationVersion() const override { return "2.3.1"; }
  std::string OperatingSystem() const override { return "Android OS 13 / API-33"; }
  Engine::DeviceType Type() const override { return Engine::DeviceType::Handheld; }
  std::string Model() const override { return "Pixel 7"; }
  std::string Name() const override { return "Tester's phone"; }
  std::string UniqueIdentifier() const override { return "5f0c2a9e7d"; }
  Engine::Resolution CurrentResolution() const override { return {1080, 1920, 60}; }
  Engine::RuntimePlatform Platform() const override { return _platform; }
  const std::filesystem::path& PersistentDataPath() const override { return _dataFolder; }
  void Vibrate() override {}
  std::string ClipboardText() const override { return {}; }
  void SetClipboardText(std::string_view) override {}
  bool OpenUrl(std::string_view) override { return false; }

 private:
  std::filesystem::path _dataFolder;
  Engine::RuntimePlatform _platform;
};

/// A form that writes its hooks to the trace under its label (its Data when that is a text).
class TracedForm : public Zorvek::Runtime::Managers::Form {
 public:
  static void Describe(Engine::Fields<TracedForm>& fields) { fields.Add("label", &TracedForm::label); }
  std::string Label() const;
  std::string label;
  /// Its OnCover throws.
  bool brittle = false;

 protected:
  void OnInit() override;
  void OnRecover() override;
  void OnCover() override;
};

/// A question: answers at once from OnInit when its data is the text "answer now", else waits for the
/// test to call SetResult.
class QuestionForm final : public Zorvek::Runtime::Managers::WaitForm {
 protected:
  void OnInit() override;
};

/// Notes every change of the form stack, with the count, while it is enabled.
class StackWatcher final
    : public Engine::Component,
      public Zorvek::Runtime::Managers::IEventObserver<Zorvek::Runtime::Managers::Events::FormsChangedEventArgs> {
 public:
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Zorvek::Runtime::Managers::Events::FormsChangedEventArgs& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A scene's component that reads the data handed to its scene's load when it wakes, twice.
class DataReader final : public Engine::Component {
 protected:
  void OnWake() override;
};

/// The boot scene's opener: opens the start form when it starts.
class StartOpener final : public Engine::Component {
 protected:
  void OnStart() override;
};

void RegisterTypes();

/// A headless world with a test device in a fresh data folder and an asset catalogue over
/// tests/framework/services/fixtures.
class ServicesFixture : public Testing::WorldFixture {
 protected:
  void SetUp() override;
  void ConfigureWorld(Engine::WorldOptions& options) override;

 public:
  /// Makes the world again over the same data folder: the preference store is closed and reopened.
  void Restart();

  Engine::AssetCatalogue& Catalogue() { return *_catalogue; }
  /// The five managers on one entity kept across loads, woken in the order the game's boot scene has them.
  Engine::Entity& MakeManagers();

  Zorvek::Runtime::Managers::EventManager& Events();
  Zorvek::Runtime::Managers::SettingsManager& Settings();
  Zorvek::Runtime::Managers::UIManager& UI();
  Zorvek::Runtime::Managers::SceneManager& Scenes();

  Testing::TempFolder folder;
  Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
  /// Run on the desktop build's device instead of the test phone.
  bool desktop = false;

 private:
  Engine::AssetCatalogue* _catalogue = nullptr;
};

}  // namespace ServicesTests
