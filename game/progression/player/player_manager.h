#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "engine/routines/routine.h"
#include "framework/core/time_helper.h"
#include "framework/core/zorvek_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/items/attribute_values.h"
#include "game/foundation/items/item.h"
#include "game/progression/player/forging_level.h"
#include "game/progression/player/item_record_cache.h"
#include "game/progression/player/player_events.h"

namespace Managers {

/// The persisted player: nickname, coins and jade, experience and level, energy, the inventory, the worn
/// equipment, the forging counts and the unlocked waypoints. Every change is written at once to the
/// settings store under one of ten keys and announced at once on the event bus. Refusals are logged
/// warnings that change nothing; the screens check costs first and tell the player.
class PlayerManager final : public Zorvek::Runtime::Core::ZorvekManager {
 public:
  using ItemPtr = std::shared_ptr<Models::Item>;
  using PartMap = tsl::ordered_map<Models::EquipmentParts, int>;

  static constexpr const char* KeyCoins = "KEY_COINS";
  static constexpr const char* KeyDiamonds = "KEY_DIAMONDS";
  static constexpr const char* KeyNickname = "KEY_NICKNAME";
  static constexpr const char* KeyExp = "KEY_EXP";
  static constexpr const char* KeyEnergy = "KEY_ENERGY";
  static constexpr const char* KeyEnergyRecoverTime = "KEY_ENERGY_RECOVER_TIME";
  static constexpr const char* KeyItems = "KEY_ITEMS";
  static constexpr const char* KeyWornEquipments = "KEY_WORN_EQUIPMENTS";
  static constexpr const char* KeyForgingTimes = "KEY_FORGING_TIMES";
  static constexpr const char* KeyAnchor = "KEY_ANCHOR";

  /// One row of the level table: the total experience at which the level begins.
  struct LevelExp {
    int Level = 0;
    int Exp = 0;
  };

  /// Loads the saved player, in this order: nickname, currencies, level and energy (whose recovery
  /// starts over), inventory and worn map, forging counts, anchors. May run again.
  void Initialize();
  bool IsInitialized() const { return _initialized; }

  // Currencies and name. A setter ignores an equal value; otherwise it saves and announces. No clamping:
  // callers check balances before spending.
  int Coins() const { return _coins; }
  void SetCoins(int coins);
  int Diamonds() const { return _diamonds; }
  void SetDiamonds(int diamonds);
  const std::string& Nickname() const { return _nickname; }
  void SetNickname(const std::string& nickname);

  // Experience and level.
  int Exp() const { return _exp; }
  const Player::Level& Level() const { return _level; }
  /// The place of a total experience in the level table.
  Player::Level GetLevel(int exp) const;
  const std::vector<LevelExp>& Levels() const { return _levels; }
  /// Grants experience; a level-up shows a toast and pays the configured jade once per call. Amounts of
  /// 0 or less are ignored.
  void IncreaseExp(int deltaExp);

  // Energy (recovering one point per configured period of the wall clock, also while the game is closed).
  int Energy() const { return _energy; }
  /// The recovery stamp: seconds of the local wall clock since 1970.
  std::int64_t EnergyRecoverTime() const { return _energyRecoverTime; }
  /// Spends energy and grants as much experience; false and nothing changed for a negative amount or more
  /// than is held.
  bool ConsumeEnergy(int energy);
  /// Adds energy without a ceiling; amounts of 0 or less are ignored.
  void IncreaseEnergy(int energy);
  /// One recovery check against the clock; it never lowers the energy.
  void RecoverEnergy(int energyRecoverTime, int maxEnergy);
  /// The zone whose wall clock the recovery stamp counts in; the machine's unless a test sets one.
  void SetTimeZone(Zorvek::Runtime::Core::TimeZone zone) { _zone = zone; }

  // Inventory.
  /// The entries in the order they came; stacks carry their prototype id as id, pieces their own.
  const std::vector<ItemPtr>& Items() const { return _items; }
  /// Adds a list: currencies, experience and energy become their values, stacks add to the held stack,
  /// pieces and other items become entries of their own. The caller's records are never changed; the
  /// dialog, the floating texts and the event get the list as passed.
  void AddItems(const std::vector<ItemPtr>& items, bool showDialog, bool showToast);
  void AddItem(const ItemPtr& item, bool showDialog, bool showToast);
  /// Removes pieces by id and stacks by prototype; refuses the whole list when it holds a currency or a
  /// worn piece. Only what was removed is saved and announced.
  void RemoveItems(const std::vector<ItemPtr>& items);
  int CountWithProtoId(int protoId) const;
  std::vector<ItemPtr> GetItemsByProtoId(int protoId) const;
  ItemPtr GetItemById(int id) const;
  bool CheckItemExists(int id) const;
  /// The entries of those types, sorted by type, grade (highest first), part and prototype id.
  std::vector<ItemPtr> GetItemsByTypes(const std::vector<Models::ItemType>& types, bool containsWorn) const;
  /// The hero's base attributes with the worn equipment's entries and weapon features added.
  Models::AttributeValues GetAttributes() const;

  // Equipment.
  /// Part → id of the worn entry, as saved; an id without an entry counts as nothing worn.
  const PartMap& WornEquipments() const { return _wornEquipments; }
  void WearEquipment(const ItemPtr& item);
  /// The entry worn on the part, or none.
  ItemPtr GetWornEquipment(Models::EquipmentParts part) const;
  bool UpgradeEquipment(const ItemPtr& item);
  bool ResetEquipment(const ItemPtr& item);
  bool DisassembleEquipments(const std::vector<ItemPtr>& items);

  // Forging.
  int ForgingTimes(Models::EquipmentParts part) const;
  const PartMap& ForgingTimesMap() const { return _forgingTimes; }
  ForgingLevel GetForgingLevel(Models::EquipmentParts part) const;
  /// Whether a piece of that part and grade can be made; the smithy asks before it takes any cost.
  bool CanForge(Models::EquipmentParts part, Models::ItemGrade grade) const;
  /// Makes a piece, counts the forging and shows it in the reward dialog; takes no cost. None, with a
  /// warning and nothing counted, when no prototype fits.
  ItemPtr Forging(Models::EquipmentParts part, Models::ItemGrade grade);

  // Waypoints.
  bool IsAnchorUnlock(int anchorId) const { return _anchors.contains(anchorId); }
  /// True when the anchor was new; only then is the set saved.
  bool UnlockAnchor(int anchorId);
  const tsl::ordered_set<int>& Anchors() const { return _anchors; }

  /// Saved item records that could not be read or whose prototype is gone, kept to be written back.
  const std::vector<std::string>& KeptAsideItems() const { return _keptAsideItems; }

 protected:
  void OnWake() override;

 private:
  void InitBasic();
  void InitAssets();
  void InitLevel();
  void InitItems();
  void InitForging();
  void InitAnchors();
  void RestartEnergyRecovery();
  static Engine::Routine RecoverEnergyCo(Engine::Ref<PlayerManager> self);

  void SetEnergy(int energy);
  std::int64_t LocalNow();
  void AddAssetItems(const std::vector<ItemPtr>& items);
  void SaveItems();
  void SaveWorn();
  /// Whether the entry with this id is worn on some part.
  bool IsWornId(int id) const;
  ItemPtr FindEntryOfProto(int protoId) const;

  /// A saved whole number that must not be negative, else 0 with one logged line.
  int ReadCount(std::string_view key);
  /// Announces at once, with this manager as the sender; nothing happens without an event bus.
  template <typename T>
  void Raise(T e) {
    if (auto* bus = Event::EventExtensions::FindBus()) {
      bus->Trigger<T>(Zorvek::Runtime::Managers::EventSender(this), std::move(e),
                      Zorvek::Runtime::Managers::TriggerMode::RightNow);
    }
  }

  int _coins = 0;
  int _diamonds = 0;
  std::string _nickname;
  PartMap _forgingTimes;
  std::vector<ItemPtr> _items;
  std::vector<std::string> _keptAsideItems;
  ItemRecordCache _itemRecords;
  PartMap _wornEquipments;
  std::vector<LevelExp> _levels;
  int _exp = 0;
  std::int64_t _energyRecoverTime = 0;
  Engine::RoutineHandle _energyRecoverCoroutine;
  Player::Level _level;
  int _energy = 0;
  tsl::ordered_set<int> _anchors;
  bool _initialized = false;
  Zorvek::Runtime::Core::TimeZone _zone = Zorvek::Runtime::Core::TimeZone::Machine();
};

}  // namespace Managers
