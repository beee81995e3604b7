// Observers subscribing themselves while enabled, through the shorthands.
#include "game/foundation/events/event_extensions.h"

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace GameTests {
namespace {

using Managers::Event::EventExtensions;
using Zorvek::Runtime::Managers::EventManager;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::IEventObserver;
using Zorvek::Runtime::Managers::TriggerMode;

// The bus tells events apart by the type of their arguments, so these two structs stand for two
// separate events.
struct CoinsChangedEventArgs {
  int coins = 0;
};
struct LevelUpEventArgs {
  int level = 0;
};

/// Listens while enabled, as the HUD's counters do; observes two args types.
class CoinTop final : public Engine::Component,
                      public IEventObserver<CoinsChangedEventArgs>,
                      public IEventObserver<LevelUpEventArgs> {
 public:
  void OnEvent(const EventSender&, const CoinsChangedEventArgs& e) override { coins.push_back(e.coins); }
  void OnEvent(const EventSender&, const LevelUpEventArgs& e) override { levels.push_back(e.level); }
  std::vector<int> coins;
  std::vector<int> levels;

 protected:
  // Both types are subscribed here and both removed in OnDisable. The pairs must match: a type
  // left on the bus would be refused as a duplicate handler when the component is enabled again.
  void OnEnable() override {
    EventExtensions::Subscribe<CoinsChangedEventArgs>(*this);
    EventExtensions::Subscribe<LevelUpEventArgs>(*this);
  }
  void OnDisable() override {
    EventExtensions::Unsubscribe<CoinsChangedEventArgs>(*this);
    EventExtensions::Unsubscribe<LevelUpEventArgs>(*this);
  }
};

class Shorthands : public Testing::WorldFixture {
 protected:
  // The bus has to exist before any CoinTop, since adding that component enables it and so
  // subscribes it at once.
  void SetUp() override {
    WorldFixture::SetUp();
    bus = &World().CreateEntity("Bus").AddComponent<EventManager>();
  }
  // RightNow delivers within the call, so the tests can look at the result without running a
  // frame.
  void Coins(int coins) { bus->Trigger(EventSender{}, CoinsChangedEventArgs{coins}, TriggerMode::RightNow); }
  EventManager* bus = nullptr;
};

TEST_F(Shorthands, AComponentEnabledAgainHearsEachEventOnce) {
  CoinTop& top = World().CreateEntity("CoinTop").AddComponent<CoinTop>();
  Coins(1);
  top.SetEnabled(false);
  Coins(2);
  top.SetEnabled(true);
  Coins(3);
  // The 2 was sent while the component was disabled and is missed; the 3 arrives once, not twice.
  EXPECT_EQ(top.coins, (std::vector{1, 3}));
}

TEST_F(Shorthands, EachTypeIsListedAndRemovedOnItsOwn) {
  CoinTop& top = World().CreateEntity("CoinTop").AddComponent<CoinTop>();
  // Takes away one of the two subscriptions made in OnEnable; the one for coins must go on
  // working.
  EventExtensions::Unsubscribe<LevelUpEventArgs>(top);
  bus->Trigger(EventSender{}, LevelUpEventArgs{7}, TriggerMode::RightNow);
  Coins(4);
  EXPECT_TRUE(top.levels.empty());
  EXPECT_EQ(top.coins, std::vector{4});
  // Not subscribed any more: nothing happens.
  EventExtensions::Unsubscribe<LevelUpEventArgs>(top);
}

TEST_F(Shorthands, TheBussRefusalsReachTheCaller) {
  CoinTop& top = World().CreateEntity("CoinTop").AddComponent<CoinTop>();
  try {
    // OnEnable has already subscribed this type, so the bus throws, and the shorthand passes the
    // exception on.
    EventExtensions::Subscribe<CoinsChangedEventArgs>(top);
    ADD_FAILURE() << "a second subscription was taken";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("not allow duplicate handler."), std::string::npos) << error.what();
  }
  // The refusal leaves the first subscription in place, and the event is still heard once.
  Coins(5);
  EXPECT_EQ(top.coins, std::vector{5});
}

// Uses no fixture, so there is no world and no EventManager to find.
TEST(ShorthandsWithoutABus, SayWhatIsMissing) {
  try {
    EventExtensions::Bus();
    ADD_FAILURE() << "a bus was found";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "EventManager is not registered.");
  }
}

}  // namespace
}  // namespace GameTests
