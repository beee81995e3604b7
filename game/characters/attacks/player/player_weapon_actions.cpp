/*
 * Four weapon attacks, each a list of phases that run the rig's clips, with the shot itself made
 * in OnAttack. The normal attacks leave the shot to the base class, while the powerful ones make a
 * single bullet and mark the attack as launched themselves. Both bows and the charged halberd then
 * raise the charge-cancel event, after the shot. Sounds are looked up when they are played, so
 * they follow the current AudioClips.
 */
#include "game/characters/attacks/player/player_weapon_actions.h"

#include <string>

#include "game/characters/bullets/bullet.h"
#include "game/characters/core/character.h"
#include "game/foundation/events/event_extensions.h"
#include "game/progression/games/audio_clips.h"
#include "game/progression/roguelikes/buffs/charge_cancel_event_args.h"

namespace Characters {

namespace {

using Managers::Roguelikes::Buffs::ChargeCancelEventArgs;

/// One heavy bullet along the attack's angle, its damage times the attacker's powerful attack.
void LooseHeavyShot(Bullet& bullet, const Character* attacker, float angle) {
  // Set before Shoot, so the bullet leaves with it: a powerful attack of 2.5 gives a ratio of 2.5.
  // Without an attacker the bullet keeps the ratio it has.
  if (attacker) bullet.Args().DamageRatio = attacker->Attributes().PowerfulAttack().Float();
  bullet.Shoot(angle);
}

/// The scene's clip when it sets one, else the game's own.
std::string ClipOr(const Managers::ClipRef& authored, const char* fallback) {
  return authored.IsEmpty() ? std::string(fallback) : authored.Address();
}

std::string BowShootClip() {
  const Managers::AudioClips* clips = Managers::AudioClips::Current().TryGet();
  return clips ? ClipOr(clips->Attack().BowShoot(), PlayerWeaponSounds::kBowShoot) : PlayerWeaponSounds::kBowShoot;
}

std::string HalberdBlowClip() {
  const Managers::AudioClips* clips = Managers::AudioClips::Current().TryGet();
  // The halberd's clip is taken from the Hovrak group, not from the Attack group that serves the
  // bow.
  return clips ? ClipOr(clips->Hovrak().Bullet(), PlayerWeaponSounds::kHalberdSwing)
               : PlayerWeaponSounds::kHalberdSwing;
}

void RaiseChargeCancel(Character* attacker) {
  auto* bus = Managers::Event::EventExtensions::FindBus();
  if (!bus || !attacker) return;
  bus->Trigger<ChargeCancelEventArgs>(Engine::Ref<Engine::Object>(attacker), {},
                                      Zorvek::Runtime::Managers::TriggerMode::RightNow);
}

}  // namespace

// Bow.

std::vector<AttackAction::Phase> ActionPlayerBow::GetWholeActions() {
  // The phases capture this action by pointer, so it must outlive the list it returns.
  return {[this] { return Draw(); }, [this] { return Release(); }};
}

Engine::Routine ActionPlayerBow::Draw() {
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd(kDraw, 0.2f);
}

Engine::Routine ActionPlayerBow::Release() {
  // Started before the wait, so the sound opens the release phase instead of waiting for the blow.
  PlayAudio(BowShootClip(), -1);
  co_await WaitActionEnd(kRelease, 0.2f);
}

void ActionPlayerBow::OnAttack() {
  // The base looses the shot first; a listener that clears the charge on the event below therefore
  // acts after it.
  AttackAction::OnAttack();
  RaiseChargeCancel(Attacker());
}

// Charged bow.

std::vector<AttackAction::Phase> ActionPlayerBowPowerful::GetWholeActions() {
  return {[this] { return Draw(); }, [this] { return Release(); }};
}

Engine::Routine ActionPlayerBowPowerful::Draw() {
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd(kDraw, 0.4f);
}

Engine::Routine ActionPlayerBowPowerful::Release() {
  PlayAudio(BowShootClip(), -1);
  co_await WaitActionEnd(kRelease, 0.6f);
}

void ActionPlayerBowPowerful::OnAttack() {
  Character* attacker = Attacker();
  // The base OnAttack is not called, which keeps this to one bullet. If none can be made, the
  // attack is not marked as launched, yet the charge-cancel event is still raised.
  if (Bullet* bullet = MakeBullet()) {
    LooseHeavyShot(*bullet, attacker, Angle());
    // Once its arrow is away the shot is spent: walking now keeps the cooldown.
    MarkAttackLaunched();
  }
  RaiseChargeCancel(attacker);
}

// Halberd.

std::vector<AttackAction::Phase> ActionPlayerHalberd::GetWholeActions() {
  // The follow-through needs no preparation, so its phase hands back the wait routine directly.
  return {[this] { return Thrust(); }, [this] { return WaitActionEnd(kFollow, 0.2f); }};
}

Engine::Routine ActionPlayerHalberd::Thrust() {
  UpdateAction(kThrust, 0.1f);
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd(kThrust, 0.1f);
}

void ActionPlayerHalberd::OnAttack() {
  AttackAction::OnAttack();
  // Played with the blow itself, unlike the bow's sound, which starts with its phase.
  PlayAudio(HalberdBlowClip(), -1);
}

// Charged halberd.

std::vector<AttackAction::Phase> ActionPlayerHalberdPowerful::GetWholeActions() {
  // Only the wind-up turns the weapon; the strike and the recovery just wait for their clips.
  return {[this] { return WindUp(); }, [this] { return WaitActionEnd(kStrike, 0.2f); },
          [this] { return WaitActionEnd(kRecover, 0.2f); }};
}

Engine::Routine ActionPlayerHalberdPowerful::WindUp() {
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd(kWindUp, 0.4f);
}

void ActionPlayerHalberdPowerful::OnAttack() {
  Character* attacker = Attacker();
  // As with the charged bow, a missing bullet leaves the attack unmarked but still raises the
  // event.
  if (Bullet* bullet = MakeBullet()) {
    LooseHeavyShot(*bullet, attacker, Angle());
    // Once its arrow is away the shot is spent: walking now keeps the cooldown.
    MarkAttackLaunched();
  }
  RaiseChargeCancel(attacker);
}

}  // namespace Characters
