#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/items/item.h"

namespace Managers::Player {

/// Where the player stands inside the level table: the level, the experience gathered in it and the span
/// of it. The last level is the maximum, with nothing gathered and nothing to gather.
class Level {
 public:
  Level() = default;
  Level(int levelId, int current, int full, bool isMax)
      : _levelId(levelId), _current(current), _full(full), _isMax(isMax) {}

  int LevelId() const { return _levelId; }
  void SetLevelId(int levelId) { _levelId = levelId; }
  int Current() const { return _current; }
  int Full() const { return _full; }
  bool IsMax() const { return _isMax; }
  /// 1 at the maximum, else the share of the level gathered.
  float Ratio() const {
    if (_isMax) return 1.0f;
    return _full == 0 ? 0.0f : static_cast<float>(_current) / static_cast<float>(_full);
  }
  /// "max" at the maximum, else "current/full".
  std::string ToString() const {
    return _isMax ? std::string("max") : std::to_string(_current) + "/" + std::to_string(_full);
  }

  bool operator==(const Level&) const = default;

 private:
  int _levelId = 0;
  int _current = 0;
  int _full = 0;
  bool _isMax = false;
};

}  // namespace Managers::Player

/// What the player's record announces on the event bus, each at once, with the PlayerManager as sender.
namespace Managers::Player::Events {

struct CoinsChangedEventArgs {
  int Coins = 0;
};
struct DiamondsChangedEventArgs {
  int Diamonds = 0;
};
struct NicknameChangedEventArgs {
  std::string Nickname;
};
struct ExpChangedEventArgs {
  Player::Level Level;
  bool IsLevelUp = false;
};
struct EnergyChangedEventArgs {
  int Energy = 0;
};
/// The items exactly as they were handed to AddItems.
struct ItemsAddedEventArgs {
  std::vector<std::shared_ptr<Models::Item>> Items;
};
/// The items handed to RemoveItems that were removed, in the order they were handed in.
struct ItemsRemovedEventArgs {
  std::vector<std::shared_ptr<Models::Item>> Items;
};
/// A piece was put on; the hero's attributes and looks follow it.
struct WornEquipmentsChangedEventArgs {};
struct EquipmentUpgradedEventArgs {
  std::shared_ptr<Models::Item> Item;
};
struct ItemResetEventArgs {
  std::shared_ptr<Models::Item> Item;
};
/// Raised by a character after its basic attributes were computed again; the character is the sender.
struct AttrsChangedEventArgs {};

}  // namespace Managers::Player::Events

/// Raised by the game session after a blessing was chosen at an in-run level-up.
namespace Models::Events {

struct LevelUpEventArgs {};

}  // namespace Models::Events
