// The event bus: who is called in which order, queued delivery, and its refusals.
#include "framework/services/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {

/// Records raised in these tests.
struct PingEventArgs {
  // The shared-observer test alone sets this, to 1, 2 and 3, so that its trace shows which
  // deliveries arrived; other pings carry the default 0.
  int number = 0;
};
struct PongEventArgs {};

namespace {

using Engine::LogType;
using Zorvek::Runtime::Managers::EventManager;
using Zorvek::Runtime::Managers::EventManagerMode;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::IEventObserver;
using Zorvek::Runtime::Managers::TriggerMode;

/// Observes both records and writes "B:Ping" to the trace; then runs what its test gave it to do.
class Listener final : public Engine::Component,
                       public IEventObserver<PingEventArgs>,
                       public IEventObserver<PongEventArgs> {
 public:
  std::string label;
  std::function<void()> onPing;

  // The trace entry is written before the hook runs, so whatever the hook causes is listed after
  // it. The hook is optional: assigning nullptr to onPing turns it off.
  void OnEvent(const EventSender&, const PingEventArgs&) override {
    Trace().push_back(label + ":Ping");
    if (onPing) onPing();
  }
  void OnEvent(const EventSender&, const PongEventArgs&) override { Trace().push_back(label + ":Pong"); }
};

/// A record-like observer that somebody else keeps alive.
class SharedListener final : public IEventObserver<PingEventArgs> {
 public:
  void OnEvent(const EventSender& sender, const PingEventArgs& e) override {
    // A sender is tested as a bool: one made without an argument reads as nobody, one made from a
    // component's address as someone.
    Trace().push_back("shared:" + std::to_string(e.number) + (sender ? " from someone" : " from nobody"));
  }
};

// Fixture with one bus in a fresh world. SetUp() runs once per test, so tests that loop over cases
// rebuild the bus and the listeners themselves.
class EventBus : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    bus = &World().CreateEntity("Managers").AddComponent<EventManager>();
  }

 public:
  // Public because the case lambdas reach the fixture through an EventBus reference, which
  // protected access would not allow from the derived test classes. The listener gets an entity of
  // its own, named after the label, so a test can destroy it alone and a logged failure can name
  // it.
  Listener& Make(const std::string& label) {
    auto& listener = World().CreateEntity(label).AddComponent<Listener>();
    listener.label = label;
    return listener;
  }
  /// A, B and C, subscribed to pings in that order; A and C to pongs too.
  void MakeThree() {
    for (const char* label : {"A", "B", "C"}) {
      listeners.push_back(&Make(label));
      bus->Subscribe<PingEventArgs>(*listeners.back());
    }
    // B stays out of the pongs, so a pong traces C then A and shows that the two record types have
    // separate lists.
    bus->Subscribe<PongEventArgs>(*listeners[0]);
    bus->Subscribe<PongEventArgs>(*listeners[2]);
  }
  Listener& A() { return *listeners[0]; }
  Listener& B() { return *listeners[1]; }
  Listener& C() { return *listeners[2]; }
  // Raises a ping without a sender. With the default mode the observers have run by the time this
  // returns; other modes leave the record in the queue.
  void Ping(TriggerMode mode = TriggerMode::RightNow) { bus->Trigger(EventSender(), PingEventArgs{}, mode); }

  // Not owned: the component lives in the world, so this pointer and those in listeners must be
  // taken again after ResetWorld().
  EventManager* bus = nullptr;
  std::vector<Listener*> listeners;
};

// One case: arrange runs after A, B and C are subscribed and before the ping, and trace is the
// complete expected result of that ping.
struct Dispatch {
  std::string what;
  std::function<void(EventBus&)> arrange;
  std::vector<std::string> trace;
};

TEST_F(EventBus, DispatchesReachTheLiveObserversLastSubscribedFirst) {
  const std::vector<Dispatch> cases = {
      {"last subscribed first", [](EventBus&) {}, {"C:Ping", "B:Ping", "A:Ping"}},
      {"one subscribing during the call is not called for it",
       [](EventBus& t) {
         // D exists before the dispatch but subscribes while B is being called. A's turn is still
         // to come, yet D gets nothing from this ping.
         auto& late = t.Make("D");
         t.B().onPing = [&t, &late] { t.bus->Subscribe<PingEventArgs>(late); };
       },
       {"C:Ping", "B:Ping", "A:Ping"}},
      {"one unsubscribed during the call before its turn is skipped",
       [](EventBus& t) { t.C().onPing = [&t] { t.bus->Unsubscribe<PingEventArgs>(t.A()); }; },
       {"C:Ping", "B:Ping"}},
      {"the last observer leaving ends the dispatch",
       [](EventBus& t) {
         // C has the first turn, so B and A are gone before theirs, and C itself leaves while it
         // is being called.
         t.C().onPing = [&t] {
           for (Listener* each : t.listeners) t.bus->Unsubscribe<PingEventArgs>(*each);
         };
       },
       {"C:Ping"}},
      {"a list emptied and made again during the call holds none of the others",
       [](EventBus& t) {
         auto& fresh = t.Make("D");
         t.C().onPing = [&t, &fresh] {
           for (Listener* each : t.listeners) t.bus->Unsubscribe<PingEventArgs>(*each);
           // A has already left, so this call finds nothing to remove and must do no harm. D then
           // enters a list that was emptied in mid-dispatch, and neither D nor the removed three
           // may receive the current ping.
           t.bus->Unsubscribe<PingEventArgs>(t.A());
           t.bus->Subscribe<PingEventArgs>(fresh);
         };
       },
       {"C:Ping"}},
      {"a record raised inside a call is delivered whole first",
       [](EventBus& t) { t.B().onPing = [&t] { t.bus->Trigger(EventSender(&t.B()), PongEventArgs{}); }; },
       {"C:Ping", "B:Ping", "C:Pong", "A:Pong", "A:Ping"}},
      {"a destroyed observer that never unsubscribed is not called",
       [](EventBus& t) { t.B().GetEntity().Destroy(); },
       {"C:Ping", "A:Ping"}},
      {"an observer destroyed by an earlier one is not called",
       [](EventBus& t) { t.C().onPing = [&t] { t.A().Destroy(); }; },
       {"C:Ping", "B:Ping"}},
      {"one that throws is logged and the rest are called",
       [](EventBus& t) {
         // Expected before the ping is raised, since the log is written during the dispatch. The
         // text names the observer's class, its entity, the record's full name and the exception's
         // message.
         t.ExpectLog(LogType::Exception,
                     "Listener on B failed on ServicesTests::PingEventArgs: the bow string snapped");
         t.B().onPing = [] { throw std::runtime_error("the bow string snapped"); };
       },
       {"C:Ping", "B:Ping", "A:Ping"}},
  };
  for (const Dispatch& each : cases) {
    SCOPED_TRACE(each.what);
    // Hooks, destroyed entities and changed lists from one case would spoil the next, so the
    // world, the bus and the listeners are all made anew.
    ResetWorld();
    bus = &World().CreateEntity("Managers").AddComponent<EventManager>();
    listeners.clear();
    MakeThree();
    each.arrange(*this);
    // Drops anything traced while arranging, so the comparison covers the one ping below.
    Trace().clear();
    Ping();
    EXPECT_EQ(Trace(), each.trace);
  }
}

TEST_F(EventBus, AnObserverLateToADispatchReceivesTheNextOne) {
  MakeThree();
  auto& late = Make("D");
  B().onPing = [&] { bus->Subscribe<PingEventArgs>(late); };
  Ping();
  // With the hook left in place, the second ping would make B subscribe D again.
  B().onPing = nullptr;
  Trace().clear();
  Ping();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"D:Ping", "C:Ping", "B:Ping", "A:Ping"}));
}

TEST_F(EventBus, ADestroyedObserverIsDroppedFromItsList) {
  MakeThree();
  B().GetEntity().Destroy();
  // The list is counted after a frame has passed, by which time B must have left it: 3 - 1 = 2.
  RunFrames(1);
  EXPECT_EQ(bus->ObserverCount<PingEventArgs>(), 2);
}

TEST_F(EventBus, ASharedObserverIsHeldWeaklyAndSendersArriveAsTheyWereGiven) {
  auto shared = std::make_shared<SharedListener>();
  // Converted to the interface type first, so that Subscribe can deduce the record type from its
  // argument.
  std::shared_ptr<IEventObserver<PingEventArgs>> observer = shared;
  bus->Subscribe(observer);
  auto& raiser = Make("Raiser");
  bus->Trigger(EventSender(), PingEventArgs{1});
  bus->Trigger(EventSender(&raiser), PingEventArgs{2});
  // Both owning pointers are let go. Had the bus kept a strong one, ping 3 would add a third
  // entry.
  observer.reset();
  shared.reset();
  bus->Trigger(EventSender(), PingEventArgs{3});
  EXPECT_EQ(Trace(), (std::vector<std::string>{"shared:1 from nobody", "shared:2 from someone"}));
}

TEST_F(EventBus, QueuedRecordsAreDeliveredOnePerFrameInTheOrderRaised) {
  MakeThree();
  // C is called first, so the frame number lands right after its entry and shows in which frame
  // the queued ping was delivered.
  C().onPing = [&] { Trace().push_back("frame " + std::to_string(World().Time().FrameCount())); };
  bus->Trigger(EventSender(), PingEventArgs{}, TriggerMode::Default);
  bus->Trigger(EventSender(), PongEventArgs{}, TriggerMode::Default);
  // Queueing calls nobody; the trace stays empty until a frame runs.
  EXPECT_TRUE(Trace().empty());
  RunFrames(1);
  RunFrames(1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"C:Ping", "frame 1", "B:Ping", "A:Ping", "C:Pong", "A:Pong"}));
}

TEST_F(EventBus, ARecordQueuedDuringADispatchWaitsForTheNextFrame) {
  MakeThree();
  B().onPing = [&] {
    B().onPing = nullptr;
    bus->Trigger(EventSender(), PongEventArgs{}, TriggerMode::Default);
  };
  bus->Trigger(EventSender(), PingEventArgs{}, TriggerMode::Default);
  RunFrames(1);
  // The three pings of C, B and A. The pong raised by B is still queued, although it was raised
  // while the queue was being served.
  EXPECT_EQ(Trace().size(), 3u);
  RunFrames(1);
  EXPECT_EQ(Trace().back(), "A:Pong");
}

TEST_F(EventBus, AMustConsumedRecordWaitsInTheQueueForItsFirstObserver) {
  // AllowNoHandler is absent from the mode, so an ordinary record without observers would be
  // refused. This one neither fails nor is dropped over five frames, and it leaves the queue once
  // A has received it.
  bus->eventManagerMode = EventManagerMode::AllowMultiHandler;
  bus->Trigger(EventSender(), PingEventArgs{}, TriggerMode::MustConsumed);
  RunFrames(5);
  EXPECT_EQ(bus->QueuedCount(), 1u);
  auto& waiting = Make("A");
  bus->Subscribe<PingEventArgs>(waiting);
  RunFrames(1);
  EXPECT_EQ(Trace(), std::vector<std::string>{"A:Ping"});
  EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventBus, DestroyingTheBusForgetsQueuedRecordsAndSubscriptions) {
  MakeThree();
  Ping(TriggerMode::Default);
  // Destroyed before any frame runs, so the queued ping had no chance to be delivered earlier.
  bus->GetEntity().Destroy();
  RunFrames(3);
  EXPECT_TRUE(Trace().empty());
}

// One case: act must throw a std::runtime_error with exactly this message under the given mode.
struct Refusal {
  std::string what;
  EventManagerMode mode;
  std::function<void(EventBus&)> act;
  std::string message;
};

TEST_F(EventBus, TheModeRefusesWithTheRecordsFullName) {
  using Mode = EventManagerMode;
  const std::vector<Refusal> cases = {
      {"the same observer twice", Mode::AllowNoHandler | Mode::AllowMultiHandler,
       [](EventBus& t) {
         t.bus->Subscribe<PingEventArgs>(t.A());
         t.bus->Subscribe<PingEventArgs>(t.A());
       },
       "Event 'ServicesTests::PingEventArgs' not allow duplicate handler."},
      {"a second observer without multi handlers", Mode::AllowNoHandler,
       [](EventBus& t) {
         t.bus->Subscribe<PingEventArgs>(t.A());
         t.bus->Subscribe<PingEventArgs>(t.B());
       },
       "Event 'ServicesTests::PingEventArgs' not allow multi handler."},
      {"the same observer twice without multi handlers", Mode::AllowNoHandler,
       [](EventBus& t) {
         // Breaks both rules at once. The multi handler message is the one expected, so that rule
         // is checked before the duplicate one.
         t.bus->Subscribe<PingEventArgs>(t.A());
         t.bus->Subscribe<PingEventArgs>(t.A());
       },
       "Event 'ServicesTests::PingEventArgs' not allow multi handler."},
      {"a record nobody observes", Mode::AllowMultiHandler, [](EventBus& t) { t.Ping(); },
       "Event ServicesTests::PingEventArgs not allow no handler."},
  };
  for (const Refusal& each : cases) {
    SCOPED_TRACE(each.what);
    ResetWorld();
    bus = &World().CreateEntity("Managers").AddComponent<EventManager>();
    listeners = {&Make("A"), &Make("B")};
    bus->eventManagerMode = each.mode;
    try {
      each.act(*this);
      // Reached when nothing was thrown. It records a failure without throwing, so the catch below
      // does not take it for a refusal.
      ADD_FAILURE() << "not refused";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), each.message);
    }
    // A refused subscription must not have entered the list: one observer remains from the first
    // call, or none in the case that just pings.
    EXPECT_LE(bus->ObserverCount<PingEventArgs>(), 1);
  }
}

TEST_F(EventBus, AnEmptiedListTakesANewObserverWithoutMultiHandlers) {
  // Without AllowMultiHandler a second observer fits only into an empty list, so b's success
  // proves that a's leaving made room.
  bus->eventManagerMode = EventManagerMode::AllowNoHandler;
  auto& a = Make("A");
  auto& b = Make("B");
  bus->Subscribe<PingEventArgs>(a);
  bus->Unsubscribe<PingEventArgs>(a);
  // Leaving twice, and below leaving a record type that has no subscriptions, must both pass
  // without an error.
  bus->Unsubscribe<PingEventArgs>(a);
  bus->Unsubscribe<PongEventArgs>(b);
  bus->Subscribe<PingEventArgs>(b);
  Ping();
  EXPECT_EQ(Trace(), std::vector<std::string>{"B:Ping"});
}

TEST_F(EventBus, DuplicatesWhenAllowedAreCalledOncePerListing) {
  bus->eventManagerMode = EventManagerMode::AllowMultiHandler | EventManagerMode::AllowDuplicateHandler;
  auto& a = Make("A");
  bus->Subscribe<PingEventArgs>(a);
  bus->Subscribe<PingEventArgs>(a);
  Ping();
  // Takes out one of the two listings, so the pings add 2 and then 1 entries, three in all.
  bus->Unsubscribe<PingEventArgs>(a);
  Ping();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"A:Ping", "A:Ping", "A:Ping"}));
}

TEST_F(EventBus, AQueuedRecordNobodyObservesFailsInTheFrameThatDeliversIt) {
  bus->eventManagerMode = EventManagerMode::AllowMultiHandler;
  Ping(TriggerMode::Default);
  Ping(TriggerMode::Default);
  // Both pings were accepted when raised; the refusal comes from the frame that tries to deliver
  // them. The failed record still leaves the queue, so the count goes 2, 1, 0 and the second fails
  // in its own frame.
  ExpectLog(LogType::Exception, "Event ServicesTests::PingEventArgs not allow no handler.");
  RunFrames(1);
  EXPECT_EQ(bus->QueuedCount(), 1u);
  ExpectLog(LogType::Exception, "Event ServicesTests::PingEventArgs not allow no handler.");
  RunFrames(1);
  EXPECT_EQ(bus->QueuedCount(), 0u);
}

}  // namespace
}  // namespace ServicesTests
