#pragma once

#include "framework/services/event_manager.h"
#include "game/characters/buffs/character_buff.h"
#include "game/progression/games/death_event_args.h"

namespace Characters {

/// Poison on a character: it strikes at once and then every interval until its duration is over, and ends
/// with its owner's death. A second poisoning renews it (BuffManager::AddPotionDebuff).
class PotionDebuff final : public CharacterBuff,
                           public Zorvek::Runtime::Managers::IEventObserver<Managers::Games::Events::DeathEventArgs> {
 public:
  float Duration() const { return _duration; }
  void SetDuration(float duration) { _duration = duration; }
  float UsedTime() const { return _usedTime; }
  void SetUsedTime(float usedTime) { _usedTime = usedTime; }
  float Interval() const { return _intervalLength; }
  void SetInterval(float interval) { _intervalLength = interval; }
  /// How many times the poison has struck.
  int Strikes() const { return _strikes; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInit(Character& owner, BuffEndAction action) override;
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Managers::Games::Events::DeathEventArgs& e) override;

 private:
  /// One strike of the poison: the owner's attackable ability (with the abilities of being hit) deals it.
  void TakeEffect();

  float _duration = 0;
  float _usedTime = 0;
  float _intervalLength = 0;
  float _interval = -1;
  int _strikes = 0;
  bool _subscribed = false;
};

}  // namespace Characters
