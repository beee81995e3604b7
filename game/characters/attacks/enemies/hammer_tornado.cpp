/*
 * Runs one attack as a routine: it sends the character after the hero, swaps the body for the
 * whirlwind, throws in the middle and then undoes both. OnStart finds the aim and the pathfinder
 * once, and the later steps reach them through references that may be empty. The routine's own end
 * and CancelAttack both go through UpdateTornadoState(false) and StopChasing, so shape, sound and
 * destination are put back either way.
 */
#include "game/characters/attacks/enemies/hammer_tornado.h"

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "framework/services/play_audio_params.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/characters/combat/i_aim.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/co_task.h"
#include "game/progression/games/game_manager.h"

namespace Characters {

void HammerTornado::Describe(Engine::Fields<HammerTornado>& fields) {
  fields.Add("impassableLayer", &HammerTornado::impassableLayer)
      .Add("attackLayer", &HammerTornado::attackLayer)
      .Add("body", &HammerTornado::body)
      .Add("tornado", &HammerTornado::tornado)
      .Add("sampleBullet", &HammerTornado::sampleBullet)
      .Add("throwHammer", &HammerTornado::throwHammer)
      .Add("sfx", &HammerTornado::sfx);
}

void HammerTornado::OnStart() {
  Character* character = GetEntity().GetComponentInParent<Character>(true);
  _character = character;
  if (!character) return;
  // The first ability that implements IAim is taken. It is stored as a plain component, so
  // ThrowHammer casts it again.
  for (const auto& ability : character->Abilities()) {
    if (dynamic_cast<IAim*>(ability.TryGet())) {
      _aimAbility = ability.TryGet();
      break;
    }
  }
  _characterPathfinder = character->FindAbility<AbilityPathFinder>();
}

std::shared_ptr<Tools::CoTask> HammerTornado::Attack() {
  // A call during a running attack gets the same task back; a new routine starts only once the
  // last one is done.
  if (!_task || _task->IsDone()) _task = Tools::CoTool::RunTask(*this, RunAction());
  return _task;
}

bool HammerTornado::CancelAttack() {
  if (!_task || _task->IsDone()) return false;
  _task->Cancel();
  // The last lines of RunAction are repeated here, so that a cancel half-way does not depend on
  // the routine reaching them.
  UpdateTornadoState(false);
  StopChasing();
  return true;
}

void HammerTornado::StopChasing() {
  if (AbilityPathFinder* pathfinder = _characterPathfinder.TryGet()) pathfinder->SetNewDestination(nullptr);
}

Engine::Routine HammerTornado::RunAction() {
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  Character* hero = session ? session->Player() : nullptr;
  // Without a session or a hero the destination is null, as in StopChasing, and the whirlwind
  // still runs its full time.
  if (AbilityPathFinder* pathfinder = _characterPathfinder.TryGet())
    pathfinder->SetNewDestination(hero ? &hero->GetEntity() : nullptr);
  UpdateTornadoState(true);
  co_await Engine::WaitSeconds(kHalf);
  if (throwHammer) ThrowHammer();
  co_await Engine::WaitSeconds(kHalf);
  UpdateTornadoState(false);
  StopChasing();
}

void HammerTornado::UpdateTornadoState(bool on) {
  // A repeated state is ignored, so switching off twice neither touches the entities nor stops the
  // sound again.
  if (on == _isToTornado) return;
  _isToTornado = on;
  if (Engine::Entity* shape = body.TryGet()) shape->SetLocalScale(on ? glm::vec3(0.0f) : glm::vec3(1.0f));
  if (Engine::Entity* wind = tornado.TryGet()) wind->SetActive(on);
  if (!on) {
    StopAudio();
    return;
  }
  auto* audio = Managers::GameEntry::Audio();
  // A held id means the loop is already playing; a second start would lose the id needed to stop
  // the first.
  if (!_sfxId && audio && !sfx.empty()) {
    _sfxId = Tools::AudioExtensions::PlaySound(*audio, sfx,
                                               std::make_shared<Zorvek::Runtime::Managers::PlayAudioParams>(true));
  }
}

void HammerTornado::StopAudio() {
  if (!_sfxId) return;
  if (auto* audio = Managers::GameEntry::Audio()) Tools::AudioExtensions::StopSound(*audio, *_sfxId, 1);
  // The id is dropped even when no audio manager is left to stop the sound.
  _sfxId.reset();
}

void HammerTornado::ThrowHammer() {
  Character* character = _character.TryGet();
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (sampleBullet.IsEmpty() || !character || character->IsDestroyed() || !catalogue) return;
  const auto* aim = dynamic_cast<const IAim*>(_aimAbility.TryGet());
  // The loop adds a spread before each throw, so the start lies two spreads back: an aim of 90
  // starts at 30 and throws at 60, 90 and 120. Without an aim the middle hammer flies at 0.
  float angle = (aim ? aim->Angle() : 0) - 2 * kSpread;
  for (int i = 0; i < 3; ++i) {
    angle += kSpread;
    Engine::Entity& clone = catalogue->InstantiateNow(sampleBullet.Address(), BulletManager::CurrentNode());
    auto* bullet = clone.GetComponent<Bullet>();
    // A template without a Bullet would fail for the other hammers too, so the clone is removed
    // and the throw ends.
    if (!bullet) {
      clone.Destroy();
      return;
    }
    bullet->Args().Speed = character->Attributes().BulletSpeed().Float();
    bullet->Args().Range = character->Attributes().BulletRange().Float();
    bullet->Initialize(*character, this);
    bullet->Shoot(angle);
  }
}

// When nothing is running, CancelAttack returns at once, so disabling an idle attack changes
// nothing.
void HammerTornado::OnDisable() { CancelAttack(); }

void HammerTornado::OnDestroy() { StopAudio(); }

}  // namespace Characters
