/*
 * Runs a scene's session: OnStart spawns and places the hero, starts the music and works out the
 * first pause state. Pausing rests on the counters in _holds, one for each reason; whatever
 * changes a counter then calls Apply, which derives the paused flag, time scale, stick, sound
 * state and announcement from them. Form and fighting changes arrive as events, and a teleport
 * within the scene runs as a routine that holds the game until its last fade ends.
 */
#include "game/progression/games/game_manager.h"

#include <limits>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/physics.h"
#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "framework/services/scene_manager.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/characters/core/session_link.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/foundation/tools/layer_helper.h"
#include "game/progression/levels/level_manager.h"
#include "game/progression/positions/position_manager.h"

namespace Managers {

using Event::EventExtensions;
using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;
using FormsChanged = Zorvek::Runtime::Managers::Events::FormsChangedEventArgs;

namespace {

/// Lets go of a teleport's hold however the teleport ends: done, thrown or cut off with its host.
class TeleportHold final {
 public:
  // Only takes over the release: the caller must already have called PauseGame with Teleport, or
  // the destructor would give back a hold that belongs to another teleport.
  explicit TeleportHold(Engine::Ref<GameManager> game) : _game(std::move(game)) {}
  // A copy would release the same hold twice.
  TeleportHold(const TeleportHold&) = delete;
  ~TeleportHold() {
    // The session may be destroyed before the routine's frame, so the reference is checked rather
    // than followed blindly.
    if (GameManager* game = _game.TryGet()) game->ResumeGame(GameManager::PauseReason::Teleport);
  }

 private:
  Engine::Ref<GameManager> _game;
};

}  // namespace

Characters::Character* GameManager::Player() const { return _player.TryGet(); }

void GameManager::SetMovement(glm::vec2 movement) {
  // Input that arrives during a pause is dropped, not stored, so after resuming the hero stands
  // still until the next call brings a direction.
  _movement = _isPaused ? glm::vec2(0.0f) : movement;
  // The hero's walking reads the stick through the characters' one link to the session.
  Characters::SessionLink::SetMovement(_movement);
}

void GameManager::OnWake() {
  SingletonBehaviour::OnWake();
  IgnoreMoveCollision();
}

void GameManager::IgnoreMoveCollision() {
  auto* physics = GetWorld().GetSystem<Engine::Physics>();
  if (!physics) return;
  const int player = Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerPlayer);
  const int collision = Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerCollision);
  physics->IgnoreLayerCollision(player, collision);
  physics->IgnoreLayerCollision(collision, collision);
}

void GameManager::OnEnable() {
  if (!EventExtensions::FindBus()) return;
  EventExtensions::Subscribe<FormsChanged>(*this);
  EventExtensions::Subscribe<Levels::FightingStatusChangeEventArgs>(*this);
  EventExtensions::Subscribe<Games::Events::DeathEventArgs>(*this);
}

void GameManager::OnDisable() {
  EventExtensions::Unsubscribe<FormsChanged>(*this);
  EventExtensions::Unsubscribe<Levels::FightingStatusChangeEventArgs>(*this);
  EventExtensions::Unsubscribe<Games::Events::DeathEventArgs>(*this);
}

void GameManager::OnStart() {
  InitCharacter();
  InitMusic();
  // The first frame follows the same rule as every later change: forms already open keep the game paused.
  auto* ui = GameEntry::UI();
  // Forms opened before this object subscribed sent it no event, so their state is read directly
  // here.
  _holds[static_cast<std::size_t>(PauseReason::Forms)] = ui && ui->FormCount() > 0 ? 1 : 0;
  Apply();
}

void GameManager::InitCharacter() {
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (characterPrefab.IsEmpty() || !catalogue) {
    ZLog::Warning("[Game]玩家预制体不存在");
    return;
  }
  // Made at once rather than over later frames, because the component lookup, the camera and the
  // placing below all need the finished entity.
  Engine::Entity& hero = catalogue->InstantiateNow(characterPrefab.Address(), &GetEntity());
  auto* character = hero.GetComponent<Characters::Character>();
  if (!character) throw std::runtime_error("the hero's template " + characterPrefab.Address() + " has no Character");
  _player = Engine::Ref<Characters::Character>(character);
  if (CameraManager::HasInstance()) CameraManager::Current()->SetCameraFollow(&hero);

  GameData data;
  if (auto* scenes = GameEntry::Scene()) data = scenes->GetSceneData<GameData>();
  auto level = LevelManager::Instance();
  // The position falls back step by step: the requested map point, else the level's initial
  // position, else where the template put the hero. A TargetId of 0, or one that the position
  // manager does not know, leaves the level's start in place.
  glm::vec3 position = level && level->initialPosition ? level->initialPosition->Position() : hero.Position();
  if (data.TargetId != 0) {
    if (const PositionData* point = GameEntry::Position() ? GameEntry::Position()->Get(data.TargetId) : nullptr) {
      position = point->Position();
    }
  }
  // A hero with a controller is moved through it; the entity's position is set directly only when
  // there is none.
  if (auto* controller = character->Controller()) {
    controller->Teleport(position);
  } else {
    hero.SetPosition(position);
  }
  // Comes last because the level is given the final position, after a map point has replaced the
  // default.
  if (level) level->Initialize(position, data.Difficulty);
}

void GameManager::InitMusic() { PlayMusic(false); }

void GameManager::PlayMusic(bool isFighting) {
  const auto clip = GetBgm(isFighting);
  auto* audio = GameEntry::Audio();
  if (!audio || clip.IsEmpty()) return;
  Tools::AudioExtensions::PlayMusic(*audio, clip.Address());
}

Engine::AssetRef<Engine::AudioClip> GameManager::GetBgm(bool isFighting) const {
  if (auto level = LevelManager::Current(); Engine::IsLive(level)) {
    // Calm and fighting clips fall back separately: a level that sets only its fighting clip still
    // gets the calm one from the basic config.
    const auto& own = isFighting ? level->bgMusicFighting : level->bgMusicCommon;
    if (!own.IsEmpty()) return own;
  }
  auto* configs = GameEntry::Configs();
  if (!configs) return {};
  return isFighting ? configs->systemBasicConfig.bgMusicFighting : configs->systemBasicConfig.bgMusicCommon;
}

void GameManager::PauseGame(PauseReason reason) {
  // Counted rather than flagged, so two overlapping holders of one reason need two ResumeGame
  // calls before it is free.
  ++_holds[static_cast<std::size_t>(reason)];
  Apply();
}

void GameManager::ResumeGame(PauseReason reason) {
  auto& hold = _holds[static_cast<std::size_t>(reason)];
  // Stops at zero: a resume without a matching pause must not leave -1, which would swallow the
  // next pause.
  if (hold > 0) --hold;
  Apply();
}

void GameManager::Apply() {
  bool held = false;
  // One positive counter is enough. With Dialogue at 1 and Forms at 1, ending the dialogue leaves
  // Forms at 1 and the game stays paused.
  for (int hold : _holds) held = held || hold > 0;
  _isPaused = held;
  GetWorld().Time().SetTimeScale(held ? 0.0f : 1.0f);
  // Must follow the update of _isPaused. It clears both the stored direction and the one in the
  // session link, so the hero does not walk on with the last input after the pause.
  if (held) SetMovement(glm::vec2(0.0f));
  if (auto* audio = GameEntry::Audio()) Tools::AudioExtensions::UpdateSoundGroupState(*audio, held);
  // Sent on every call, even when the state stays the same: a second hold announces the pause
  // again, so listeners must cope with repeats.
  if (auto* bus = EventExtensions::FindBus()) {
    if (held) {
      bus->Trigger(EventSender(this), Games::Events::GamePausedEventArgs{}, TriggerMode::RightNow);
    } else {
      bus->Trigger(EventSender(this), Games::Events::GameResumeEventArgs{}, TriggerMode::RightNow);
    }
  }
}

void GameManager::OnEvent(const EventSender&, const FormsChanged&) {
  auto* ui = GameEntry::UI();
  // Set from the current form count instead of counted up and down, so three open forms still give
  // 1 and closing the last gives 0.
  _holds[static_cast<std::size_t>(PauseReason::Forms)] = ui && ui->FormCount() > 0 ? 1 : 0;
  Apply();
}

void GameManager::OnEvent(const EventSender&, const Levels::FightingStatusChangeEventArgs& e) {
  PlayMusic(e.IsFighting);
}

float GameManager::DistanceToPlayer(const Engine::Entity& target) const {
  Characters::Character* hero = Player();
  // Without a hero the distance exceeds any real range, so checks for a nearby hero fail without a
  // special case.
  if (!hero) return std::numeric_limits<float>::max();
  return glm::distance(glm::vec2(hero->GetEntity().Position()), glm::vec2(target.Position()));
}

void GameManager::Teleport(int targetPosId) {
  auto* configs = GameEntry::Configs();
  const auto* config = configs ? configs->positionConfigs.Get(targetPosId) : nullptr;
  if (!config) return;
  const auto* scene = config->SceneDataIn(configs->sceneConfigs);
  auto* scenes = GameEntry::Scene();
  // The point's scene decides the way: the same path as the current scene moves the existing hero,
  // another path loads that scene.
  if (scene && scenes && scene->path == scenes->CurrentSceneName()) {
    auto* positions = GameEntry::Position();
    const PositionData* point = positions ? positions->Get(targetPosId) : nullptr;
    if (!point) return;
    StartRoutine(TeleportInScene(Engine::Ref<GameManager>(this), point->Position()));
    return;
  }
  if (!scene || !scenes) return;
  // The point travels with the load, for InitCharacter in the next scene to place its hero there;
  // the difficulty handed over is 0.
  scenes->LoadSceneAdditive(scene->path, GameData{targetPosId, 0});
}

Engine::Routine GameManager::TeleportInScene(Engine::Ref<GameManager> self, glm::vec3 position) {
  // Pausing comes before the first wait, so IsTeleporting is already true during the fade-out.
  self->PauseGame(PauseReason::Teleport);
  const TeleportHold hold(self);
  // Decided once, so that a fade-in follows only if a fade-out was run. The manager is looked up
  // again afterwards because it may vanish during the wait.
  const bool fades = GUIManager::HasInstance() && GUIManager::Current()->Fader();
  if (fades) co_await GUIManager::Current()->FadeOut();
  // A hero gone meanwhile throws here; the hold still lets the game run again.
  Characters::Character& hero = *self->_player;
  if (auto* controller = hero.Controller()) {
    controller->Teleport(position);
  } else {
    hero.GetEntity().SetPosition(position);
  }
  if (fades && GUIManager::HasInstance()) co_await GUIManager::Current()->FadeIn();
}

}  // namespace Managers
