#pragma once

#include <string>

#include "framework/services/event_manager.h"
#include "game/characters/buffs/character_buff.h"
#include "game/foundation/configs/rogue_like_configs.h"
#include "game/progression/roguelikes/buffs/charge_cancel_event_args.h"

namespace Managers::Roguelikes::Buffs {

/// A blessing: walking for "ChargeTime" seconds in all charges the next shot with "DamageMultiplier" as its
/// powerful attack; the shot spends it and the count starts again.
class ChargeAttack final : public Characters::CharacterBuff,
                           public Zorvek::Runtime::Managers::IEventObserver<ChargeCancelEventArgs> {
 public:
  explicit ChargeAttack(const Models::Configs::DataMap& parameters);

  void OnInit(Characters::Character& owner, Characters::BuffEndAction action) override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender, const ChargeCancelEventArgs& e) override;

  float WalkTime() const { return _walkTime; }

 private:
  void RefreshEffect();

  float _chargeTime = 0;
  float _damageMultiplier = 0;
  float _walkTime = 0;
  std::string _guid;
  bool _subscribed = false;
};

}  // namespace Managers::Roguelikes::Buffs
