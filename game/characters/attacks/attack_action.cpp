/*
 * Runs one attack of a character, from its phases to the bullets it fires. WaitAttack fixes the
 * angle, binds OnAttack to the model's callback and then awaits the phases in order. When the
 * callback fires, OnAttack starts the volley as a routine of its own, which runs beside the phases
 * and shoots one round after another through OnShootBullets, ShootBullets and MakeBullet. The
 * remaining methods give the phases a warning line, sounds, animations and weapon turning. Most of
 * them look the attacker up afresh and do nothing once it is gone.
 */
#include "game/characters/attacks/attack_action.h"

#include <algorithm>
#include <cmath>

#include "engine/content/asset_catalogue.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/body/character_model.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/characters/combat/i_aim.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/views/hud/warning_line.h"

namespace Characters {

void AttackAction::Describe(Engine::Fields<AttackAction>& fields) {
  fields.Add("impassableLayer", &AttackAction::impassableLayer)
      .Add("attackLayer", &AttackAction::attackLayer)
      .Add("sampleBullet", &AttackAction::sampleBullet);
}

void AttackAction::OnStart() {
  _attacker = GetEntity().GetComponentInParent<Character>(true);
  if (Character* attacker = _attacker.TryGet()) {
    for (const auto& ability : attacker->Abilities()) {
      // The first ability that aims wins, the same choice AbilityOrientation makes, so the shots
      // and the facing follow one aim.
      if (dynamic_cast<IAim*>(ability.TryGet())) {
        _aimAbility = ability;
        break;
      }
    }
  }
}

Character* AttackAction::Attacker() const {
  Character* attacker = _attacker.TryGet();
  // A destroyed attacker is reported as null, so callers need only one check.
  return attacker && !attacker->IsDestroyed() ? attacker : nullptr;
}

float AttackAction::BulletSpeed() const {
  const Character* attacker = Attacker();
  return attacker ? attacker->Attributes().BulletSpeed().Float() : 0;
}

float AttackAction::BulletRange() const {
  const Character* attacker = Attacker();
  return attacker ? attacker->Attributes().BulletRange().Float() : 0;
}

float AttackAction::GetCurrentAngle() const {
  const auto* aim = dynamic_cast<const IAim*>(_aimAbility.TryGet());
  return aim ? aim->Angle() : 0;
}

bool AttackAction::IsVolleying() const { return _attackCoroutine.IsRunning(); }

Engine::Routine AttackAction::WaitAttack() {
  Character* attacker = Attacker();
  if (!attacker) co_return;
  _isAttackLaunched = false;
  // The angle is fixed at the start of the attack; OnShootBullets uses this stored value, so later
  // movement of the aim does not bend the volley.
  _angle = GetCurrentAngle();
  // The model can keep the callback longer than this action lives, which is why it holds a Ref and
  // checks it before calling.
  if (CharacterModel* model = attacker->Model()) {
    // The binding stays after the attack; the next attack of any action of this character replaces it.
    model->OnAttackAction = [self = Engine::Ref<AttackAction>(this)] {
      if (AttackAction* action = self.TryGet(); action && !action->IsDestroyed()) action->OnAttack();
    };
  }
  // The vector lives in this routine's frame, so each phase object outlasts the routine it
  // returned while that one is suspended.
  const std::vector<Phase> phases = GetWholeActions();
  for (const Phase& phase : phases) co_await phase();
}

void AttackAction::OnAttack() {
  // A second callback during a volley is dropped; otherwise two volleys would overlap and the
  // first handle would be lost.
  if (IsVolleying()) return;
  _attackCoroutine = StartRoutine(OnAttackCoroutine());
}

Engine::Routine AttackAction::OnAttackCoroutine() {
  _isAttackLaunched = true;
  const Character* attacker = Attacker();
  // At least one round is fired, even when the attribute is zero or negative.
  const int count = std::max(1, attacker ? attacker->Attributes().MultiShot().Int() : 1);
  // Without a positive speed the wait would never end, and this action would never strike again.
  const float speed = BulletSpeed();
  // The wait shrinks as bullets get faster: twice the speed halves it, which keeps successive
  // rounds about kVolleyDistance apart.
  const float interval = speed > 0 ? kVolleyDistance / speed : 0;
  for (int i = 0; i < count; ++i) {
    OnShootBullets(i == 0);
    // The wait also follows the last round, so IsVolleying stays true for one more interval.
    co_await Engine::WaitSeconds(interval);
  }
  // Drops the handle, so that IsVolleying turns false and the next OnAttack can start.
  _attackCoroutine.Reset();
}

void AttackAction::OnShootBullets(bool isFirst) {
  const Character* attacker = Attacker();
  if (!attacker) return;
  CharacterAttributes& attrs = attacker->Attributes();
  ShootBullets(isFirst, _angle, attrs.Quorvel().IsValid() ? 3 : 1);
  // The sum is not wrapped: a forward angle of 300 gives 480, which points the same way as 120.
  if (attrs.RearArrow().IsValid()) ShootBullets(isFirst, _angle + 180, 1);
}

void AttackAction::ShootBullets(bool isFirst, float baseAngle, int count) {
  // The fan is made whole (every bullet placed at the muzzle) before any of it is shot.
  std::vector<Bullet*> made;
  made.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    if (Bullet* bullet = MakeBullet()) made.push_back(bullet);
  }
  // Three bullets leave at baseAngle plus half of kSpread, at baseAngle, and at baseAngle minus
  // half of kSpread. A single bullet has no spread and flies along baseAngle, and the test on
  // count also avoids dividing by zero.
  const float spread = count > 1 ? kSpread : 0;
  const float step = count > 1 ? spread / static_cast<float>(count - 1) : 0;
  float angle = baseAngle + spread / 2;
  for (Bullet* bullet : made) {
    // Only a bullet of the first round that flies along baseAngle is not a child; the tolerance
    // absorbs rounding from the repeated subtraction. The flag is set before Shoot.
    bullet->Args().IsChildBullet = !(isFirst && std::abs(baseAngle - angle) < 0.01f);
    bullet->Shoot(angle);
    angle -= step;
  }
}

Bullet* AttackAction::MakeBullet() {
  Character* attacker = Attacker();
  if (sampleBullet.IsEmpty() || !attacker) return nullptr;
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) return nullptr;
  Engine::Entity& clone = catalogue->InstantiateNow(sampleBullet.Address(), BulletManager::CurrentNode());
  auto* bullet = clone.GetComponent<Bullet>();
  if (!bullet) {
    // An entity without a Bullet component could not be shot, so it is destroyed instead of being
    // left in the world.
    clone.Destroy();
    return nullptr;
  }
  // Speed and range are copied from the attacker per bullet, so an attribute change during a
  // volley affects the rounds still to come.
  bullet->Args().Speed = BulletSpeed();
  bullet->Args().Range = BulletRange();
  bullet->Initialize(*attacker, this);
  return bullet;
}

void AttackAction::Cancel() {
  // Stops the rounds not yet fired. The phases run in WaitAttack, which is a separate routine and
  // is not stopped here.
  StopCoroutineSafely(_attackCoroutine);
  HideWarningLine();
}

void AttackAction::ShowWarningLine() {
  const Character* attacker = Attacker();
  // The line is searched for on first use and then remembered; a search that finds nothing is
  // repeated on the next call.
  if (!_warningLine && attacker) {
    if (auto* line = attacker->GetEntity().GetComponentInChildren<Components::WarningLine>(true)) {
      _warningLine = Engine::Ref<Components::WarningLine>(line);
    }
  }
  Components::WarningLine* line = _warningLine.TryGet();
  if (!line) return;
  // Set on each showing, because the bullet range may have changed since the last one.
  line->SetLength(BulletRange());
  line->SetActive(true);
}

void AttackAction::HideWarningLine() {
  if (Components::WarningLine* line = _warningLine.TryGet()) line->SetActive(false);
}

void AttackAction::UpdateWarningLineAngle(float angle) {
  Components::WarningLine* line = _warningLine.TryGet();
  const Character* attacker = Attacker();
  // The line is looked up only in ShowWarningLine, so until that has found one this call has no
  // effect.
  if (!line) return;
  if (const CharacterModel* model = attacker ? attacker->Model() : nullptr)
    line->UpdatePosition(model->GetBulletSpawn());
  line->SetAngle(angle);
}

void AttackAction::UpdateWarningLineColor(Engine::Color colour) {
  if (Components::WarningLine* line = _warningLine.TryGet()) line->SetColor(colour);
}

void AttackAction::PlayAudio(const std::string& clip, float target) {
  const Character* attacker = Attacker();
  auto* audio = Managers::GameEntry::Audio();
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!attacker || !audio || !catalogue || clip.empty()) return;
  auto params = std::make_shared<Tools::AudioExtensions::PlayAudioParams>();
  const CharacterModel* model = attacker->Model();
  const Engine::Entity* heart = model ? model->Heart() : nullptr;
  // The sound comes from the model's heart, or from the character's own position when there is
  // none.
  params->Position = heart ? heart->Position() : attacker->GetEntity().Position();
  Tools::AudioExtensions::PlaySoundInTime(*audio, catalogue->Get<Engine::AudioClip>(clip), std::move(params), target);
}

void AttackAction::UpdateAction(const std::string& action, float target) {
  const Character* attacker = Attacker();
  CharacterModel* model = attacker ? attacker->Model() : nullptr;
  if (!model) return;
  // The duration is set before the animation starts. The method returns without waiting, unlike
  // WaitActionEnd, which suspends its caller until the animation is over.
  model->UpdateAnimDuration(action, target);
  model->UpdateAnimation(action, false);
}

// The name is taken by value because the routine outlives the call: a reference to a temporary
// string could dangle after the first suspension.
Engine::Routine AttackAction::WaitActionEnd(std::string action, float target) {
  const Character* attacker = Attacker();
  CharacterModel* model = attacker ? attacker->Model() : nullptr;
  if (!model) co_return;
  model->UpdateAnimDuration(action, target);
  co_await model->WaitAnimation(action);
}

void AttackAction::UpdateWeaponAngle(float angle) {
  const Character* attacker = Attacker();
  if (CharacterModel* model = attacker ? attacker->Model() : nullptr) model->UpdateWeaponAngle(angle);
}

}  // namespace Characters
