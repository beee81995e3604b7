// Routines on the frame loop: their waits, their host, stopping them, and what time scale 0 does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace {

using Engine::Component;
using Engine::Entity;
using Engine::Routine;
using Engine::RoutineHandle;

/// A component that hosts the routines under test and counts what they did.
class Host : public Component {
 public:
  // Counts the stretches a routine has run. The predicate in AwaitsAnOperation reads it too, and
  // that test sets it by hand.
  int steps = 0;
  bool finished = false;
  std::vector<std::string> journal;
};

// Steps first and waits after, so the first step needs no frame. With frames = 3 the steps come in
// the start call and in frames 1 and 2, and frame 3 leaves the loop and sets finished.
Routine CountFrames(Host* host, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++host->steps;
    co_await Engine::WaitNextFrame();
  }
  host->finished = true;
}

Routine NeverWaits(Host* host) {
  ++host->steps;
  // The co_return is what makes this function a coroutine, since it has no co_await.
  co_return;
}

Routine AwaitsOneThatNeverWaits(Host* host) {
  co_await NeverWaits(host);
  co_await NeverWaits(host);
  host->finished = true;
}

Routine WaitScaled(Host* host, double seconds) {
  co_await Engine::WaitSeconds(seconds);
  host->journal.push_back("scaled");
}

Routine WaitUnscaled(Host* host, double seconds) {
  co_await Engine::WaitUnscaledSeconds(seconds);
  host->journal.push_back("unscaled");
}

class Routines : public Testing::WorldFixture {
 protected:
  // The entity belongs to the world, so the reference holds until the entity is destroyed or the
  // world is replaced.
  Host& MakeHost(const char* name = "Host") { return World().CreateEntity(name).AddComponent<Host>(); }
};

TEST_F(Routines, ARoutineRunsToItsFirstWaitInsideTheStartCall) {
  Host& host = MakeHost();
  RoutineHandle handle = host.StartRoutine(CountFrames(&host, 3));
  EXPECT_EQ(host.steps, 1);
  EXPECT_TRUE(handle.IsRunning());
  RunFrames(1);
  EXPECT_EQ(host.steps, 2);
  RunFrames(2);
  EXPECT_TRUE(host.finished);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, AwaitingARoutineThatNeverWaitsCostsNoFrame) {
  Host& host = MakeHost();
  RoutineHandle handle = host.StartRoutine(AwaitsOneThatNeverWaits(&host));
  // Both awaited routines have already counted before any frame was run, so an await that
  // completes at once must carry straight on.
  EXPECT_EQ(host.steps, 2);
  EXPECT_TRUE(host.finished);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, AnInactiveHostSuspendsItsRoutinesAndResumesThemWhenActiveAgain) {
  Host& host = MakeHost();
  host.StartRoutine(CountFrames(&host, 10));
  RunFrames(2);
  // One step in the start call and one in each of two frames make 3. The five inactive frames add
  // nothing, and they are not made up for later: the first active frame brings just the fourth
  // step.
  EXPECT_EQ(host.steps, 3);
  host.GetEntity().SetActive(false);
  RunFrames(5);
  EXPECT_EQ(host.steps, 3);
  host.GetEntity().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(host.steps, 4);
}

// Half of the one-second wait is used up before the host goes inactive, and the 3 seconds after
// that don't count. Then 0.5 + 0.4 = 0.9 is still too short, while a further 0.15 makes 1.05 and
// ends the wait.
TEST_F(Routines, ASuspendedTimedWaitKeepsItsRemainingTime) {
  Host& host = MakeHost();
  host.StartRoutine(WaitScaled(&host, 1.0));
  RunSeconds(0.5);
  host.GetEntity().SetActive(false);
  RunSeconds(3);
  host.GetEntity().SetActive(true);
  RunSeconds(0.4);
  EXPECT_TRUE(host.journal.empty());
  RunSeconds(0.15);
  EXPECT_EQ(host.journal, std::vector<std::string>{"scaled"});
}

TEST_F(Routines, DestroyingTheHostEndsItsRoutines) {
  Host& host = MakeHost();
  RoutineHandle handle = host.StartRoutine(CountFrames(&host, 100));
  RunFrames(1);
  host.GetEntity().Destroy();
  // Destroy is carried out at the end of a frame, so one has to pass before the handle and the
  // count are checked.
  RunFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(Routines, TimeScaleZeroStopsScaledWaitsButNotUnscaledOnes) {
  Host& host = MakeHost();
  host.StartRoutine(WaitScaled(&host, 0.5));
  host.StartRoutine(WaitUnscaled(&host, 0.5));
  // Both waits have the same length and the scale is changed before any frame runs, so the order
  // in the journal comes from the clocks alone. The scaled wait still needs its full 0.5 seconds
  // once the scale is 1 again.
  World().Time().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(host.journal, std::vector<std::string>{"unscaled"});
  World().Time().SetTimeScale(1);
  RunSeconds(0.6);
  EXPECT_EQ(host.journal, (std::vector<std::string>{"unscaled", "scaled"}));
}

Routine Pauses(Host* host) {
  co_await Engine::WaitSeconds(0.25);
  host->journal.push_back("quarter");
  co_await Engine::WaitSeconds(0.25);
  host->journal.push_back("half");
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScale) {
  Host& host = MakeHost();
  World().Time().SetTimeScale(0.5f);
  host.StartRoutine(Pauses(&host));
  RunSeconds(0.45);
  EXPECT_TRUE(host.journal.empty());
  RunSeconds(0.1);
  EXPECT_EQ(host.journal, std::vector<std::string>{"quarter"});
  RunSeconds(0.5);
  EXPECT_EQ(host.journal, (std::vector<std::string>{"quarter", "half"}));
}

// Takes a pointer to the handle because the handle exists only once StartRoutine has returned,
// while the body already runs inside that call. The first wait must come before *self is read.
Routine StopsItself(Host* host, RoutineHandle* self) {
  ++host->steps;
  co_await Engine::WaitNextFrame();
  host->StopRoutine(*self);
  ++host->steps;  // runs on to the next wait
  co_await Engine::WaitNextFrame();
  ++host->steps;  // never reached
}

TEST_F(Routines, StoppingByHandleFromOutsideAndFromInside) {
  Host& host = MakeHost();
  RoutineHandle outside = host.StartRoutine(CountFrames(&host, 100));
  host.StopRoutine(outside);
  EXPECT_FALSE(outside);
  // This is 1, the step made inside the start call before the routine was stopped.
  const int afterStop = host.steps;
  RunFrames(3);
  EXPECT_EQ(host.steps, afterStop);

  Host& other = MakeHost("Other");
  RoutineHandle self;
  self = other.StartRoutine(StopsItself(&other, &self));
  RunFrames(3);
  // The step before the first wait and the one right after StopRoutine: stopping does not cut off
  // the code that is running, it keeps the routine from resuming after its next wait.
  EXPECT_EQ(other.steps, 2);
  EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(Routines, StopAllEndsEveryRoutineOfOneHostOnly) {
  Host& a = MakeHost("A");
  Host& b = MakeHost("B");
  a.StartRoutine(CountFrames(&a, 100));
  a.StartRoutine(CountFrames(&a, 100));
  b.StartRoutine(CountFrames(&b, 100));
  a.StopAllRoutines();
  RunFrames(1);
  // The two routines of the first host made one step each in their start calls and none
  // afterwards. The other host also ends at 2, but through one step in the start call and one in
  // the frame.
  EXPECT_EQ(a.steps, 2);
  EXPECT_EQ(b.steps, 2);
  EXPECT_EQ(World().Routines().Count(), 1u);
}

/// Counts its own destruction, to show that cancelling a routine runs its scope guards.
struct Guard {
  int* released;
  // Adds to a counter that belongs to the test, which therefore has to outlive the routine.
  ~Guard() { ++*released; }
};

Routine Nested(Host* host, int* released) {
  Guard guard{released};
  co_await Engine::WaitSeconds(10);
  ++host->steps;
}

Routine Outer(Host* host, int* released) {
  Guard guard{released};
  co_await Nested(host, released);
  ++host->steps;
}

// Each of the two coroutine frames holds one Guard, so 2 means that the awaited routine was
// released along with the one awaiting it. The wait of 10 seconds can't end by itself within these
// frames.
TEST_F(Routines, CancellingANestedRoutineReleasesEveryFrame) {
  Host& host = MakeHost();
  int released = 0;
  host.StartRoutine(Outer(&host, &released));
  RunFrames(2);
  host.GetEntity().Destroy();
  RunFrames(1);
  EXPECT_EQ(released, 2);
  EXPECT_EQ(World().Routines().Count(), 0u);
}

// The wait puts the throw into a later frame, so the exception doesn't come out of the start call
// itself.
Routine Fails(Host* host) {
  co_await Engine::WaitNextFrame();
  throw std::runtime_error("the map is torn");
}

// The exception passes through co_await into this try block, so it ends up in the journal and this
// routine finishes normally.
Routine AwaitsAFailure(Host* host) {
  try {
    co_await Fails(host);
  } catch (const std::runtime_error& e) {
    host->journal.push_back(e.what());
  }
}

TEST_F(Routines, AnExceptionIsLoggedWithTheHostsPathOrCaughtByTheAwaiter) {
  Host& host = MakeHost("Scout");
  host.StartRoutine(Fails(&host));
  host.StartRoutine(AwaitsAFailure(&host));
  // Both failing routines throw the same text. The one started directly has no awaiter to catch
  // it, so its exception goes to the log with the host's name in front.
  ExpectLog(Engine::LogType::Exception, "Scout: the map is torn");
  RunFrames(2);
  EXPECT_EQ(host.journal, std::vector<std::string>{"the map is torn"});
  EXPECT_EQ(World().Routines().Count(), 0u);
}

Routine AtTheEnd(Host* host) {
  host->journal.push_back("update");
  co_await Engine::WaitEndOfFrame();
  host->journal.push_back("end of frame");
  co_await Engine::WaitEndOfFrame();
  host->journal.push_back("next end of frame");
}

/// Notes the late update, which comes between the routine pass and the end of the frame.
class LateNoter : public Component {
 public:
  // Must be set before the first frame, because the late update uses it without a null check.
  Host* host = nullptr;

 protected:
  void OnLateUpdate() override { host->journal.push_back("late"); }
};

TEST_F(Routines, EndOfFrameWaitsResumeAfterTheLateUpdateOfTheSameFrame) {
  Host& host = MakeHost();
  host.GetEntity().AddComponent<LateNoter>().host = &host;
  // Gets the component going in a frame of its own. The "late" it notes there is cleared so that
  // the next frame's journal stands alone.
  RunFrames(1);
  host.journal.clear();
  host.StartRoutine(AtTheEnd(&host));
  RunFrames(1);
  // "update" is written inside the start call. The frame then adds "late" and after it the
  // end-of-frame entry, while the routine's second end-of-frame wait holds until the following
  // frame.
  EXPECT_EQ(host.journal, (std::vector<std::string>{"update", "late", "end of frame"}));
  RunFrames(1);
  EXPECT_EQ(host.journal.back(), "next end of frame");
}

Routine AwaitsAnOperation(Host* host, Engine::Future<std::string> operation) {
  const std::string result = co_await operation;
  host->journal.push_back(result);
  // The predicate captures the pointer by value, so it reads the current count from the host each
  // time it is evaluated.
  co_await Engine::Until([host] { return host->steps >= 3; });
  host->journal.push_back("until");
}

TEST_F(Routines, OperationsAndPredicates) {
  Host& host = MakeHost();
  Engine::Promise<std::string> promise;
  host.StartRoutine(AwaitsAnOperation(&host, promise));
  RunFrames(2);
  EXPECT_TRUE(host.journal.empty());
  // The result is looked for after another frame, as the routine is resumed by the frame loop.
  promise.SetValue("loaded");
  RunFrames(1);
  EXPECT_EQ(host.journal, std::vector<std::string>{"loaded"});
  host.steps = 3;
  RunFrames(1);
  EXPECT_EQ(host.journal.back(), "until");
}

Routine Waiter(Host* host, RoutineHandle other) {
  co_await Engine::WaitFor(other);
  host->journal.push_back("other ended");
}

TEST_F(Routines, WaitingForAnotherStartedRoutine) {
  Host& host = MakeHost();
  RoutineHandle counting = host.StartRoutine(CountFrames(&host, 3));
  host.StartRoutine(Waiter(&host, counting));
  RunFrames(3);
  EXPECT_TRUE(host.finished);
  // Counting ends in the third frame. The extra frame lets the waiter notice that, whichever of
  // the two routines is resumed first.
  RunFrames(1);
  EXPECT_EQ(host.journal, std::vector<std::string>{"other ended"});
}

}  // namespace
