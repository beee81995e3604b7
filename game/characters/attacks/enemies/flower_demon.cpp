/*
 * Keeps a flower demon dormant until something touches or hits it, then plays its transformation
 * and lets it take part in the fight. Both a trigger contact and a hit lead to the same
 * activation, which happens once. Two flags describe the state: activated is set at the start of
 * the change and stays set, while transforming is cleared at its end. Hits reach the attackable
 * component only after that.
 */
#include "game/characters/attacks/enemies/flower_demon.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "framework/services/audio_manager.h"
#include "game/characters/combat/i_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/tools/animation_helper.h"
#include "game/foundation/tools/layer_helper.h"

namespace Characters {
namespace {

void PlaySfx(const std::string& clip) {
  auto* audio = Managers::GameEntry::Audio();
  if (audio && !clip.empty()) Tools::AudioExtensions::PlaySound(*audio, clip);
}

}  // namespace

void FlowerDemon::Describe(Engine::Fields<FlowerDemon>& fields) {
  fields.Add("skeletonAnim", &FlowerDemon::skeletonAnim)
      .Add("collider2d", &FlowerDemon::collider2d)
      .Add("objectUI", &FlowerDemon::objectUI)
      .Add("sfxHit", &FlowerDemon::sfxHit)
      .Add("sfxTransform", &FlowerDemon::sfxTransform);
}

void FlowerDemon::OnStart() {
  for (Engine::Component* component : GetEntity().Components()) {
    // Keeps the first attackable component as a plain component reference; it is cast back to the
    // interface for each hit.
    if (dynamic_cast<IAttackable*>(component)) {
      _attackableAbility = component;
      break;
    }
  }
}

void FlowerDemon::WatHit(glm::vec3 direction, glm::vec3 position, const std::shared_ptr<CharacterAttributes>& source,
                         float ratio) {
  // This test must come first: the activated flag is already set during the change, so without it
  // hits would do damage before the demon has risen.
  if (_isTransforming) return;
  if (!_isActivated) {
    // The hit that wakes the demon is used up by waking it and does no damage.
    Activate();
    return;
  }
  if (auto* attackable = dynamic_cast<IAttackable*>(_attackableAbility.TryGet()))
    attackable->TakeDamage(direction, position, source, ratio);
}

void FlowerDemon::Activate() {
  if (_isActivated) return;
  _isActivated = true;
  _coroutine = StartRoutine(WaitActive());
}

Engine::Routine FlowerDemon::WaitActive() {
  _isTransforming = true;
  PlaySfx(sfxTransform);
  co_await Tools::AnimationHelper::WaitAnimEnd(skeletonAnim.TryGet(), "stand");
  // Everything from here waits for the animation: the layer, the collider's size and the bar
  // change together once the demon stands, and only then is the transforming flag cleared.
  GetEntity().SetLayer(Tools::Helpers::LayerHelper::GetLayerBit(Tools::Helpers::LayerHelper::LayerEnemies));
  if (Engine::BoxCollider* box = collider2d.TryGet()) {
    box->size = ColliderSize;
    box->offset = ColliderOffset;
    box->Refresh();
  }
  if (Engine::Entity* bar = objectUI.TryGet()) bar->SetActive(true);
  _isTransforming = false;
}

// Only a living player or enemy character wakes the demon; other colliders, such as those without
// a character, are ignored.
void FlowerDemon::OnTriggerEnter(Engine::Collider& other) {
  if (_isActivated) return;
  const Character* character = other.GetEntity().GetComponent<Character>();
  if (!character || character->IsDestroyed()) return;
  if (character->Type() != CharacterTypes::Player && character->Type() != CharacterTypes::Enemy) return;
  PlaySfx(sfxHit);
  Activate();
}

void FlowerDemon::OnDestroy() { StopCoroutineSafely(_coroutine); }

}  // namespace Characters
