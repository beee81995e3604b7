#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "framework/core/singleton_behaviour.h"

namespace Managers {

using ClipRef = Engine::AssetRef<Engine::AudioClip>;

/// The sounds of the Hovrak and Diza bosses' slashes and of the hero's halberd blow.
struct HovrakAudios {
  static void Describe(Engine::Fields<HovrakAudios>& fields) {
    fields.Add("wine", &HovrakAudios::wine)
        .Add("dash", &HovrakAudios::dash)
        .Add("prepare", &HovrakAudios::prepare)
        .Add("slash", &HovrakAudios::slash)
        .Add("bullet", &HovrakAudios::bullet);
  }
  const ClipRef& Wine() const { return wine; }
  const ClipRef& Dash() const { return dash; }
  const ClipRef& Prepare() const { return prepare; }
  const ClipRef& Slash() const { return slash; }
  const ClipRef& Bullet() const { return bullet; }

  ClipRef wine;
  ClipRef dash;
  ClipRef prepare;
  ClipRef slash;
  ClipRef bullet;
};

/// The sounds of bows and blows: a hit, and the swing, draw and loosing of a bow.
struct AttackAudios {
  static void Describe(Engine::Fields<AttackAudios>& fields) {
    fields.Add("hit", &AttackAudios::hit)
        .Add("bowSwing", &AttackAudios::bowSwing)
        .Add("bowDraw", &AttackAudios::bowDraw)
        .Add("bowShoot", &AttackAudios::bowShoot);
  }
  const ClipRef& Hit() const { return hit; }
  const ClipRef& BowSwing() const { return bowSwing; }
  const ClipRef& BowDraw() const { return bowDraw; }
  const ClipRef& BowShoot() const { return bowShoot; }

  ClipRef hit;
  ClipRef bowSwing;
  ClipRef bowDraw;
  ClipRef bowShoot;
};

/// The scene's authored sound clips for attacks, which the attack actions and bullets play.
class AudioClips final : public Zorvek::Runtime::Core::SingletonBehaviour<AudioClips> {
 public:
  static void Describe(Engine::Fields<AudioClips>& fields) {
    fields.Add("hovrak", &AudioClips::hovrak).Add("attack", &AudioClips::attack);
  }
  HovrakAudios Hovrak() const { return hovrak; }
  AttackAudios Attack() const { return attack; }

  HovrakAudios hovrak;
  AttackAudios attack;
};

}  // namespace Managers
