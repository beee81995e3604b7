/*
 * Drives a character's skeleton from game state and passes the animation's events back to the
 * game. OnWake finds the character and the skeleton; OnStart hooks the event listener, loads the
 * animation names, looks up the bones and then dresses the weapon, the last two through virtual
 * methods that the enemy, NPC and player models fill in. The movement, duration and aim calls rely
 * on that start: before it the names are empty and the bone indexes are -1, so they change little
 * or nothing.
 */
#include "game/characters/body/character_model.h"

#include <algorithm>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/log.h"
#include "game/characters/core/character.h"
#include "game/characters/core/player_link.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/animation_helper.h"
#include "game/progression/player/player_manager.h"
#include "game/views/hud/world_indicators.h"

namespace Characters {

using Managers::Event::EventExtensions;
namespace PlayerEvents = Managers::Player::Events;

// Both are kept as references that may go null later, so each method asks Skeleton() or
// GetCharacter() again and does without a missing one.
void CharacterModel::OnWake() {
  _character = GetEntity().GetComponentInParent<Character>(true);
  _skeleton = GetEntity().GetComponentInChildren<Engine::SkeletonAnimation>(true);
}

void CharacterModel::OnStart() {
  if (Engine::SkeletonAnimation* skeleton = Skeleton()) {
    skeleton->AddListener(*this, [this](const Engine::AnimationNotice& notice) { OnHandleEvent(notice); });
  }
  _confAnim = LoadAnimConfig();
  // Without a loaded rig both indexes stay at -1, which turns the weapon's rotation off and makes
  // bullets start at the model's own position.
  if (Engine::SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->HasSkeleton()) {
    _weaponBone = skeleton->FindBone(kWeaponBone);
    _bulletSpawn = skeleton->FindBone(kMuzzleBone);
  }
  // Comes last because swapping a skin needs the skeleton, and a subclass may read the character's
  // data here.
  LoadWeapon();
}

// Runs the general handler first and the attack handler second. OnAttackAction is read only after
// the general handler returns, so a handler that sets or clears it there already affects this same
// event.
void CharacterModel::OnHandleEvent(const Engine::AnimationNotice& notice) {
  if (notice.kind != Engine::AnimationNotice::Kind::Event || !notice.event) return;
  // Copies: a handler may replace itself (an attack that has had its volley).
  if (auto onEvent = OnEventAction) onEvent(*notice.event);
  if (*notice.event == kAttackEvent) {
    if (auto onAttack = OnAttackAction) onAttack();
  }
}

// Idle and walk restore the time scale to 1 first, otherwise the speed set by UpdateAnimDuration
// for an attack would carry over into the loop. Attacking and Dashing return before the weapon
// reset, so the aim stays while they last.
void CharacterModel::UpdateMovementState(MovementStates state) {
  switch (state) {
    case MovementStates::Attacking:
    case MovementStates::Dashing:
      // The actions that set these play their own animations.
      return;
    case MovementStates::Walking:
      UpdateTimeScale(1);
      UpdateAnimation(WalkAnim(), true);
      break;
    case MovementStates::Idle:
      UpdateTimeScale(1);
      UpdateAnimation(IdleAnim(), true);
      break;
    default:
      Engine::Log::Error("That's impossible case, I can't believe it!");
      return;
  }
  // Lowers the weapon from the last aim; without it the bone would keep the attack's angle while
  // idling or walking.
  ResetWeaponAngle();
}

void CharacterModel::UpdateAnimation(std::string_view action, bool loop) {
  // A character without a configuration has empty names, so it keeps whatever animation is
  // playing.
  if (action.empty()) return;
  if (Engine::SkeletonAnimation* skeleton = Skeleton(); skeleton && skeleton->HasSkeleton()) {
    skeleton->SetAnimation(0, action, loop);
  }
}

void CharacterModel::UpdateTimeScale(float scale) {
  if (Engine::SkeletonAnimation* skeleton = Skeleton()) skeleton->SetTimeScale(scale);
}

// Sets the scale to the animation's own length over the wanted time: 1.2 s fitted into 0.6 s gives
// 2. For the player this is multiplied by the attack speed but never drops below the base: speed
// 1.5 gives 3, while 0.5 still gives 2. The scale belongs to the whole skeleton and lasts until
// something sets it again.
void CharacterModel::UpdateAnimDuration(std::string_view anim, float time) {
  // Written as a negation so that NaN is caught along with zero and negative times, before the
  // division.
  if (!(time > 0)) {
    UpdateTimeScale(1);
    return;
  }
  const float base = Tools::AnimationHelper::GetDuration(Skeleton(), anim) / time;
  const Character* character = GetCharacter();
  if (character && character->Type() == CharacterTypes::Player) {
    UpdateTimeScale(std::max(base, base * character->Attributes().AttackSpeed().Float()));
  } else {
    UpdateTimeScale(base);
  }
}

// The name is taken by value because the coroutine may resume after the caller's string is gone.
Engine::Routine CharacterModel::WaitAnimation(std::string action) {
  if (action.empty()) co_return;
  co_await Tools::AnimationHelper::WaitAnimEnd(Skeleton(), action);
}

void CharacterModel::UpdateColor(Engine::Color color) { Tools::AnimationHelper::UpdateAnimColor(Skeleton(), color); }

glm::vec3 CharacterModel::GetBulletSpawn() const {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  // The index only tells whether the bone was found at start; the position itself is looked up by
  // name.
  if (_bulletSpawn < 0 || !skeleton) return GetEntity().Position();
  return skeleton->BoneWorldPosition(kMuzzleBone);
}

bool CharacterModel::FacingLeft() const { return GetEntity().TransformDirection({1, 0, 0}).x < 0; }

// For an aim of 30 degrees the bone gets 210 when facing left and -30 when facing right. The
// facing is read on each call, so after a turn the angle has to be set again.
void CharacterModel::UpdateWeaponAngle(float angle) {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  if (_weaponBone < 0 || !skeleton) return;
  skeleton->SetBoneRotation(kWeaponBone, FacingLeft() ? angle + 180 : -angle);
}

void CharacterModel::ResetWeaponAngle() {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  if (_weaponBone < 0 || !skeleton) return;
  skeleton->SetBoneRotation(kWeaponBone, 0);
}

// Returns the first worn skin with the weapon prefix, or an empty string when there is none.
std::string CharacterModel::WeaponSkin() const {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  if (!skeleton) return {};
  for (const std::string& skin : skeleton->skins) {
    if (skin.starts_with(kWeaponSkinPrefix)) return skin;
  }
  return {};
}

// Swaps one entry of the worn list and rebuilds the whole look from it: "Body/1", "Weapon/3" with
// "Weapon/5" wanted becomes "Body/1", "Weapon/5". The name must carry the weapon prefix, since the
// next swap finds the old weapon only by that.
void CharacterModel::UpdateWeapon(const std::string& skinName) {
  Engine::SkeletonAnimation* skeleton = Skeleton();
  if (!skeleton || !skeleton->HasSkeleton()) return;
  const std::string wanted = skinName.empty() ? std::string(kEmptyHand) : skinName;
  // A skin the rig does not have would leave the body without its parts: the look stays as it is.
  if (!skeleton->Data().FindSkin(wanted)) {
    Engine::Log::Warning("[CharacterModel]{0} has no skin {1}; the weapon stays {2}", skeleton->Data().Address(),
                         wanted, WeaponSkin());
    return;
  }
  // The weapon is the skin part of its prefix among those the body wears; the others stay as they are.
  std::vector<std::string> skins = skeleton->skins;
  std::erase_if(skins, [](const std::string& skin) { return skin.starts_with(kWeaponSkinPrefix); });
  skins.push_back(wanted);
  std::vector<Engine::SkinPart> parts;
  for (const std::string& skin : skins) parts.push_back({skin, Engine::Color::White()});
  skeleton->SetSkin(parts);
  // Stored for WeaponSkin and for the next swap, which both start from this list.
  skeleton->skins = std::move(skins);
}

// Enemy.

void CharacterModelEnemy::LoadWeapon() {
  // An empty name keeps the skins the template already wears; passing it on to UpdateWeapon would
  // put on the empty hand instead.
  if (!skinName.empty()) UpdateWeapon(skinName);
}

// Looks the enemy up by the character's id; with no character, configuration or entry the names
// stay empty and the idle and walk calls start nothing.
std::optional<Models::Configs::CharacterAnimation> CharacterModelEnemy::LoadAnimConfig() {
  const Character* character = GetCharacter();
  auto* configs = Managers::GameEntry::Configs();
  if (!character || !configs) return std::nullopt;
  const auto* enemy = configs->enemyConfigs.Get(character->Id());
  if (!enemy) return std::nullopt;
  return enemy->animation;
}

// NPC.

std::optional<Models::Configs::CharacterAnimation> CharacterModelNpc::LoadAnimConfig() {
  const Character* character = GetCharacter();
  auto* configs = Managers::GameEntry::Configs();
  if (!character || !configs) return std::nullopt;
  const auto* npc = configs->npcConfigs.Get(character->Id());
  if (!npc) return std::nullopt;
  return npc->animation;
}

// Player.

std::optional<Models::Configs::CharacterAnimation> CharacterModelPlayer::LoadAnimConfig() {
  // The values are positional: idle, walk, hurt and death must keep the order CharacterAnimation
  // expects.
  return Models::Configs::CharacterAnimation{DefaultAnimIdle, DefaultAnimWalk, DefaultAnimHurt, DefaultAnimDeath};
}

void CharacterModelPlayer::LoadWeapon() {
  // No worn weapon, or one without a skin, leaves the look as it is.
  const std::string skin = PlayerLink::WornWeaponSkin();
  if (!skin.empty()) UpdateWeapon(skin);
}

void CharacterModelPlayer::OnEnable() {
  if (!EventExtensions::FindBus()) return;
  EventExtensions::Subscribe<PlayerEvents::NicknameChangedEventArgs>(*this);
  EventExtensions::Subscribe<PlayerEvents::WornEquipmentsChangedEventArgs>(*this);
}

// Has to name the same event types as OnEnable, or a disabled model would go on receiving the one
// left out.
void CharacterModelPlayer::OnDisable() {
  EventExtensions::Unsubscribe<PlayerEvents::NicknameChangedEventArgs>(*this);
  EventExtensions::Unsubscribe<PlayerEvents::WornEquipmentsChangedEventArgs>(*this);
}

// The base start dresses the body first. The nickname is then written once by hand, because the
// event reports only later changes.
void CharacterModelPlayer::OnStart() {
  CharacterModel::OnStart();
  if (auto* player = Managers::GameEntry::Player()) ShowName(player->Nickname());
}

void CharacterModelPlayer::ShowName(const std::string& nickname) {
  Character* character = GetCharacter();
  if (!character) return;
  if (auto* label = character->GetEntity().GetComponentInChildren<Components::CharacterName>(true)) {
    label->SetName(nickname);
  }
}

void CharacterModelPlayer::OnEvent(const Zorvek::Runtime::Managers::EventSender&,
                                   const PlayerEvents::NicknameChangedEventArgs& e) {
  ShowName(e.Nickname);
}

void CharacterModelPlayer::OnEvent(const Zorvek::Runtime::Managers::EventSender&,
                                   const PlayerEvents::WornEquipmentsChangedEventArgs&) {
  // The event's data is not used: the worn weapon is read afresh, so any equipment change ends in
  // the same state.
  LoadWeapon();
}

}  // namespace Characters
