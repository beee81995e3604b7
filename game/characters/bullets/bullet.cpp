#include "game/characters/bullets/bullet.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "framework/services/audio_manager.h"
#include "game/characters/body/character_model.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/characters/bullets/i_bullet_layers.h"
#include "game/characters/combat/attack_helper.h"
#include "game/characters/combat/i_attack_target.h"
#include "game/characters/combat/i_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/coordinate_helper.h"
#include "game/foundation/tools/layer_helper.h"
#include "game/progression/games/audio_clips.h"
#include "game/views/other_objects.h"

namespace Characters {

using Tools::Helpers::LayerHelper;

namespace {

glm::vec2 Reflect(glm::vec2 d, glm::vec2 n) { return d - 2 * glm::dot(n, d) * n; }

/// The direction's angle in degrees, in (-180, 180].
float AngleOf(glm::vec2 r) {
  float angle = 0;
  const float lengths = glm::length(r);
  if (lengths >= 1e-15f) angle = std::acos(std::clamp(r.x / lengths, -1.0f, 1.0f)) * 57.29578f;
  if (r.y < 0) angle = -angle;
  return angle;
}

}  // namespace

void Bullet::OnWake() { _rigidbody = GetComponent<Engine::RigidBody>(); }

void Bullet::OnDestroy() { _args.Cleanup(); }

void Bullet::OnUpdate() {
  LetBulletFly();
  UpdateWithMovedDistance();
}

glm::vec2 Bullet::Position2D() const {
  const glm::vec3 at = GetEntity().Position();
  return {at.x, at.y};
}

void Bullet::Initialize(Character& character, const IBulletLayers* layers) {
  _args.Owner = Engine::Ref<Character>(&character);
  _args.Attrs = character.SharedAttributes();
  const CharacterModel* model = character.Model();
  UpdatePosition(model ? model->GetBulletSpawn() : character.GetEntity().Position());
  ClearTrailEfx();
  _args.AttackLayer = layers ? layers->AttackLayer() : 0;
  _args.ImpassableLayer = layers ? layers->ImpassableLayer() : 0;
  if (character.Type() == CharacterTypes::Player) {
    CharacterAttributes& attrs = character.Attributes();
    _args.IsPiercingShot = attrs.PiercingShot().IsValid();
    _args.RicochetLeftTimes = attrs.Ricochet().Int();
    _args.BouncyWallLeftTimes = attrs.BouncyWall().Int();
  }
}

void Bullet::Shoot(float angle) {
  _args.Position = GetEntity().Position();
  _args.Angle = angle;
  UpdateRotation({0, 0, angle});
  _args.Direction = Tools::CoordinateHelper::GetVectorFromDeg(angle);
  _args.Velocity = _args.Direction * _args.Speed;
  _redirected = true;
}

void Bullet::LetBulletFly() {
  Engine::RigidBody* body = Body();
  if (glm::dot(_args.Velocity, _args.Velocity) < 1e-10f || !body) {
    Zorvek::Runtime::Core::ZLog::Warning(kZeroVelocityWarning);
    return;
  }
  const glm::vec2 step = _args.Velocity * GetWorld().Time().DeltaTime();
  const glm::vec2 origin = body->Position();
  glm::vec2 target = origin + step;
  _redirected = false;
  // Paused, the step is empty: the physics layer answers a ray of length 0 with no hit.
  const auto mask =
      static_cast<Engine::LayerMask>(_args.AttackLayer | _args.ImpassableLayer | LayerHelper::LayerObjects);
  const int count =
      Engine::Physics::Of(GetWorld()).Raycast(origin, _args.Direction, glm::length(step), mask, _objectArray);
  if (count > 0) {
    const int enemiesLayer = LayerHelper::GetLayerBit(LayerHelper::LayerEnemies);
    int enemies = 0;
    int objects = 0;
    for (int i = 0; i < count; ++i) {
      if (_objectArray[i].entity->Layer() == enemiesLayer) {
        _enemyList[enemies++] = _objectArray[i];
      } else {
        _objectList[objects++] = _objectArray[i];
      }
    }
    glm::vec2 hitPoint = target;
    bool accepted = CheckObjects(std::span(_enemyList.data(), enemies), hitPoint);
    // A piercing bullet flies on past the enemy it hit: the walls of the same step still stop or turn it.
    if ((!accepted || _args.IsPiercingShot) && !IsDestroyed() && !_redirected) {
      accepted = CheckObjects(std::span(_objectList.data(), objects), hitPoint) || accepted;
    }
    if (IsDestroyed()) return;
    if (_redirected) {
      // A bounce or a ricochet placed the bullet at the start of its new leg: the rest of this step in the
      // old direction would carry it through the wall it bounced off.
      return;
    }
    if (accepted && !_args.IsPiercingShot) target = hitPoint;
  }
  body->MovePosition(target);
}

bool Bullet::CheckObjects(std::span<const Engine::RaycastHit> hits, glm::vec2& position) {
  for (const Engine::RaycastHit& hit : hits) {
    // A hit's collider may have gone with an earlier hit of the same step (a chest that broke).
    if (!hit.collider || hit.collider->IsDestroyed()) continue;
    if (CheckObject(*hit.collider, hit.point)) {
      position = hit.point;
      return true;
    }
  }
  return false;
}

void Bullet::UpdateWithMovedDistance() {
  if (IsDestroyed()) return;
  const glm::vec2 at = Position2D();
  _args.MovedDistance = glm::length(at - glm::vec2(_args.Position.x, _args.Position.y));
  if (_args.MovedDistance > _args.Range) MaximumRangeExceeded();
}

void Bullet::MaximumRangeExceeded() { GetEntity().Destroy(); }

bool Bullet::IsImpassable(const Engine::Entity& target) const {
  if (_args.IsRicocheting) return false;
  return LayerHelper::ContainsLayer(_args.ImpassableLayer, target.Layer());
}

void Bullet::BoundWallIfPossible(glm::vec2 point) {
  if (std::abs(_args.DamageRatio - 1) > 0.01f || _args.BouncyWallLeftTimes <= 0) {
    DismissAt(point);
    return;
  }
  // The wall's normal, from the leg's own ray: the step's ray may start on the wall. Only the leg's end is
  // cast, from a little before the step began (never before the leg did) to a little past the wall; the
  // leg flew clear of walls up to there, so the nearest wall on it is the one the whole leg would meet.
  const glm::vec2 legStart{_args.Position.x, _args.Position.y};
  const float travelled = std::max(0.0f, glm::dot(point - legStart, _args.Direction));
  const float back = std::min(travelled, glm::length(_args.Velocity) * GetWorld().Time().DeltaTime() + kWallLookBack);
  std::array<Engine::RaycastHit, 1> wall{};
  const int found = Engine::Physics::Of(GetWorld())
                        .Raycast(legStart + _args.Direction * (travelled - back), _args.Direction, back + kWallLookBack,
                                 static_cast<Engine::LayerMask>(_args.ImpassableLayer), wall);
  if (found == 0) {
    DismissAt(point);
    return;
  }
  PlayHitEffectAt(point);
  _args.BouncyWallLeftTimes -= 1;
  glm::vec2 at = point;
  glm::vec2 r = Reflect(_args.Direction, wall[0].normal);
  const Engine::Collider* off = wall[0].collider;
  // The new leg starts a little way along the reflection. Near a corner that way meets the other wall: the
  // bullet bounces off it at once, as it would have, for a leg started inside or beyond a wall would fly
  // through it.
  float left = kBounceOffset;
  for (int turn = 0;; ++turn) {
    const int count = Engine::Physics::Of(GetWorld())
                          .Raycast(at, r, left, static_cast<Engine::LayerMask>(_args.ImpassableLayer), _objectArray);
    const Engine::RaycastHit* next = nullptr;
    for (int i = 0; i < count && !next; ++i) {
      if (_objectArray[i].collider != off) next = &_objectArray[i];
    }
    if (!next) break;
    if (turn == kMaxCornerBounces) {
      // A slot too narrow to turn in: the leg starts short of the wall ahead.
      left = next->distance * 0.5f;
      break;
    }
    if (_args.BouncyWallLeftTimes <= 0) {
      DismissAt(next->point);
      return;
    }
    PlayHitEffectAt(next->point);
    _args.BouncyWallLeftTimes -= 1;
    left -= next->distance;
    at = next->point;
    r = Reflect(r, next->normal);
    off = next->collider;
  }
  const glm::vec2 start = at + r * left;
  UpdatePosition({start.x, start.y, 0});
  Shoot(AngleOf(r));
}

void Bullet::RicochetIfPossible(glm::vec2 point, IAttackable& attackable) {
  if (std::abs(_args.DamageRatio - 1) <= 0.01f && _args.RicochetLeftTimes > 0) {
    const glm::vec3 from = attackable.Position();
    const Engine::Entity* hit = attackable.Obj().TryGet();
    const Character* owner = _args.Owner.TryGet();
    const Engine::Entity* ownerObject = owner && !owner->IsDestroyed() ? &owner->GetEntity() : nullptr;
    if (IAttackTarget* target =
            AttackHelper::FindTarget(GetWorld(), from, kRicochetRadius, _args.AttackLayer, {hit, ownerObject})) {
      const float angle = Tools::CoordinateHelper::CalculateDeg(target->Position(), from);
      if (_args.IsPiercingShot) {
        // The piercing bullet flies on; a copy of it turns toward the next enemy.
        if (Bullet* copy = SpawnNew(from)) copy->Ricochet({from.x, from.y}, angle);
      } else {
        Ricochet({from.x, from.y}, angle);
      }
      return;
    }
  }
  if (_args.IsPiercingShot) {
    PlayHitEffectAt(point);
  } else {
    DismissAt(point);
  }
}

Bullet* Bullet::SpawnNew(glm::vec3 position) {
  Engine::Entity& clone = GetEntity().Clone(BulletManager::CurrentNode());
  auto* bullet = clone.GetComponent<Bullet>();
  if (!bullet) return nullptr;
  BulletArgs& args = bullet->Args();
  args.Copy(_args);
  args.Position = position;
  args.MovedDistance = 0;
  args.IsPiercingShot = false;
  args.IsRicocheting = true;
  const int left = _args.RicochetLeftTimes - 1;
  _args.RicochetLeftTimes = left;
  args.RicochetLeftTimes = left;
  bullet->UpdatePosition(position);
  return bullet;
}

void Bullet::Ricochet(glm::vec2 from, float angle) {
  _args.RicochetLeftTimes -= 1;
  _args.IsChildBullet = true;
  _args.IsRicocheting = true;
  UpdatePosition({from.x, from.y, 0});
  Shoot(angle);
}

void Bullet::DismissAt(glm::vec2 point) {
  PlayHitSfxAt(point);
  PlayHitEfxAt(point);
  GetEntity().Destroy();
}

void Bullet::PlayHitEffectAt(glm::vec2 point) {
  PlayHitSfxAt(point);
  PlayHitEfxAt(point);
}

void Bullet::PlayHitSfxAt(glm::vec2 point) {
  const Character* owner = _args.Owner.TryGet();
  // Enemy bullets land silently.
  if (!owner || owner->Type() != CharacterTypes::Player) return;
  // A bullet without a sound of its own sounds as the scene's hit does.
  std::string clip = sfxHit;
  if (clip.empty()) {
    if (const Managers::AudioClips* clips = Managers::AudioClips::Current().TryGet()) {
      clip = clips->attack.hit.Address();
    }
  }
  if (clip.empty()) return;
  auto* audio = Managers::GameEntry::Audio();
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!audio || !catalogue) return;
  auto params = std::make_shared<Tools::AudioExtensions::PlayAudioParams>();
  params->Position = {point.x, point.y, 0};
  params->Necessary = true;
  Tools::AudioExtensions::PlaySound(*audio, catalogue->Get<Engine::AudioClip>(clip), std::move(params));
}

void Bullet::PlayHitEfxAt(glm::vec2 point) {
  if (efxHit.IsEmpty()) return;
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) return;
  Engine::Entity& effect = catalogue->InstantiateNow(efxHit.Address(), Components::OtherObjects::Node());
  effect.SetActive(true);
  effect.SetPosition({point.x, point.y, 0});
}

void Bullet::ClearTrailEfx() {
  for (Engine::TrailRenderer* trail : GetEntity().GetComponentsInChildren<Engine::TrailRenderer>(true)) trail->Clear();
}

}  // namespace Characters
