// Enum states as a character keeps them: changes announced on the bus, and the edge cases of restoring,
// re-announcing and changing from inside an observer.
#include "game/foundation/tools/state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/services/event_manager.h"
#include "tests/support/world_fixture.h"

namespace GameTests {
namespace {

using Tools::StateChangeEvent;
using Tools::StateMachine;
using Zorvek::Runtime::Managers::EventManager;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::IEventObserver;

// Builds state machines for a hero entity and records what they announce, both through their own
// callback and on the event bus. Watcher components subscribe to the bus, write down each event
// together with the machine's state at that moment, and may react by changing the state again.
// Comparing these records shows the order of nested announcements and which values an event keeps.
// The bus has to exist and the watchers have to subscribe before the change a test wants to hear.
enum class MovementStates { Idle = 0, Walking = 1, Attacking = 2, Dashing = 3 };

// `current` and `previous` are copied from the event, while `live` is read from the machine on
// hearing it. They differ when another observer has changed the state in between.
struct Heard {
  MovementStates current;
  MovementStates previous;
  MovementStates live;
};

/// Writes down every movement announcement it hears; may act on one.
class Watcher final : public Engine::Component, public IEventObserver<StateChangeEvent<MovementStates>> {
 public:
  void OnEvent(const EventSender&, const StateChangeEvent<MovementStates>& e) override {
    // Written down before reacting, so that this watcher's own list has the outer event ahead of
    // any event its reaction causes.
    heard.push_back({e.CurrentState, e.PreviousState, e.TargetStateMachine->Current()});
    if (react) react(e);
  }
  std::vector<Heard> heard;
  std::function<void(const StateChangeEvent<MovementStates>&)> react;
};

class StateMachines : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The machines are given only their owner, not the bus, so it is put into the world before a
    // test builds one.
    bus = &World().CreateEntity("Bus").AddComponent<EventManager>();
    hero = &World().CreateEntity("Hero");
  }
  // The order of calls matters when a test has several watchers, since the bus reaches the latest
  // one first.
  Watcher& Watch() {
    Watcher& watcher = World().CreateEntity("Watcher").AddComponent<Watcher>();
    bus->Subscribe<StateChangeEvent<MovementStates>>(watcher);
    return watcher;
  }
  EventManager* bus = nullptr;
  Engine::Entity* hero = nullptr;
};

TEST_F(StateMachines, AChangeIsAnnouncedWithBothStatesAndTheOwner) {
  Watcher& watcher = Watch();
  Engine::Ref<Engine::Entity> seen;
  watcher.react = [&](const auto& e) { seen = e.Target; };
  StateMachine<MovementStates> machine(hero, MovementStates::Walking, true);
  // A new machine has the enum's zero value as its previous state, whatever state it starts in,
  // and building it announces nothing.
  EXPECT_EQ(machine.Previous(), MovementStates::Idle);
  EXPECT_TRUE(watcher.heard.empty());
  machine.ChangeState(MovementStates::Dashing);
  EXPECT_EQ(machine.Previous(), MovementStates::Walking);
  ASSERT_EQ(watcher.heard.size(), 1u);
  EXPECT_EQ(watcher.heard[0].current, MovementStates::Dashing);
  EXPECT_EQ(watcher.heard[0].previous, MovementStates::Walking);
  EXPECT_EQ(seen.TryGet(), hero);
}

TEST_F(StateMachines, ChangingToTheCurrentStateDoesNothing) {
  Watcher& watcher = Watch();
  int called = 0;
  StateMachine<MovementStates> machine(hero, MovementStates::Attacking, true);
  machine.SetOnStateChange([&] { ++called; });
  machine.ChangeState(MovementStates::Attacking);
  // An equal state returns early: no callback, no event, and the previous state is not overwritten
  // with the current one.
  EXPECT_EQ(called, 0);
  EXPECT_TRUE(watcher.heard.empty());
  EXPECT_EQ(machine.Previous(), MovementStates::Idle);
}

TEST_F(StateMachines, AQuietMachineCallsOnlyItsCallbackUnlessForced) {
  Watcher& watcher = Watch();
  int called = 0;
  // Without the third argument the machine stays off the bus, and only its callback tells of a
  // change.
  StateMachine<MovementStates> machine(hero);
  machine.SetOnStateChange([&] { ++called; });
  machine.ChangeState(MovementStates::Walking);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(watcher.heard.empty());
  // Forcing repeats the callback and sends the event even from a quiet machine. The state does not
  // change, so the event carries the pair from the last change.
  machine.Notify(true);
  EXPECT_EQ(called, 2);
  ASSERT_EQ(watcher.heard.size(), 1u);
  EXPECT_EQ(watcher.heard[0].current, MovementStates::Walking);
  EXPECT_EQ(watcher.heard[0].previous, MovementStates::Idle);
}

TEST_F(StateMachines, RestoringGoesBackAndAnnouncesEvenWithoutAChange) {
  Watcher& watcher = Watch();
  StateMachine<MovementStates> machine(hero, MovementStates::Walking, true);
  machine.ChangeState(MovementStates::Attacking);
  machine.RestorePreviousState();
  EXPECT_EQ(machine.Current(), MovementStates::Walking);
  // Restoring copies the previous state into the current one and does not swap them: Attacking is
  // forgotten. A second restore therefore changes nothing, but still sends an event, with Walking
  // on both sides.
  EXPECT_EQ(machine.Previous(), MovementStates::Walking);
  machine.RestorePreviousState();
  ASSERT_EQ(watcher.heard.size(), 3u);
  for (int i : {1, 2}) {
    EXPECT_EQ(watcher.heard[i].current, MovementStates::Walking);
    EXPECT_EQ(watcher.heard[i].previous, MovementStates::Walking);
  }
}

TEST_F(StateMachines, AChangeFromInsideAnObserverIsHeardByAllBeforeTheRestOfTheFirst) {
  StateMachine<MovementStates> machine(hero, MovementStates::Idle, true);
  // The bus calls the last subscribed first: `late` hears first and reacts.
  Watcher& early = Watch();
  Watcher& late = Watch();
  // Reacts only to Attacking. The nested event carries Idle, so the recursion ends after one
  // level.
  late.react = [&](const auto& e) {
    if (e.CurrentState == MovementStates::Attacking) machine.ChangeState(MovementStates::Idle);
  };
  // `late` hears Attacking and switches to Idle, and that event runs through both watchers before
  // the first one goes on to `early`.
  machine.ChangeState(MovementStates::Attacking);
  ASSERT_EQ(early.heard.size(), 2u);
  EXPECT_EQ(early.heard[0].current, MovementStates::Idle);       // the nested announcement came first
  EXPECT_EQ(early.heard[1].current, MovementStates::Attacking);  // the record keeps its copies
  EXPECT_EQ(early.heard[1].live, MovementStates::Idle);          // the machine holds the newer state
}

TEST_F(StateMachines, WhatAnObserverThrowsReachesTheCallerAfterTheChange) {
  int called = 0;
  StateMachine<MovementStates> machine(hero, MovementStates::Idle, false);
  machine.SetOnStateChange([&] {
    ++called;
    throw std::runtime_error("broken callback");
  });
  // The new state is stored before the callback runs and is not rolled back when it throws, so a
  // caller that catches the error finds the machine already changed.
  EXPECT_THROW(machine.ChangeState(MovementStates::Walking), std::runtime_error);
  EXPECT_EQ(machine.Current(), MovementStates::Walking);
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace GameTests
