/*
 * Charges the hero's next powerful attack by walking. Update gathers walking time and, once it
 * reaches the charge time, adds a bonus under this buff's own key; the cancel event removes that
 * bonus and restarts the count. The event subscription follows OnEnable and OnDisable, with a flag
 * keeping the two paired.
 */
#include "game/progression/roguelikes/buffs/charge_attack.h"

#include "engine/scene/world.h"
#include "game/characters/attributes/attribute_value_map.h"
#include "game/characters/core/character.h"
#include "game/foundation/events/event_extensions.h"
#include "game/progression/roguelikes/buffs/buff_effects.h"
#include "game/progression/roguelikes/buffs/buff_parameters.h"

namespace Managers::Roguelikes::Buffs {

using Event::EventExtensions;

ChargeAttack::ChargeAttack(const Models::Configs::DataMap& parameters)
    : _chargeTime(Parameter(parameters, "ChargeTime")),
      _damageMultiplier(Parameter(parameters, "DamageMultiplier")),
      _guid(Characters::AttributeValueMap::NewKey()) {}

void ChargeAttack::OnInit(Characters::Character& owner, Characters::BuffEndAction action) {
  CharacterBuff::OnInit(owner, std::move(action));
  // Subscribing has to wait until a shared pointer owns the buff, because shared_from_this fails
  // in the constructor.
  OnEnable();
}

void ChargeAttack::OnEnable() {
  // Without an event bus the flag stays false, so a later OnEnable can still subscribe.
  if (_subscribed || !EventExtensions::FindBus()) return;
  EventExtensions::Subscribe<ChargeCancelEventArgs>(
      std::dynamic_pointer_cast<IEventObserver<ChargeCancelEventArgs>>(shared_from_this()));
  _subscribed = true;
}

void ChargeAttack::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  EventExtensions::Unsubscribe<ChargeCancelEventArgs>(
      std::dynamic_pointer_cast<IEventObserver<ChargeCancelEventArgs>>(shared_from_this()));
}

void ChargeAttack::Update() {
  Characters::Character* owner = Owner();
  // A parameter missing from the table reads as 0 and leaves the buff idle.
  if (!owner || _chargeTime == 0 || _damageMultiplier == 0) return;
  Characters::AttributeValue& powerful = owner->Attributes().PowerfulAttack();
  // A powerful attack from any source pauses the count, and keeps the bonus from being added again
  // each frame.
  if (powerful.IsValid()) return;
  if (owner->CurrentMovement() != Characters::MovementStates::Walking) return;
  // Walking adds up across stops; standing still neither adds nor resets.
  if (_walkTime <= _chargeTime) _walkTime += owner->GetWorld().Time().DeltaTime();
  // With a charge time of 3 and frames of 0.5 seconds, the sixth walking frame reaches 3 and adds
  // the bonus at once.
  if (_walkTime >= _chargeTime) powerful.BonusMap.AddValue(_guid, _damageMultiplier);
  RefreshEffect();
}

void ChargeAttack::OnEvent(const Zorvek::Runtime::Managers::EventSender&, const ChargeCancelEventArgs&) {
  _walkTime = 0;
  // A buff whose hero is gone (a scene change) has nothing left to clear.
  Characters::Character* owner = Owner();
  if (!owner) return;
  owner->Attributes().PowerfulAttack().BonusMap.RemoveValue(_guid);
  RefreshEffect();
}

void ChargeAttack::RefreshEffect() {
  if (Characters::Character* owner = Owner())
    ShowEffect<ChargedAttackEfx>(*owner, owner->Attributes().PowerfulAttack().IsValid());
}

}  // namespace Managers::Roguelikes::Buffs
