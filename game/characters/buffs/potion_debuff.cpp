/*
 * Counts two clocks per frame, one for the whole poisoning and one between strikes, and deals each
 * strike through the owner's attackable ability. It ends either when the time is used up or when
 * the owner's death event arrives; both go through End, whose removal also drops the subscription.
 */
#include "game/characters/buffs/potion_debuff.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/core/character.h"
#include "game/foundation/events/event_extensions.h"

namespace Characters {

using Managers::Event::EventExtensions;
using Managers::Games::Events::DeathEventArgs;

void PotionDebuff::OnInit(Character& owner, BuffEndAction action) {
  CharacterBuff::OnInit(owner, std::move(action));
  // Subscribes here because the container's OnEnable reaches only buffs already in its list at
  // that moment.
  OnEnable();
}

void PotionDebuff::OnEnable() {
  // The flag keeps a second enable from subscribing twice.
  if (_subscribed || !EventExtensions::FindBus()) return;
  auto self = std::dynamic_pointer_cast<IEventObserver<DeathEventArgs>>(shared_from_this());
  EventExtensions::Subscribe<DeathEventArgs>(self);
  _subscribed = true;
}

void PotionDebuff::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  auto self = std::dynamic_pointer_cast<IEventObserver<DeathEventArgs>>(shared_from_this());
  EventExtensions::Unsubscribe<DeathEventArgs>(self);
}

void PotionDebuff::Update() {
  Character* owner = Owner();
  if (!owner) return;
  const float delta = owner->GetWorld().Time().DeltaTime();
  if (_duration <= _usedTime) {
    End();
    return;
  }
  _usedTime += delta;
  // The count starts at -1, so the first tick strikes. A striking frame adds no time: with an
  // interval of 1 s and frames of 0.25 s, ticks 1, 6 and 11 strike.
  if (_interval < 0 || _interval >= _intervalLength) {
    _interval = 0;
    TakeEffect();
  } else {
    _interval += delta;
  }
}

void PotionDebuff::TakeEffect() {
  Character* owner = Owner();
  // A strike met by invincibility is lost, not postponed, as the count has already restarted.
  if (!owner || owner->Attributes().Invincible().IsValid()) return;
  ++_strikes;
  // 4 % of the maximum health, rounded up.
  if (AbilityAttackable* attackable = owner->FindAbility<AbilityAttackable>()) {
    // A maximum of 130 gives 5.2, so 6.
    attackable->PoisonedTakeEffect(std::ceil(static_cast<float>(owner->Attributes().MaxHealth().Int()) * 0.04f));
  }
}

// Deaths of other characters arrive here too and are ignored.
void PotionDebuff::OnEvent(const Zorvek::Runtime::Managers::EventSender&, const DeathEventArgs& e) {
  if (e.Character.TryGet() == Owner()) End();
}

}  // namespace Characters
