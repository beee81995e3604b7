#pragma once

#include <unordered_map>

#include "engine/content/fields.h"
#include "engine/physics/contact_handler.h"
#include "game/characters/abilities/ability.h"

namespace Engine {
class Collider;
}

namespace Characters {

class AbilityAttackable;

/// Hurts whoever stays inside the character's trigger: a touching solid collider of the target layers takes
/// a full hit of the formula (no knock-back) at first contact and then once an interval while it stays or
/// comes back.
class AbilityDamageOnTouch : public Ability, public Engine::ContactHandler {
 public:
  static void Describe(Engine::Fields<AbilityDamageOnTouch>& fields);

  void OnTriggerStay(Engine::Collider& other) override;

  int targetLayer = 0;
  float interval = 1;

 private:
  /// What is known of one touching collider: when it was last damaged and its attackable, looked up once.
  struct CachedData {
    Engine::Ref<Engine::Collider> collider;
    double Time = 0;
    Engine::Ref<AbilityAttackable> Attackable;
    bool Checked = false;
  };
  // Keyed by the collider's address; the record's own handle tells a collider that has gone from a new one
  // made at the same address.
  std::unordered_map<const Engine::Collider*, CachedData> _stayColliders;
};

}  // namespace Characters
