/*
 * Supplies the components and the world that the settings and form stack tests run on. The traced
 * form, the watcher and the scene components append short lines to one shared trace, which a test
 * compares with the order it expects. SetUp builds the world, registers the component types,
 * empties the trace and points the world at the fixture assets. The managers come later, from
 * MakeManagers, and the accessors at the end need it to have run in the current world.
 * ConfigureWorld picks the device, so platform and desktop must be set before the world is made.
 */
#include "tests/framework/services/services_fixture.h"

#include "engine/content/type_catalogue.h"
#include "engine/platform/desktop_device.h"
#include "engine/ui/register_ui_types.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/register_types.h"

namespace ServicesTests {

using namespace Zorvek::Runtime::Managers;
using Zorvek::Runtime::Core::ZorvekManagerFactory;

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

std::string TracedForm::Label() const {
  // The pointer form of any_cast gives null instead of throwing when Data is empty or holds
  // another type, and the label field is used then.
  if (const auto* text = std::any_cast<std::string>(&Data())) return *text;
  return label;
}
void TracedForm::OnInit() { Trace().push_back(Label() + " OnInit"); }
void TracedForm::OnRecover() { Trace().push_back(Label() + " OnRecover"); }
void TracedForm::OnCover() {
  Trace().push_back(Label() + " OnCover");
  // The line is already in the trace when this throws, so a test still sees that the hook ran.
  if (brittle) throw std::runtime_error("the frame cracked");
}

void QuestionForm::OnInit() {
  const auto* text = std::any_cast<std::string>(&Data());
  if (text && *text == "answer now") SetResult(std::string("yes"));
}

void StackWatcher::OnEvent(const EventSender& sender, const Events::FormsChangedEventArgs&) {
  auto ui = sender.As<UIManager>();
  Trace().push_back("changed " + std::to_string(ui->FormCount()));
}
void StackWatcher::OnEnable() {
  ZorvekManagerFactory::GetManager<EventManager>()->Subscribe<Events::FormsChangedEventArgs>(*this);
}
void StackWatcher::OnDisable() {
  // Unlike OnEnable, this allows for the event manager being gone already, when there is nothing
  // to unsubscribe from.
  if (auto bus = ZorvekManagerFactory::GetManager<EventManager>())
    bus->Unsubscribe<Events::FormsChangedEventArgs>(*this);
}

void DataReader::OnWake() {
  auto scenes = ZorvekManagerFactory::GetManager<SceneManager>();
  // Two reads show whether the first one uses up the data handed to the load.
  for (int i = 0; i < 2; ++i) {
    auto data = scenes->GetSceneData<std::string>();
    Trace().push_back("read " + (data.empty() ? std::string("nothing") : data));
  }
}

void StartOpener::OnStart() {
  ZorvekManagerFactory::GetManager<UIManager>()->OpenForm("Assets/Forms/Traced", std::string("Start"));
}

void RegisterTypes() {
  Engine::RegisterUiTypes();
  Zorvek::Runtime::Managers::RegisterTypes();
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<TracedForm, Form>("ServicesTests::TracedForm");
  catalogue.Register<QuestionForm, WaitForm>("ServicesTests::QuestionForm");
  catalogue.Register<StackWatcher>("ServicesTests::StackWatcher");
  catalogue.Register<DataReader>("ServicesTests::DataReader");
  catalogue.Register<StartOpener>("ServicesTests::StartOpener");
}

void ServicesFixture::ConfigureWorld(Engine::WorldOptions& options) {
  if (desktop) {
    Engine::DesktopDeviceOptions device;
    device.dataFolder = folder / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(std::move(device));
  } else {
    options.device = std::make_unique<TestDevice>(folder / "data", platform);
  }
}

void ServicesFixture::SetUp() {
  WorldFixture::SetUp();
  RegisterTypes();
  // The trace is static and outlives a test, so lines from the test before would otherwise show up
  // in this one.
  Trace().clear();
  _catalogue = &UseAssets(Engine::AssetCatalogue::SourceRoot() / "tests" / "framework" / "services" / "fixtures");
}

void ServicesFixture::Restart() {
  ResetWorld();
  // The pointer is taken afresh for the new world; the trace is not cleared and keeps its lines.
  _catalogue = &UseAssets(Engine::AssetCatalogue::SourceRoot() / "tests" / "framework" / "services" / "fixtures");
}

Engine::Entity& ServicesFixture::MakeManagers() {
  Engine::Entity& managers = World().CreateEntity("Managers");
  managers.KeepAcrossLoads();
  managers.AddComponent<SettingsManager>();
  managers.AddComponent<EventManager>();
  managers.AddComponent<SceneManager>();
  managers.AddComponent<ResourceManager>();
  managers.AddComponent<UIManager>();
  return managers;
}

EventManager& ServicesFixture::Events() { return *ZorvekManagerFactory::GetManager<EventManager>(); }
SettingsManager& ServicesFixture::Settings() { return *ZorvekManagerFactory::GetManager<SettingsManager>(); }
UIManager& ServicesFixture::UI() { return *ZorvekManagerFactory::GetManager<UIManager>(); }
SceneManager& ServicesFixture::Scenes() { return *ZorvekManagerFactory::GetManager<SceneManager>(); }

}  // namespace ServicesTests
