#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/services/event_manager.h"
#include "framework/services/settings_manager.h"
#include "game/progression/player/player_manager.h"
#include "tests/game/road_fixture.h"

namespace Components {
class GetItemDialog;
}

namespace RecordTests {

namespace Events = Managers::Player::Events;
using ItemPtr = std::shared_ptr<Models::Item>;

// Prototype ids of the shipped item table.
inline constexpr int kCoins = 1001;
inline constexpr int kJadeId = 1002;
inline constexpr int kExp = 1003;
inline constexpr int kEnergy = 1004;
inline constexpr int kPeach = 1006;
inline constexpr int kUpgradeMaterial = 2001;
inline constexpr int kWeaponStone = 2101;
inline constexpr int kHalberdNormal = 3001;
inline constexpr int kBowNormal = 3002;

/// Hears everything the player's record announces while it lives.
class RecordEvents final : public Engine::Component,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::CoinsChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::DiamondsChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::NicknameChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::ExpChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::EnergyChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::ItemsAddedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::ItemsRemovedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::WornEquipmentsChangedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::EquipmentUpgradedEventArgs>,
                           public Zorvek::Runtime::Managers::IEventObserver<Events::ItemResetEventArgs> {
 public:
  using Sender = Zorvek::Runtime::Managers::EventSender;
  void OnEvent(const Sender&, const Events::CoinsChangedEventArgs& e) override { coins.push_back(e.Coins); }
  void OnEvent(const Sender&, const Events::DiamondsChangedEventArgs& e) override { diamonds.push_back(e.Diamonds); }
  void OnEvent(const Sender&, const Events::NicknameChangedEventArgs& e) override { nicknames.push_back(e.Nickname); }
  void OnEvent(const Sender&, const Events::ExpChangedEventArgs& e) override { exp.push_back(e); }
  void OnEvent(const Sender&, const Events::EnergyChangedEventArgs& e) override { energy.push_back(e.Energy); }
  void OnEvent(const Sender&, const Events::ItemsAddedEventArgs& e) override { added.push_back(e.Items); }
  void OnEvent(const Sender&, const Events::ItemsRemovedEventArgs& e) override { removed.push_back(e.Items); }
  void OnEvent(const Sender&, const Events::WornEquipmentsChangedEventArgs&) override { ++wornChanges; }
  void OnEvent(const Sender&, const Events::EquipmentUpgradedEventArgs& e) override { upgraded.push_back(e.Item); }
  void OnEvent(const Sender&, const Events::ItemResetEventArgs& e) override { reset.push_back(e.Item); }

  /// How many events were heard in all.
  std::size_t Count() const;

  std::vector<int> coins;
  std::vector<int> diamonds;
  std::vector<std::string> nicknames;
  std::vector<Events::ExpChangedEventArgs> exp;
  std::vector<int> energy;
  std::vector<std::vector<ItemPtr>> added;
  std::vector<std::vector<ItemPtr>> removed;
  int wornChanges = 0;
  std::vector<ItemPtr> upgraded;
  std::vector<ItemPtr> reset;

 protected:
  void OnEnable() override;
};

/// The game booted from its boot scene to the point where the start view loads the player, on the real
/// preference store in a data folder of the test's own; Restart closes the program and starts it again on
/// the same folder, as a player does.
class Record : public RoadTests::RoadFixture {
 public:
  /// The local clock's offset the tests count in: the recovery stamp is local seconds.
  static constexpr std::int64_t kZoneOffset = 8 * 3600;
  /// The wall clock of the first start, in Unix seconds (2026-03-01 09:00 UTC).
  static constexpr std::int64_t kFirstStart = 1772355600;

  static Managers::PlayerManager& Player();
  static Zorvek::Runtime::Managers::SettingsManager& Settings();
  /// The stamp value of a Unix second.
  static std::int64_t Local(std::int64_t unixSeconds) { return unixSeconds + kZoneOffset; }
  std::int64_t Now() { return Clock().UnixSeconds(); }

  /// Boots, clears the start view and loads the player as the start button does.
  void Start();
  /// Saves, closes the program and starts it again at `unixSeconds` on the same data folder.
  void Restart(std::int64_t unixSeconds);
  void Restart() { Restart(Now()); }
  /// A frame, so that the store commits what was set.
  void Commit() { RunFrames(1); }

  /// Every row of the preference file, as another program reads it.
  std::string StoreRows();
  /// A saved value as the file holds it.
  std::string Stored(const std::string& key);
  /// "1" when the file holds the key, "0" when not.
  std::string Holds(const std::string& key);

  RecordEvents& Heard() { return *_events; }

  // Items made as the game makes them.
  static ItemPtr Stack(int protoId, int amount);
  static ItemPtr Piece(int protoId);
  /// A piece of the table's first prototype of that part and grade.
  static ItemPtr Piece(Models::EquipmentParts part, Models::ItemGrade grade);
  /// A piece added to the inventory without a dialog or a text.
  static ItemPtr Give(int protoId);
  static ItemPtr Give(Models::EquipmentParts part, Models::ItemGrade grade);

 protected:
  void SetUp() override;

 private:
  RecordEvents* _events = nullptr;
};

/// The reward dialog on top of the form stack, once it has opened (null before).
Components::GetItemDialog* OpenDialog();

}  // namespace RecordTests
