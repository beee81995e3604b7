#include "game/foundation/game_entry.h"

#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/audio_manager.h"
#include "framework/services/event_manager.h"
#include "framework/services/resource_manager.h"
#include "framework/services/scene_manager.h"
#include "framework/services/settings_manager.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/tap_tap_manager.h"
#include "game/progression/progression_managers.h"

namespace Managers {
namespace {

namespace Services = Zorvek::Runtime::Managers;
using Zorvek::Runtime::Core::ZorvekManagerFactory;

struct Locator {
  Engine::Ref<Services::SettingsManager> settings;
  Engine::Ref<Services::EventManager> event;
  Engine::Ref<Services::AudioManager> audio;
  Engine::Ref<Services::SceneManager> scene;
  Engine::Ref<Services::ResourceManager> resource;
  Engine::Ref<Services::UIManager> ui;
  Engine::Ref<ConfigsManager> configs;
  Engine::Ref<PlayerManager> player;
  Engine::Ref<DialogueManager> dialogue;
  Engine::Ref<QuestManager> quest;
  Engine::Ref<PositionManager> position;
  Engine::Ref<TapTapManager> tapTap;
};

Locator& Slots() {
  static Locator locator;
  return locator;
}

template <typename T>
T* Live(const Engine::Ref<T>& ref) {
  return ref && !ref->IsDestroyed() ? ref.Raw() : nullptr;
}

/// A start-up step on a manager that is not in the boot scene ends the start-up with this error.
template <typename T>
T& Need(T* manager, const char* name) {
  if (!manager) throw std::runtime_error(std::string("GameEntry depends on ") + name);
  return *manager;
}

}  // namespace

Services::SettingsManager* GameEntry::Settings() { return Live(Slots().settings); }
Services::EventManager* GameEntry::Event() { return Live(Slots().event); }
Services::AudioManager* GameEntry::Audio() { return Live(Slots().audio); }
Services::SceneManager* GameEntry::Scene() { return Live(Slots().scene); }
Services::ResourceManager* GameEntry::Resource() { return Live(Slots().resource); }
Services::UIManager* GameEntry::UI() { return Live(Slots().ui); }
ConfigsManager* GameEntry::Configs() { return Live(Slots().configs); }
PlayerManager* GameEntry::Player() { return Live(Slots().player); }
DialogueManager* GameEntry::Dialogue() { return Live(Slots().dialogue); }
QuestManager* GameEntry::Quest() { return Live(Slots().quest); }
PositionManager* GameEntry::Position() { return Live(Slots().position); }
TapTapManager* GameEntry::TapTap() { return Live(Slots().tapTap); }

void GameEntry::InitializeManagers() {
  Locator& slots = Slots();
  slots.settings = ZorvekManagerFactory::GetManager<Services::SettingsManager>();
  slots.event = ZorvekManagerFactory::GetManager<Services::EventManager>();
  slots.audio = ZorvekManagerFactory::GetManager<Services::AudioManager>();
  slots.scene = ZorvekManagerFactory::GetManager<Services::SceneManager>();
  slots.resource = ZorvekManagerFactory::GetManager<Services::ResourceManager>();
  slots.ui = ZorvekManagerFactory::GetManager<Services::UIManager>();
  slots.configs = ZorvekManagerFactory::GetManager<ConfigsManager>();
  slots.player = ZorvekManagerFactory::GetManager<PlayerManager>();
  slots.dialogue = ZorvekManagerFactory::GetManager<DialogueManager>();
  slots.quest = ZorvekManagerFactory::GetManager<QuestManager>();
  slots.position = ZorvekManagerFactory::GetManager<PositionManager>();
  slots.tapTap = ZorvekManagerFactory::GetManager<TapTapManager>();
}

void GameEntry::OnStart() {
  // Only the kept entry starts the game; a later scene's copy is already on its way out.
  if (!SingletonEnabled()) return;
  _enterCount = 0;
  StartRoutine(StartUp());
}

Engine::Routine GameEntry::StartUp() {
  InitializeManagers();
  co_await Need(Resource(), "ResourceManager").InitializeAsTask();
  Services::AudioManager& audio = Need(Audio(), "AudioManager");
  audio.Initialize();
  Tools::AudioExtensions::InitializeSettings(audio);
  Need(Quest(), "QuestManager").Initialize();
  Need(UI(), "UIManager").OpenForm(kStartViewAddress);
}

void GameEntry::EnterGame() {
  if (_enterCount > 0) {
    Engine::Log::Info("GameEntry: the game is already entered; the town is not loaded again");
    return;
  }
  if (!HasInstance()) throw std::runtime_error("GameEntry is missing");
  ++_enterCount;
  Current()->StartRoutine(EnterTown());
}

Engine::Routine GameEntry::EnterTown() { co_await Need(Scene(), "SceneManager").LoadSceneAdditive(kMainTownAddress); }

}  // namespace Managers
