#pragma once

#include <memory>
#include <vector>

#include "framework/core/zorvek_behaviour.h"
#include "game/characters/buffs/character_buff.h"

namespace Characters {

class Character;
class PotionDebuff;

/// The buffs on one character: it adds them, ticks them every frame from the newest to the oldest (so a
/// buff may end itself during its tick), and removes each when it reports its end.
class BuffManager final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  void AddBuff(std::shared_ptr<ICharacterBuff> buff);
  /// The newest buff that is a T, else null.
  template <typename T>
  std::shared_ptr<T> FindBuf() const {
    for (auto it = _buffList.rbegin(); it != _buffList.rend(); ++it) {
      if (auto match = std::dynamic_pointer_cast<T>(*it)) return match;
    }
    return nullptr;
  }
  /// Refreshes the poison already on the character (the longer duration, the shorter interval, the time
  /// started again), else adds one.
  void AddPotionDebuff(float duration, float interval);
  const std::vector<std::shared_ptr<ICharacterBuff>>& Buffs() const { return _buffList; }

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  /// Removes every buff, so that none goes on hearing events for a character that is gone.
  void OnDestroy() override;

 private:
  void OnBuffEnded(const std::shared_ptr<ICharacterBuff>& buff);

  std::vector<std::shared_ptr<ICharacterBuff>> _buffList;
  Engine::Ref<Character> _character;
};

}  // namespace Characters
