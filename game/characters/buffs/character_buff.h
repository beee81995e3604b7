#pragma once

#include <functional>
#include <memory>

namespace Characters {

class Character;
class CharacterAttributes;
class ICharacterBuff;

/// The end callback a buff calls with itself when it is over.
using BuffEndAction = std::function<void(const std::shared_ptr<ICharacterBuff>&)>;

/// A timed or conditional effect on one character, ticked once a frame by its buff container.
class ICharacterBuff : public std::enable_shared_from_this<ICharacterBuff> {
 public:
  virtual ~ICharacterBuff() = default;
  virtual void OnInit(Character& owner, BuffEndAction action) = 0;
  virtual void Update() = 0;
  virtual void OnEnable() = 0;
  virtual void OnDisable() = 0;
  virtual void OnRemove() = 0;
};

/// The base of the game's buffs: it keeps the owner and the end callback; removing calls OnDisable.
class CharacterBuff : public ICharacterBuff {
 public:
  void OnInit(Character& owner, BuffEndAction action) override;
  void OnEnable() override {}
  void OnDisable() override {}
  void OnRemove() override { OnDisable(); }

  /// Null once the owner is gone.
  Character* Owner() const;
  CharacterAttributes& Attrs() const;

 protected:
  /// Ends this buff: the container removes it.
  void End();

 private:
  std::weak_ptr<bool> _ownerLife;
  Character* _owner = nullptr;
  BuffEndAction _onBuffEndAction;
};

}  // namespace Characters
