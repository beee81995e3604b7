/*
 * Runs a ninja's wave attack and its blink. The attack is two animations with a half-second pause
 * between them, and the blow fires all its waves at once instead of going through the base class's
 * volleys. The blink is a separate routine outside the phases. What it hides is given back by a
 * guard object living in the routine's frame, so finishing and being stopped take the same path.
 */
#include "game/characters/attacks/enemies/action_ninja_wave.h"

#include "engine/scene/world.h"
#include "game/characters/body/controller.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/core/character.h"
#include "game/views/effects/smoke_explode_efx.h"

namespace Characters {
namespace {

/// Gives the ninja back its body, bar and colliders however the blink ends.
class BlinkRestore final {
 public:
  // Holds weak references, since the action or the ninja may disappear during the wait; the
  // destructor asks for both again.
  BlinkRestore(Engine::Ref<ActionNinjaWave> action, Engine::Ref<Character> ninja)
      : _action(std::move(action)), _ninja(std::move(ninja)) {}
  BlinkRestore(const BlinkRestore&) = delete;
  ~BlinkRestore() {
    Character* ninja = _ninja.TryGet();
    if (!ninja || ninja->IsDestroyed() || ninja->GetWorld().IsTearingDown()) return;
    ninja->GetEntity().SetLocalScale({1, 1, 1});
    if (ActionNinjaWave* action = _action.TryGet()) action->UpdateHpBarVisibility(true);
    if (Controller* controller = ninja->Controller()) controller->SetSelectable(true);
  }

 private:
  Engine::Ref<ActionNinjaWave> _action;
  Engine::Ref<Character> _ninja;
};

}  // namespace

std::vector<AttackAction::Phase> ActionNinjaWave::GetWholeActions() {
  return {
      [this] { return WaitActionEnd("npc/enemy_HuWeiGaoShou/normal/attack1", 0.12f); },
      [this] { return Pause(0.5f); },
      [this] { return WaitActionEnd("npc/enemy_HuWeiGaoShou/normal/attack3", 0.12f); },
  };
}

Engine::Routine ActionNinjaWave::Pause(float seconds) { co_await Engine::WaitSeconds(seconds); }

void ActionNinjaWave::OnAttack() { FireWaves(); }

void ActionNinjaWave::FireWaves() {
  // One draw decides the whole pattern: 0.7 gives a first angle of 45, so the waves go to 45, 135,
  // 225 and 315.
  const float r = GetWorld().GetRandom().Value();
  const float first = r <= 0.5f ? 0.0f : 45.0f;
  for (int i = 0; i < 4; ++i) {
    if (Bullet* wave = MakeBullet()) wave->Shoot(first + 90.0f * static_cast<float>(i));
  }
}

void ActionNinjaWave::UpdateHpBarVisibility(bool visible) {
  if (Engine::Entity* bar = objectUI.TryGet()) bar->SetActive(visible);
}

Engine::Routine ActionNinjaWave::BlinkToTarget(glm::vec3 position) {
  Character* ninja = Attacker();
  if (!ninja) co_return;
  // Must stand before the first change below, so that every later exit undoes them. On a full run
  // it is destroyed after the teleport, so the ninja reappears at the new place and not at the old
  // one.
  const BlinkRestore restore(Engine::Ref<ActionNinjaWave>(this), Engine::Ref<Character>(ninja));
  if (Controller* controller = ninja->Controller()) controller->SetSelectable(false);
  Components::SmokeExplodeEfx::Show(GetWorld(), ninja->Position());
  ninja->GetEntity().SetLocalScale({0, 0, 0});
  UpdateHpBarVisibility(false);
  co_await Engine::WaitSeconds(kBlinkSeconds);
  // The pointer taken before the wait may be stale by now, so the attacker is looked up afresh.
  ninja = Attacker();
  if (!ninja) co_return;
  if (Controller* controller = ninja->Controller()) controller->Teleport(position);
  Components::SmokeExplodeEfx::Show(GetWorld(), position);
}

}  // namespace Characters
