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

/// Every slot is the one lookup of services: the first live manager of its type, kept per type, so that a
/// getter in a frame loop costs an index and a liveness check.
template <typename T>
T* Find() {
  return ZorvekManagerFactory::GetManager<T>().TryGet();
}

/// A start-up step on a manager that is not in the boot scene ends the start-up with "GameEntry depends on
/// X".
template <typename T>
T& Need() {
  return *ZorvekManagerFactory::Require<T>("GameEntry");
}

}  // namespace

Services::SettingsManager* GameEntry::Settings() { return Find<Services::SettingsManager>(); }
Services::EventManager* GameEntry::Event() { return Find<Services::EventManager>(); }
Services::AudioManager* GameEntry::Audio() { return Find<Services::AudioManager>(); }
Services::SceneManager* GameEntry::Scene() { return Find<Services::SceneManager>(); }
Services::ResourceManager* GameEntry::Resource() { return Find<Services::ResourceManager>(); }
Services::UIManager* GameEntry::UI() { return Find<Services::UIManager>(); }
ConfigsManager* GameEntry::Configs() { return Find<ConfigsManager>(); }
PlayerManager* GameEntry::Player() { return Find<PlayerManager>(); }
DialogueManager* GameEntry::Dialogue() { return Find<DialogueManager>(); }
QuestManager* GameEntry::Quest() { return Find<QuestManager>(); }
PositionManager* GameEntry::Position() { return Find<PositionManager>(); }
TapTapManager* GameEntry::TapTap() { return Find<TapTapManager>(); }

void GameEntry::OnStart() {
  // Only the kept entry starts the game; a later scene's copy is already on its way out.
  if (!SingletonEnabled()) return;
  _enterCount = 0;
  StartRoutine(StartUp());
}

Engine::Routine GameEntry::StartUp() {
  co_await Need<Services::ResourceManager>().InitializeAsTask();
  Services::AudioManager& audio = Need<Services::AudioManager>();
  audio.Initialize();
  Tools::AudioExtensions::InitializeSettings(audio);
  Need<QuestManager>().Initialize();
  Need<Services::UIManager>().OpenForm(kStartViewAddress);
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

Engine::Routine GameEntry::EnterTown() { co_await Need<Services::SceneManager>().LoadSceneAdditive(kMainTownAddress); }

}  // namespace Managers
