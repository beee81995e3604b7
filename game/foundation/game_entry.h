#pragma once

#include "engine/content/fields.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "framework/core/singleton_behaviour.h"

namespace Zorvek::Runtime::Managers {
class SettingsManager;
class AudioManager;
class EventManager;
class SceneManager;
class ResourceManager;
class UIManager;
}  // namespace Zorvek::Runtime::Managers

namespace Managers {

class ConfigsManager;
class PlayerManager;
class DialogueManager;
class QuestManager;
class PositionManager;
class TapTapManager;

/// The game's root component and service locator: it lives in the boot scene beside the managers, fetches
/// them when it starts, brings up the asset system and the quest runtime, opens the start view, and later
/// enters the town when the store platform's compliance kit lets the player in.
class GameEntry final : public Zorvek::Runtime::Core::PersistentSingletonBehaviour<GameEntry> {
 public:
  static void Describe(Engine::Fields<GameEntry>& fields) {
    fields.Add("autoUnbindOnWake", static_cast<bool GameEntry::*>(&GameEntry::autoUnbindOnWake));
  }

  static constexpr const char* kStartViewAddress = "Assets/Arts/Components/Loading/StartView.prefab";
  static constexpr const char* kMainTownAddress = "Assets/Scenes/Parts/Part1/Main.scene";

  // The managers, each the first live one of its type (the one lookup of managers); null for one that is
  // not in the boot scene.
  static Zorvek::Runtime::Managers::SettingsManager* Settings();
  static Zorvek::Runtime::Managers::EventManager* Event();
  static Zorvek::Runtime::Managers::AudioManager* Audio();
  static Zorvek::Runtime::Managers::SceneManager* Scene();
  static Zorvek::Runtime::Managers::ResourceManager* Resource();
  static Zorvek::Runtime::Managers::UIManager* UI();
  static ConfigsManager* Configs();
  static PlayerManager* Player();
  static DialogueManager* Dialogue();
  static QuestManager* Quest();
  static PositionManager* Position();
  static TapTapManager* TapTap();

  /// Loads the main town additively, once per run: the kit may pass the player again later in play, and
  /// that must not pull them back to town. Returns at once.
  static void EnterGame();
  /// How many town switches this run has started (0 or 1).
  static int EnterGameCount() { return _enterCount; }

 protected:
  void OnStart() override;

 private:
  static Engine::Routine StartUp();
  static Engine::Routine EnterTown();

  static inline int _enterCount = 0;
};

}  // namespace Managers
