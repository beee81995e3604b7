/*
 * Plays an effect on the hero once and removes it. The wrapper sets the end callback, attaches
 * itself to the hero and starts the child's animation, whose completion comes back through
 * OnAnimEndAction and destroys the wrapper's entity.
 */
#include "game/views/roguelike/roguelike_anim.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "game/characters/core/character.h"
#include "game/progression/games/game_manager.h"

namespace Components {

void RoguelikeAnim::PlayAnim() {
  auto* skeleton = GetComponent<Engine::SkeletonAnimation>();
  if (!skeleton || !skeleton->HasSkeleton() || skeleton->animation.empty()) {
    // Nothing to play: the effect is over at once.
    OnAnimEnd();
    return;
  }
  skeleton->SetTimeScale(kSpeed);
  // Added before the animation is set, so that its completion cannot be missed.
  skeleton->AddListener(*this, [this](const Engine::AnimationNotice& notice) {
    if (notice.kind == Engine::AnimationNotice::Kind::Complete) OnAnimEnd();
  });
  skeleton->SetAnimation(0, skeleton->animation, false);
}

void RoguelikeAnim::OnAnimEnd() {
  if (OnAnimEndAction) OnAnimEndAction();
}

void RoguelikeAnimWrapper::Play() {
  auto* anim = GetEntity().GetComponentInChildren<RoguelikeAnim>(true);
  if (!anim) return;
  // Must be set before PlayAnim, which calls it immediately when there is nothing to play.
  anim->OnAnimEndAction = [this] { OnAnimEnd(); };
  auto game = Managers::GameManager::Current();
  if (Characters::Character* hero = Engine::IsLive(game) ? game->Player() : nullptr) {
    // As a child of the hero the effect moves along with it; without a live hero it plays where it
    // stands.
    GetEntity().SetParent(&hero->GetEntity(), true);
    GetEntity().SetPosition(hero->GetEntity().Position());
  }
  anim->PlayAnim();
}

void RoguelikeAnimWrapper::OnAnimEnd() {
  if (!IsDestroyed()) GetEntity().Destroy();
}

}  // namespace Components
