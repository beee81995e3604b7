/*
 * Decides what a bullet does with a collider that the flight step's ray met. The base class hands
 * over one collider and point at a time; a kind answers true when the hit settles the step, false
 * to have the next hit tried. The shot's state lives in the bullet's arguments, which bounces and
 * ricochets change in place. The axe adds a routine that flies it home, while the poison area
 * casts no ray and works through trigger contacts.
 */
#include "game/characters/bullets/bullet_kinds.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "game/characters/attacks/enemies/flower_demon.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/combat/i_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/layer_helper.h"

namespace Characters {

using Tools::Helpers::LayerHelper;

namespace {

glm::vec3 Flat(glm::vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

// The order of the tests matters: the demon comes first, so that its layer cannot turn the shot
// into a bounce, then walls, which a ricocheting bullet skips, then whatever takes damage.
bool BulletNormal::CheckObject(Engine::Collider& collider, glm::vec2 point) {
  const Engine::Entity& object = collider.GetEntity();
  // A flower demon decides for itself: the first hit wakes it, hits while it unfolds are spent.
  if (auto* demon = object.GetComponent<FlowerDemon>()) {
    demon->WatHit(Flat(Args().Direction), Flat(point), Args().Attrs, Args().DamageRatio);
    DismissAt(point);
    return true;
  }
  if (IsImpassable(object)) {
    BoundWallIfPossible(point);
    return true;
  }
  auto* attackable = object.GetComponentInParent<IAttackable>();
  const Engine::Entity* target = attackable ? attackable->Obj().TryGet() : nullptr;
  if (!target || target->IsDestroyed()) return false;
  BulletArgs& args = Args();
  if (!LayerHelper::ContainsLayer(args.AttackLayer, target->Layer()) || args.PreviousHit.TryGet() == target) {
    return false;
  }
  // Set before the ricochet, because a piercing bullet's copy takes over these arguments and
  // starts at this very target: without it the copy could hit the same enemy again.
  args.PreviousHit = attackable->Obj();
  // The halved ratio stays local: a child of ratio 1 deals 0.5, yet its stored ratio remains 1,
  // which further ricochets require.
  const float ratio = args.IsChildBullet ? args.DamageRatio * 0.5f : args.DamageRatio;
  attackable->TakeDamage(Flat(args.Direction), Flat(point), args.Attrs, ratio);
  RicochetIfPossible(point, *attackable);
  return true;
}

void BulletForestWave::OnUpdate() {
  LetBulletFly();
  UpdateWithMovedDistance();
  // At 2 units t is 0.5 and the scale 1.5; from 4 units on the scale is 2. The distance counts
  // from the start of the current leg, so a bounce begins the growth anew.
  const float t = Args().MovedDistance * 0.25f;
  const glm::vec3 scale = t > 1 ? _scaleFinal : _scaleBegin + (_scaleFinal - _scaleBegin) * std::max(t, 0.0f);
  UpdateScale(scale);
}

bool BulletVine::CheckObject(Engine::Collider& collider, glm::vec2 point) {
  const Engine::Entity& object = collider.GetEntity();
  if (IsImpassable(object)) {
    DismissAt(point);
    return true;
  }
  // Only what the collider's own object carries: a vine does not look up the hierarchy.
  auto* imprisonable = object.GetComponent<IImprisonable>();
  auto* attackable = object.GetComponent<IAttackable>();
  const Engine::Entity* target = imprisonable ? imprisonable->Obj().TryGet() : nullptr;
  const BulletArgs& args = Args();
  if (!target || target->IsDestroyed() || !LayerHelper::ContainsLayer(args.AttackLayer, target->Layer())) {
    return false;
  }
  imprisonable->Imprisoned(Flat(args.Direction), Flat(point), duration);
  if (attackable) attackable->TakeDamage(Flat(args.Direction), Flat(point), args.Attrs, 1);
  DismissAt(point);
  // The other hits of this step are still looked at; the vine is gone at the end of the frame.
  return false;
}

bool BulletWhirlingAxe::CheckObject(Engine::Collider& collider, glm::vec2 point) {
  const Engine::Entity& object = collider.GetEntity();
  if (IsImpassable(object)) {
    BackInHand();
    return true;
  }
  auto* attackable = object.GetComponentInParent<IAttackable>();
  const Engine::Entity* target = attackable ? attackable->Obj().TryGet() : nullptr;
  if (!target || target->IsDestroyed()) return false;
  const BulletArgs& args = Args();
  if (!LayerHelper::ContainsLayer(args.AttackLayer, target->Layer())) return false;
  auto& seen = _isBacking ? _objects2 : _objects1;
  if (std::ranges::any_of(seen, [&](const auto& object) { return object.TryGet() == target; })) return false;
  seen.push_back(attackable->Obj());
  attackable->TakeDamage(Flat(args.Direction), Flat(point), args.Attrs, args.DamageRatio);
  // Unless the shot pierces, this step ends at the hit point; next frame the target is already
  // listed, so the axe flies on through it.
  return true;
}

void BulletWhirlingAxe::MaximumRangeExceeded() { BackInHand(); }

void BulletWhirlingAxe::BackInHand() {
  _isBacking = true;
  // The range can stay exceeded on later frames and lead here again; a return under way must not
  // be started twice.
  if (_backInHandCoroutine.Task().expired()) _backInHandCoroutine = StartRoutine(ReturnToOwner());
}

Engine::Routine BulletWhirlingAxe::ReturnToOwner() {
  const Character* owner = Args().Owner.TryGet();
  if (!owner || owner->IsDestroyed()) {
    GetEntity().Destroy();
    co_return;
  }
  const glm::vec3 end = owner->Position();
  const glm::vec3 begin = GetEntity().Position();
  // Fixed once from the first distance: 6 units at speed 12 take 0.5 seconds, even if the owner
  // then moves away.
  const float duration = glm::length(glm::vec2(end - begin)) / Args().Speed;
  glm::vec3 last = end;
  float time = 0;
  while (true) {
    // Tested before the division below, so a duration of 0 ends here instead of being divided by.
    if (time >= duration) {
      GetEntity().Destroy();
      co_return;
    }
    // Homes on the owner while it lives; afterwards on the point placed last.
    const Character* live = Args().Owner.TryGet();
    const glm::vec3 target = live && !live->IsDestroyed() ? live->Position() : last;
    const float t = std::clamp(time / duration, 0.0f, 1.0f);
    const glm::vec3 p{begin.x + (target.x - begin.x) * t, begin.y + (target.y - begin.y) * t, 0};
    UpdatePosition(p);
    last = p;
    co_await Engine::WaitNextFrame();
    time += GetWorld().Time().DeltaTime();
  }
}

void BulletWhirlingAxe::OnDestroy() {
  Bullet::OnDestroy();
  // The routine moves this axe and reads its arguments, so it must not outlive it.
  StopCoroutineSafely(_backInHandCoroutine);
  _objects1.clear();
  _objects2.clear();
  _isBacking = false;
}

void BulletPoison::UpdateAngle(float angle) {
  const glm::vec3 euler = GetEntity().EulerAngles();
  UpdateRotation({euler.x, euler.y, angle - 90});
}

void BulletPoison::OnTriggerStay(Engine::Collider& other) {
  Character* character = other.GetEntity().GetComponentInParent<Character>();
  if (!character || character->IsDestroyed()) return;
  if (character->Type() != CharacterTypes::Player && character->Type() != CharacterTypes::Enemy) return;
  // Nothing is remembered between calls, so each contact call that gets here adds the debuff
  // again.
  if (BuffManager* buffs = character->Buffs()) buffs->AddPotionDebuff(1, 0.4f);
}

}  // namespace Characters
