/*
 * Owns a character's buffs and passes its own lifecycle on to them. AddBuff stores a buff and
 * hands it a callback; when the buff ends, that callback leads to OnBuffEnded, which lets it clean
 * up and drops it. Since this can happen in the middle of a pass over the list, the loops here
 * work on copies or recheck the index.
 */
#include "game/characters/buffs/buff_manager.h"

#include <algorithm>
#include <utility>

#include "game/characters/buffs/potion_debuff.h"
#include "game/characters/core/character.h"

namespace Characters {

void BuffManager::OnWake() { _character = GetComponent<Character>(); }

void BuffManager::AddBuff(std::shared_ptr<ICharacterBuff> buff) {
  if (!buff) return;
  Character* character = _character.TryGet();
  if (!character) character = GetEntity().GetComponentInParent<Character>(true);
  if (!character) return;
  // Stored before OnInit so that a buff ending during its own start is already found and removed.
  _buffList.push_back(buff);
  // The callback holds the container weakly: a buff that outlives it ends into nothing.
  Engine::Ref<BuffManager> self(this);
  buff->OnInit(*character, [self](const std::shared_ptr<ICharacterBuff>& ended) {
    if (BuffManager* manager = self.TryGet()) manager->OnBuffEnded(ended);
  });
}

void BuffManager::OnBuffEnded(const std::shared_ptr<ICharacterBuff>& buff) {
  const auto found = std::ranges::find(_buffList, buff);
  if (found == _buffList.end()) return;
  buff->OnRemove();
  // Searched again, because an OnRemove that adds or removes other buffs would invalidate the
  // earlier iterator.
  _buffList.erase(std::ranges::find(_buffList, buff));
}

void BuffManager::AddPotionDebuff(float duration, float interval) {
  if (auto poison = FindBuf<PotionDebuff>()) {
    poison->SetDuration(std::max(poison->Duration(), duration));
    poison->SetUsedTime(0);
    poison->SetInterval(std::min(poison->Interval(), interval));
    return;
  }
  auto poison = std::make_shared<PotionDebuff>();
  poison->SetDuration(duration);
  poison->SetInterval(interval);
  AddBuff(poison);
}

void BuffManager::OnEnable() {
  for (const auto& buff : std::vector(_buffList)) buff->OnEnable();
}

void BuffManager::OnDisable() {
  for (const auto& buff : std::vector(_buffList)) buff->OnDisable();
}

void BuffManager::OnDestroy() {
  // Emptied first, so a buff that reports its end while being removed is no longer found and is
  // not removed twice.
  const auto buffs = std::exchange(_buffList, {});
  for (const auto& buff : buffs) buff->OnRemove();
}

void BuffManager::OnUpdate() {
  // Backwards: a buff that ends in its tick leaves the list without the older ones missing theirs.
  for (std::size_t i = _buffList.size(); i-- > 0;) {
    // A tick may remove several buffs and leave the index past the end.
    if (i >= _buffList.size()) continue;
    // This copy keeps the buff alive until Update returns, even if it leaves the list meanwhile.
    const std::shared_ptr<ICharacterBuff> buff = _buffList[i];
    buff->Update();
  }
}

}  // namespace Characters
