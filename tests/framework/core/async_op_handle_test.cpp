// Operation handles stepped by the frame loop: when their waiters resume, failures, and completion.
#include "framework/core/async_op_handle.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace {

using Zorvek::Runtime::Core::AsyncOpHandle;
using Zorvek::Runtime::Core::AsyncOpStatus;
using Zorvek::Runtime::Core::AsyncOpWrapper;
using Zorvek::Runtime::Core::MakeAsyncOpHandle;

/// An operation that ends on its `steps`-th step, as a load that takes some frames does.
class TimedLoad final : public AsyncOpWrapper<std::string> {
 public:
  struct Plan {
    int steps = 1;
    AsyncOpStatus outcome = AsyncOpStatus::Succeeded;
    int throwOnStep = 0;  // 0: never
  };

  // The base class receives the step function before this class's members exist, so it may store
  // it but must not call it during construction. The function also holds this object's address, so
  // the object has to stay where it is; the tests keep it in a shared_ptr.
  explicit TimedLoad(Plan plan) : AsyncOpWrapper<std::string>([this] { return Step(); }), plan(plan) {}

  // The planned outcome stays hidden until the last step has been taken; up to then the operation
  // reports None, no exception and an empty result.
  AsyncOpStatus Status() const override { return ended ? plan.outcome : AsyncOpStatus::None; }
  std::exception_ptr Exception() const override {
    return ended && plan.outcome == AsyncOpStatus::Failed
               ? std::make_exception_ptr(std::runtime_error("Assets/Arts/Missing.prefab not found"))
               : nullptr;
  }
  std::string Result() const override { return ended && plan.outcome == AsyncOpStatus::Succeeded ? "Town" : ""; }

  Plan plan;
  int taken = 0;
  bool ended = false;

 private:
  // Returns true while there is more to do. The count goes up before the throw, so a throwing step
  // is counted as taken but leaves ended false. Since taken is at least 1 here, a throwOnStep of 0
  // never matches.
  bool Step() {
    ++taken;
    if (taken == plan.throwOnStep) throw std::runtime_error("the catalogue broke");
    ended = taken >= plan.steps;
    return !ended;
  }
};

/// Hosts the waiting routines and writes down what they saw.
class Loader : public Engine::Component {
 public:
  std::uint64_t resumedOnFrame = 0;
  bool resumed = false;
  AsyncOpStatus status = AsyncOpStatus::None;
  std::string result;
  std::string failure;
};

// The handle is passed by value, so the coroutine keeps its own copy for as long as it is
// suspended.
Engine::Routine Wait(Loader* loader, AsyncOpHandle<std::string> handle) {
  try {
    co_await handle;
  } catch (const std::exception& error) {
    loader->failure = error.what();
  }
  // Nothing suspends between here and the end, so a test that sees resumed set after a frame can
  // rely on the other fields too.
  loader->resumed = true;
  loader->resumedOnFrame = loader->GetWorld().Time().FrameCount();
  loader->status = handle.Status();
  loader->result = handle.Result();
  // An exception_ptr cannot be read directly; rethrowing it is the way to its message. This also
  // records a failure that is reported through the handle.
  if (auto exception = handle.Exception()) {
    try {
      std::rethrow_exception(exception);
    } catch (const std::exception& error) {
      loader->failure = error.what();
    }
  }
}

class Handles : public Testing::WorldFixture {
 protected:
  std::shared_ptr<TimedLoad> Load(TimedLoad::Plan plan) { return std::make_shared<TimedLoad>(plan); }
  Loader& MakeLoader() { return World().CreateEntity("Loader").AddComponent<Loader>(); }
};

// The first step costs no frame, so an operation of n steps resumes its waiter after n - 1 frames.
struct StepCase {
  int steps;
  std::uint64_t framesUntilResumed;
};

TEST_F(Handles, AWaiterResumesInTheFrameOfTheStepThatFindsTheEnd) {
  // The first step is taken inside the co_await, then one a frame.
  for (const StepCase c : {StepCase{1, 0}, StepCase{2, 1}, StepCase{5, 4}}) {
    SCOPED_TRACE(c.steps);
    auto load = Load({.steps = c.steps});
    Loader& loader = MakeLoader();
    // Read before the routine starts, because starting it already runs up to the co_await and
    // takes the first step. With one step the routine is finished before RunUntil is reached.
    const std::uint64_t start = World().Time().FrameCount();
    loader.StartRoutine(Wait(&loader, AsyncOpHandle<std::string>(load)));
    RunUntil([&] { return loader.resumed; });
    EXPECT_EQ(loader.resumedOnFrame - start, c.framesUntilResumed);
    EXPECT_EQ(load->taken, c.steps);
    EXPECT_EQ(loader.status, AsyncOpStatus::Succeeded);
    EXPECT_EQ(loader.result, "Town");
    RunFrames(2);
    EXPECT_EQ(load->taken, c.steps);  // nobody steps an ended operation
  }
}

TEST_F(Handles, AwaitingAnEndedHandleCostsNoFrameAndNoStep) {
  auto load = Load({.steps = 2});
  AsyncOpHandle<std::string> handle(load);
  // Steps the operation by hand: true means it is still going, false that this step ended it.
  EXPECT_TRUE(handle.MoveNext());
  EXPECT_FALSE(handle.MoveNext());
  Loader& loader = MakeLoader();
  loader.StartRoutine(Wait(&loader, handle));
  // No frame has run since the routine started, so it must have passed the co_await without
  // suspending. The count of 2 shows that it took no third step either.
  EXPECT_TRUE(loader.resumed);
  EXPECT_EQ(load->taken, 2);
}

TEST_F(Handles, AFailedOperationReachesItsWaiter) {
  Loader& loader = MakeLoader();
  loader.StartRoutine(Wait(&loader, AsyncOpHandle<std::string>(Load({.steps = 3, .outcome = AsyncOpStatus::Failed}))));
  RunUntil([&] { return loader.resumed; });
  // The status becomes visible on the third step, together with the exception; a failed operation
  // leaves the result empty.
  EXPECT_EQ(loader.status, AsyncOpStatus::Failed);
  EXPECT_EQ(loader.failure, "Assets/Arts/Missing.prefab not found");
  EXPECT_EQ(loader.result, "");
}

TEST_F(Handles, AStepThatThrowsRethrowsInTheWaiterAndEndsTheOperation) {
  // The first step is taken in the co_await and the second, a frame later, throws with three still
  // planned.
  auto load = Load({.steps = 5, .throwOnStep = 2});
  AsyncOpHandle<std::string> handle(load);
  int completions = 0;
  handle.Completed([&](const AsyncOpHandle<std::string>&) { ++completions; });
  Loader& loader = MakeLoader();
  loader.StartRoutine(Wait(&loader, handle));
  RunUntil([&] { return loader.resumed; });
  EXPECT_EQ(loader.failure, "the catalogue broke");
  // TimedLoad itself still answers None, as the throw came before ended could be set. The failure
  // seen here is therefore kept on the handle's side.
  EXPECT_EQ(loader.status, AsyncOpStatus::Failed);
  EXPECT_EQ(completions, 1);
  // Ended by the throw, the handle refuses further steps: the count stays at 2 and the completion
  // is not repeated.
  EXPECT_FALSE(handle.MoveNext());
  EXPECT_EQ(load->taken, 2);
}

TEST_F(Handles, CompletionFiresOnceForTypedAndUntypedSubscribers) {
  auto load = Load({.steps = 2});
  AsyncOpHandle<std::string> handle(load);
  std::vector<std::string> heard;
  handle.Completed([&](const AsyncOpHandle<std::string>& ended) { heard.push_back("typed " + ended.Result()); });
  // The untyped view refers to the same handle, so both kinds of subscriber wait for one and the
  // same completion.
  AsyncOpHandle<>& untyped = handle;
  // Writes "early" if the callback runs before the handle counts as done, which would make the
  // comparison below fail.
  untyped.Completed([&](const AsyncOpHandle<>& ended) { heard.push_back(ended.IsDone() ? "untyped" : "early"); });
  // Completed() returns a number that identifies the subscription, and RemoveCompleted() takes it
  // back.
  const int dropped = handle.Completed([&](const AsyncOpHandle<std::string>&) { heard.push_back("dropped"); });
  handle.RemoveCompleted(dropped);

  EXPECT_TRUE(handle.MoveNext());
  EXPECT_TRUE(heard.empty());
  // The first of these four calls takes the step that ends the operation; the other three must
  // neither step it nor notify again. Subscribers are called in the order they subscribed.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(handle.MoveNext());
  EXPECT_EQ(heard, (std::vector<std::string>{"typed Town", "untyped"}));
}

TEST_F(Handles, AnOperationThatEndsOnItsFirstStepCompletesThere) {
  AsyncOpHandle<std::string> handle(Load({.steps = 1}));
  int completions = 0;
  handle.Completed([&](const AsyncOpHandle<std::string>&) { ++completions; });
  // No routine is waiting here: the step itself fires the completion, before MoveNext returns.
  EXPECT_FALSE(handle.MoveNext());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(handle.IsDone());
}

TEST_F(Handles, TwoWaitersStillStepTheOperationOnceAFrame) {
  auto load = Load({.steps = 4});
  AsyncOpHandle<std::string> handle(load);
  Loader& first = MakeLoader();
  Loader& second = MakeLoader();
  first.StartRoutine(Wait(&first, handle));
  second.StartRoutine(Wait(&second, handle));
  RunUntil([&] { return first.resumed && second.resumed; });
  EXPECT_EQ(load->taken, 4);
  // If each waiter stepped the operation, steps 1 and 2 would fall in the starting frame and 3 and
  // 4 in the next, and the second waiter would see the end a frame before the first.
  EXPECT_EQ(first.resumedOnFrame, second.resumedOnFrame);
}

Engine::Routine WaitForNumber(Loader* loader, AsyncOpHandle<int> handle) {
  // There is no try block here, so this suits operations that are expected to succeed.
  co_await handle;
  loader->resumed = true;
  loader->resumedOnFrame = loader->GetWorld().Time().FrameCount();
  loader->result = std::to_string(handle.Result());
  loader->status = handle.Status();
}

TEST_F(Handles, AHandleOverAPromiseEndsWhenThePromiseIsKept) {
  Engine::Promise<int> promise;
  Loader& loader = MakeLoader();
  loader.StartRoutine(WaitForNumber(&loader, MakeAsyncOpHandle(promise)));
  RunFrames(3);
  EXPECT_FALSE(loader.resumed);
  // The promise is kept between two frames. The waiter does not run inside SetValue but in the
  // next frame, hence kept + 1.
  promise.SetValue(42);
  const std::uint64_t kept = World().Time().FrameCount();
  RunFrames(1);
  EXPECT_TRUE(loader.resumed);
  EXPECT_EQ(loader.resumedOnFrame, kept + 1);
  EXPECT_EQ(loader.result, "42");
  EXPECT_EQ(loader.status, AsyncOpStatus::Succeeded);
}

TEST_F(Handles, AWaiterWhoseHostIsDestroyedEndsWithoutTouchingTheHandleAgain) {
  // The test holds on to the operation itself, so its count can still be read after the routine
  // and its handle are gone.
  auto load = Load({.steps = 10});
  Loader& loader = MakeLoader();
  loader.StartRoutine(Wait(&loader, AsyncOpHandle<std::string>(load)));
  RunFrames(2);
  loader.GetEntity().Destroy();
  RunFrames(3);
  // One step in the co_await and one in each of the two frames make 3. The routine was the only
  // one stepping the operation, so it stays at 3 of 10 through the frames after the destruction.
  EXPECT_EQ(load->taken, 3);
}

}  // namespace
