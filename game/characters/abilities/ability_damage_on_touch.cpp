/*
 * Turns lasting trigger contact into spaced hits. Each contact call passes the filters, then the
 * collider's own timer, and then hits the attackable remembered for that collider with the owner's
 * attributes. Records outlive the contact, so leaving and returning does not reset the timer.
 */
#include "game/characters/abilities/ability_damage_on_touch.h"

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/layer_helper.h"

namespace Characters {

void AbilityDamageOnTouch::Describe(Engine::Fields<AbilityDamageOnTouch>& fields) {
  fields.Add("targetLayer", &AbilityDamageOnTouch::targetLayer).Add("interval", &AbilityDamageOnTouch::interval);
}

void AbilityDamageOnTouch::OnTriggerStay(Engine::Collider& other) {
  if (!Permitted()) return;
  // What touches is a body's solid collider; a character's hitbox (a trigger over its body) would make a
  // second toucher of the same character.
  if (other.isTrigger) return;
  if (!Tools::Helpers::LayerHelper::ContainsLayer(targetLayer, other.GetEntity().Layer())) return;
  const double now = GetWorld().Time().Time();
  if (now == 0) return;
  auto found = _stayColliders.find(&other);
  if (found == _stayColliders.end() || !found->second.collider) {
    CachedData fresh;
    fresh.collider = Engine::Ref<Engine::Collider>(&other);
    fresh.Time = now;
    // Overwrites a record left by a destroyed collider at this address, along with its old timer
    // and attackable.
    found = _stayColliders.insert_or_assign(&other, std::move(fresh)).first;
  } else {
    // With an interval of 1, a first hit at 3.0 seconds blocks one at 3.5 and allows the next at
    // 4.0.
    if (now - found->second.Time < interval) return;
    found->second.Time = now;
  }
  CachedData& data = found->second;
  if (!data.Checked) {
    // Set even when no attackable is found, so such a collider is not searched again.
    data.Checked = true;
    const auto* character = other.GetEntity().GetComponent<Character>();
    data.Attackable = Engine::Ref<AbilityAttackable>(character ? character->FindAbility<AbilityAttackable>() : nullptr);
  }
  AbilityAttackable* attackable = data.Attackable.TryGet();
  const Character* owner = Owner();
  if (!attackable || !owner) return;
  attackable->TakeDamage(glm::vec3(0.0f), other.GetEntity().Position(), owner->SharedAttributes(), 1);
}

}  // namespace Characters
