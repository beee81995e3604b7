/*
 * Builds the phase lists of the ordinary enemies' attacks from a few shared routines. Each list
 * winds up, usually follows the target for a fixed time, and ends in a strike or release
 * animation. The aiming routines store the angle in the action, and whatever is shot later reads
 * it from there, so the order of the phases decides how old the aim is at the shot. The vine
 * attack is the exception: it never aims anew and shoots from a phase of its own.
 */
#include "game/characters/attacks/enemies/enemy_bullet_actions.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "game/characters/bullets/bullet.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"

namespace Characters {

Engine::Routine EnemyAttackAction::AimFor(float seconds, bool turnWeapon) {
  float time = 0;
  do {
    SetAngle(GetCurrentAngle());
    if (turnWeapon) UpdateWeaponAngle(Angle());
    co_await Engine::WaitNextFrame();
    time += GetWorld().Time().DeltaTime();
  } while (time < seconds);
}

Engine::Routine EnemyAttackAction::Pause(float seconds) { co_await Engine::WaitSeconds(seconds); }

Engine::Routine EnemyAttackAction::DrawBow() {
  PlayAudio(AttackSounds::bowDraw, 0.24f);
  // Turns the weapon once to the angle already stored; a fresh angle is only taken by the aiming
  // phase that follows.
  UpdateWeaponAngle(Angle());
  co_await WaitActionEnd("npc/enemy_blockhead_bow/normal/attack1", 0.24f);
}

Engine::Routine EnemyAttackAction::ReleaseBow() {
  PlayAudio(AttackSounds::bowShoot, -1);
  co_await WaitActionEnd("npc/enemy_blockhead_bow/normal/attack3", 0.24f);
}

std::vector<AttackAction::Phase> EnemyAttackAction::SpearThrust() {
  return {
      [this] { return WaitActionEnd("npc/enemy_blockhead_spear/normal/attack1", 0.16f); },
      [this]() -> Engine::Routine {
        // Starts the hold animation without waiting for it; the length of this phase comes from
        // the aiming routine alone, hence the same 0.6 in both calls. The angle then stays fixed
        // through the pause and the strike.
        UpdateAction("npc/enemy_blockhead_spear/normal/attack2", 0.6f);
        return AimFor(0.6f, true);
      },
      [this] { return Pause(0.5f); },
      [this]() -> Engine::Routine {
        PlayAudio(AttackSounds::bowSwing, -1);
        return WaitActionEnd("npc/enemy_blockhead_spear/normal/attack3", 0.12f);
      },
  };
}

std::vector<AttackAction::Phase> ActionThrowStone::GetWholeActions() {
  return {
      [this]() -> Engine::Routine {
        UpdateAction("npc/enemy_shan_zie_stone/attack1", 1.2f);
        return AimFor(1.2f, true);
      },
      [this] { return WaitActionEnd("npc/enemy_shan_zie_stone/attack2", -1); },
      [this] { return WaitActionEnd("npc/enemy_shan_zie_stone/attack3", -1); },
  };
}

std::vector<AttackAction::Phase> ActionWhirlingAxe::GetWholeActions() {
  return {
      [this]() -> Engine::Routine {
        UpdateAction("npc/enemy_shan_zie_boss/attack1", -1);
        return AimFor(1.6f, false);
      },
      [this] { return WaitActionEnd("npc/enemy_shan_zie_boss/attack2", -1); },
  };
}

std::vector<AttackAction::Phase> ActionBlockheadBow::GetWholeActions() {
  return {
      [this] { return DrawBow(); },
      [this] { return AimFor(1.5f, true); },
      [this] { return Pause(0.5f); },
      [this] { return ReleaseBow(); },
  };
}

std::vector<AttackAction::Phase> ActionArcherBow::GetWholeActions() {
  return {
      [this] { return DrawBow(); },
      [this] { return AimFor(1.5f, true); },
      [this] { return ReleaseBow(); },
  };
}

// Moves each channel from the start colour towards 1, while the opacity follows the time but never
// drops below 0.2. At 0.75 s, half of the aim, green and blue are 0.5, red is about 0.92 and the
// opacity is 0.5. The floor holds for the first 0.3 s.
Engine::Color ActionArcherExBow::WarningColorAt(float time) {
  if (time >= kAimSeconds) return Engine::Color::White();
  const float u = std::clamp(time / kAimSeconds, 0.0f, 1.0f);
  const Engine::Color c0 = kStartColor;
  return {c0.r + (1 - c0.r) * u, c0.g + (1 - c0.g) * u, c0.b + (1 - c0.b) * u, std::max(time / kAimSeconds, 0.2f)};
}

std::vector<AttackAction::Phase> ActionArcherExBow::GetWholeActions() {
  return {
      [this] { return DrawBow(); },
      [this] { return AimWithWarning(); },
      [this] { return Pause(0.5f); },
      [this] { return ReleaseBow(); },
  };
}

Engine::Routine ActionArcherExBow::AimWithWarning() {
  ShowWarningLine();
  // This opaque colour is replaced on the first pass of the loop, before any wait, by the colour
  // for time 0 with opacity 0.2.
  UpdateWarningLineColor(kStartColor);
  float time = 0;
  while (time < kAimSeconds) {
    SetAngle(GetCurrentAngle());
    UpdateWeaponAngle(Angle());
    UpdateWarningLineAngle(Angle());
    UpdateWarningLineColor(WarningColorAt(time));
    co_await Engine::WaitNextFrame();
    time += GetWorld().Time().DeltaTime();
  }
  // The loop's last colour belongs to a time below the full aim, so pure white has to be set here.
  // The line stays visible through the following phases until the blow or a cancel hides it.
  UpdateWarningLineColor(Engine::Color::White());
}

void ActionArcherExBow::OnAttack() {
  HideWarningLine();
  AttackAction::OnAttack();
}

std::vector<AttackAction::Phase> ActionVineAttack::GetWholeActions() {
  return {
      [this] { return WaitActionEnd("attack01", 1.5f); },
      [this] { return ShootVine(); },
  };
}

Engine::Routine ActionVineAttack::ShootVine() {
  // Without a template there is no bullet, and then the sound is skipped too.
  if (Bullet* vine = MakeBullet()) {
    auto* audio = Managers::GameEntry::Audio();
    if (audio && !sfx.empty()) Tools::AudioExtensions::PlaySound(*audio, sfx);
    vine->Shoot(Angle());
  }
  // Nothing here waits; this statement is what makes the function a coroutine that can return a
  // routine.
  co_return;
}

}  // namespace Characters
