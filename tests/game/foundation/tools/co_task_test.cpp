// Routine tasks as an attack uses them: started on a host, polled each frame, cancelled when interrupted.
#include "game/foundation/tools/co_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/world_fixture.h"

namespace GameTests {
namespace {

using Tools::CoTask;
using Tools::CoTool;

// Runs coroutine bodies as tasks on a host component and checks when each counts as done: after
// its last wait, on cancellation, or when its host stops or is destroyed. CoTool::RunTask takes
// the host and the routine and returns the task, which the tests query while the fixture advances
// frames. The bodies append their step numbers to a shared vector, so a test sees exactly how far
// one got.
class Host final : public Engine::Component {};

/// A body of `steps` steps, each noted and followed by a frame wait.
Engine::Routine Steps(int steps, std::shared_ptr<std::vector<int>> taken) {
  for (int i = 1; i <= steps; ++i) {
    taken->push_back(i);
    co_await Engine::WaitNextFrame();
  }
}

class RoutineTasks : public Testing::WorldFixture {
 protected:
  Host& MakeHost() { return World().CreateEntity("Attacker").AddComponent<Host>(); }
  // Shared because the coroutine holds its own copy of the pointer, which keeps the vector alive
  // as long as the body exists.
  std::shared_ptr<std::vector<int>> taken = std::make_shared<std::vector<int>>();
};

TEST_F(RoutineTasks, ABodyOfThreeStepsIsDoneOnTheFourthResumption) {
  auto task = CoTool::RunTask(MakeHost(), Steps(3, taken));
  EXPECT_EQ(*taken, std::vector{1});
  EXPECT_FALSE(task->IsDone());
  // Step 1 already ran inside RunTask, so two frames bring steps 2 and 3. The body then still sits
  // in the wait after step 3 and needs one more frame to leave its loop.
  RunFrames(2);
  EXPECT_EQ(*taken, (std::vector{1, 2, 3}));
  EXPECT_FALSE(task->IsDone());
  RunFrames(1);
  EXPECT_TRUE(task->IsDone());
  task->Cancel();  // nothing to stop
  EXPECT_TRUE(task->IsDone());
}

TEST_F(RoutineTasks, AnEmptyBodyIsDoneAtOnce) {
  auto task = CoTool::RunTask(MakeHost(), Steps(0, taken));
  // With zero steps the body never reaches a wait, so it ends inside RunTask before any frame has
  // passed.
  EXPECT_TRUE(task->IsDone());
  EXPECT_TRUE(taken->empty());
}

TEST_F(RoutineTasks, ACancelledTaskTakesNoFurtherStep) {
  auto task = CoTool::RunTask(MakeHost(), Steps(5, taken));
  RunFrames(1);
  task->Cancel();
  EXPECT_TRUE(task->IsDone());
  RunFrames(5);
  EXPECT_EQ(*taken, (std::vector{1, 2}));
}

TEST_F(RoutineTasks, ATaskCancelledBeforeItRunsIsDoneAndRunsOnlyOnce) {
  CoTask task(Steps(2, taken));
  task.Cancel();
  EXPECT_TRUE(task.IsDone());
  CoTask started(Steps(2, taken));
  Host& host = MakeHost();
  started.Run(host);
  EXPECT_THROW(started.Run(host), std::logic_error);
}

TEST_F(RoutineTasks, AHostDestroyedEndsTheRoutineAndTheTask) {
  Host& host = MakeHost();
  auto task = CoTool::RunTask(host, Steps(5, taken));
  host.GetEntity().Destroy();
  RunFrames(3);
  EXPECT_EQ(*taken, std::vector{1});
  EXPECT_TRUE(task->IsDone()) << "an action polling it must not run for ever";
  task->Cancel();
  EXPECT_TRUE(task->IsDone());
}

TEST_F(RoutineTasks, ARoutineStoppedOnItsHostMarksTheTaskDone) {
  Host& host = MakeHost();
  auto task = CoTool::RunTask(host, Steps(5, taken));
  host.StopAllRoutines();
  // Checked before a frame runs: stopping the routine on the host has to mark the task at once.
  EXPECT_TRUE(task->IsDone());
  RunFrames(2);
  EXPECT_EQ(*taken, std::vector{1});
}

}  // namespace
}  // namespace GameTests
