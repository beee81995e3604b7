/*
 * Checks how a runner drives a behaviour tree: aborts, decorators, parallels, subtrees, variables,
 * suspension, restarts and errors. Most tests write a tree as YAML, spawn a runner for it, run a
 * counted number of frames and then compare the runner's trace and the journal of task hooks. A
 * tree ticks once a frame, so the frame counts are part of what is checked. Changes to the hero's
 * distance between frames set off the conditions.
 */
#include <gtest/gtest.h>

#include "tests/engine/behaviour/behaviour_fixture.h"

namespace BehaviourTests {
namespace {

using Engine::BehaviourRunner;
using Strings = std::vector<std::string>;

class Trees : public BehaviourFixture {};

// The wolf chases until the hero is near; then the bite's branch, of higher priority, takes over.
constexpr std::string_view kWolf = R"(
variables:
  biteRange: {float: 2}
root:
  type: Selector
  name: Wolf
  children:
    - type: Sequence
      name: Bite
      abort: LowerPriority
      children:
        - {type: Near, range: {variable: biteRange}}
        - {type: Act, label: bite, ticks: 3}
    - {type: Act, name: Chase, label: chase, ticks: 0}
)";

TEST_F(Trees, TheHeroComingNearInterruptsTheChaseOnce) {
  Write("Assets/AI/Wolf.tree", kWolf);
  BehaviourRunner& wolf = Spawn("Wolf", "Assets/AI/Wolf.tree");
  // Spawn's default distance of 100 is far outside the bite range of 2, so Bite fails and the
  // selector falls to Chase, which runs without end.
  RunFrames(3);
  EXPECT_EQ(wolf.Trace(), "Wolf/Chase");
  EXPECT_EQ(Count("start chase"), 1);
  EXPECT_EQ(Count("end chase"), 0);

  SightOf(wolf).distance = 1;
  // A single frame has to hold the whole change: the condition is evaluated again, the chase ends,
  // and the bite starts and ticks.
  RunFrames(1);
  EXPECT_EQ(wolf.Trace(), "Wolf/Bite/Act");
  EXPECT_EQ(Count("end chase"), 1);
  // The condition was re-evaluated by its update alone: it started once, when it was first entered.
  EXPECT_EQ(Count("start near"), 1);
  // The order matters as well as the counts: the chase must have ended before the bite starts.
  const Strings tail(Journal().end() - 3, Journal().end());
  EXPECT_EQ(tail, (Strings{"end chase", "start bite", "tick bite"}));

  // The first bite has had one of its 3 ticks and finishes in the second of these frames. The
  // second bite fills the remaining three, so a third has not started yet.
  RunFrames(5);
  EXPECT_EQ(Count("end chase"), 1);
  EXPECT_EQ(Count("start bite"), 2);  // the root restarted after the first bite and bit again
}

TEST_F(Trees, ASelfAbortDropsItsBranchWhenItsConditionFails) {
  Write("Assets/AI/Guard.tree", R"(
root:
  type: Selector
  name: Guard
  children:
    - type: Sequence
      name: Watch
      abort: Self
      children:
        - {type: Near, range: 5}
        - {type: Act, label: stare, ticks: 0}
    - {type: Act, label: doze, ticks: 0}
)");
  BehaviourRunner& guard = Spawn("Guard", "Assets/AI/Guard.tree", 3);
  RunFrames(2);
  EXPECT_EQ(guard.Trace(), "Guard/Watch/Act");
  // A distance of 8 is outside the range of 5. The abort ends the staring, which would never end
  // by itself, and the selector moves on to doze in the same frame.
  SightOf(guard).distance = 8;
  RunFrames(1);
  EXPECT_EQ(guard.Trace(), "Guard/Act");
  EXPECT_EQ(Count("end stare"), 1);
  EXPECT_EQ(Count("start doze"), 1);
}

// Whatever stops the tree, the running task must get its end hook exactly once and no tick after
// it.
TEST_F(Trees, TheRunningTaskEndsOnceWhenTheTreeStops) {
  struct Case {
    const char* how;
    void (*stop)(BehaviourRunner&);
  };
  const Case cases[] = {
      {"disabled", [](BehaviourRunner& runner) { runner.DisableTree(); }},
      {"component destroyed", [](BehaviourRunner& runner) { runner.Destroy(); }},
      {"entity destroyed", [](BehaviourRunner& runner) { runner.GetEntity().Destroy(); }},
      {"disabled while its entity is inactive",
       [](BehaviourRunner& runner) {
         // Going inactive only suspends the tree, so the end hook is still owed when the tree is
         // then disabled.
         runner.GetEntity().SetActive(false);
         runner.DisableTree();
       }},
      {"destroyed while its entity is inactive",
       [](BehaviourRunner& runner) {
         // The same debt, paid here by destroying the entity while its tree is suspended.
         runner.GetEntity().SetActive(false);
         runner.GetEntity().Destroy();
       }},
  };
  Write("Assets/AI/Chaser.tree", "root: {type: Act, label: chase, ticks: 0}\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The whole journal is compared below, so lines of the case before must go.
    Journal().clear();
    BehaviourRunner& chaser = Spawn("Chaser", "Assets/AI/Chaser.tree");
    RunFrames(2);
    // Some cases destroy the runner, so the reference must not be used after this call.
    c.stop(chaser);
    // These frames would show a second end or a late tick.
    RunFrames(3);
    EXPECT_EQ(Journal(), (Strings{"start chase", "tick chase", "tick chase", "end chase"}));
  }
}

TEST_F(Trees, ADisabledTreeStartsAgainFromItsRootWhenEnabled) {
  Write("Assets/AI/Chaser.tree", "root: {type: Act, label: chase, ticks: 0}\n");
  BehaviourRunner& chaser = Spawn("Chaser", "Assets/AI/Chaser.tree");
  RunFrames(1);
  EXPECT_TRUE(chaser.IsRunning());
  chaser.DisableTree();
  EXPECT_FALSE(chaser.IsRunning());
  // No lines may come from these two frames, as the journal below goes straight from the end to
  // the new start.
  RunFrames(2);
  chaser.EnableTree();
  RunFrames(1);
  EXPECT_TRUE(chaser.IsRunning());
  EXPECT_EQ(Journal(), (Strings{"start chase", "tick chase", "end chase", "start chase", "tick chase"}));
}

TEST_F(Trees, ASequenceStartsAgainAfterItSucceeds) {
  Write("Assets/AI/Patrol.tree", R"(
root:
  type: Sequence
  name: Patrol
  children:
    - {type: Act, label: east}
    - {type: Act, label: west}
)");
  BehaviourRunner& patrol = Spawn("Patrol", "Assets/AI/Patrol.tree");
  RunFrames(1);
  // Each child succeeds on its first tick, and the sequence goes on to the next at once, so both
  // finish in one frame. The trace of a finished tree gives the root's name and its answer.
  EXPECT_EQ(patrol.Trace(), "Patrol: Success");
  // The root starts again on the next frame, not within the frame in which it succeeded.
  RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"start east", "tick east", "end east", "start west", "tick west", "end west",
                                "start east", "tick east", "end east", "start west", "tick west", "end west"}));
}

TEST_F(Trees, ARepeaterRunsItsChildTheCountedTimesOneATick) {
  Write("Assets/AI/Howl.tree", R"(
root:
  type: Sequence
  children:
    - type: Repeater
      count: 3
      child: {type: Act, label: howl}
    - {type: Act, label: rest, ticks: 0}
)");
  BehaviourRunner& wolf = Spawn("Wolf", "Assets/AI/Howl.tree");
  RunFrames(2);
  // One run of the child a frame makes two howls in two frames, with the third still to come.
  // Nodes without a name appear under their type.
  EXPECT_EQ(wolf.Trace(), "Sequence/Repeater");
  EXPECT_EQ(Count("start howl"), 2);
  // The third howl ends the repeater and the sequence moves on to rest. Rest never finishes, so
  // the tree does not restart and the count stays at 3.
  RunFrames(5);
  EXPECT_EQ(Count("start howl"), 3);
  EXPECT_EQ(Count("start rest"), 1);
  EXPECT_EQ(wolf.Trace(), "Sequence/Act");
}

TEST_F(Trees, ARepeaterWithoutACountRepeatsForEver) {
  // The child answers Failure, so this also shows that a failing child does not stop the
  // repeating.
  Write("Assets/AI/Pace.tree", "root: {type: Repeater, child: {type: Act, label: step, result: Failure}}\n");
  Spawn("Pacer", "Assets/AI/Pace.tree");
  RunFrames(20);
  EXPECT_EQ(Count("start step"), 20);
}

TEST_F(Trees, DecoratorsTurnTheirChildsAnswer) {
  struct Case {
    const char* decorator;
    const char* result;
    const char* trace;
  };
  const Case cases[] = {
      {"Inverter", "Success", "Inverter: Failure"},
      {"Inverter", "Failure", "Inverter: Success"},
      {"Succeeder", "Failure", "Succeeder: Success"},
      {"Succeeder", "Success", "Succeeder: Success"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} over {}", c.decorator, c.result));
    // Each case writes to an address of its own, so none depends on a changed file being loaded
    // again.
    const std::string address = fmt::format("Assets/AI/Decorated{}.tree", n++);
    // Doubled braces come out of fmt as single ones, as the YAML needs them. The child finishes on
    // its first tick, so one frame is enough for the decorator's answer.
    Write(address, fmt::format("root: {{type: {}, child: {{type: Act, result: {}}}}}\n", c.decorator, c.result));
    BehaviourRunner& runner = Spawn("Decorated", address);
    RunFrames(1);
    EXPECT_EQ(runner.Trace(), c.trace);
    // Otherwise this runner would go on ticking during the cases that follow.
    runner.GetEntity().Destroy();
  }
}

TEST_F(Trees, AParallelEndsByItsPolicyAndEndsTheChildrenStillRunning) {
  struct Case {
    const char* policy;
    const char* first;  // the answer of the child that finishes on the second tick; the other runs on
    const char* trace;
  };
  const Case cases[] = {
      {"All", "Failure", "Both: Failure"},
      {"One", "Success", "Both: Success"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    Journal().clear();
    const std::string address = fmt::format("Assets/AI/Parallel{}.tree", n++);
    Write(address, fmt::format(R"(
root:
  type: Parallel
  name: Both
  policy: {}
  children:
    - {{type: Act, label: quick, ticks: 2, result: {}}}
    - {{type: Act, label: slow, ticks: 0}}
)",
                               c.policy, c.first));
    BehaviourRunner& runner = Spawn("Twin", address);
    RunFrames(1);
    // With several children running, the trace lists a path for each, separated by a comma.
    EXPECT_EQ(runner.Trace(), "Both/Act, Both/Act");
    RunFrames(1);
    EXPECT_EQ(runner.Trace(), c.trace);
    // The slow child never finishes by itself, so its end line can only come from the parallel
    // ending it. The quick child's answer on the second tick settles both cases: one failure rules
    // out All, and one success is enough for One.
    EXPECT_EQ(Count("end slow"), 1);
    runner.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Trees, AParallelOfAllSucceedsOnceEveryChildHas) {
  Write("Assets/AI/All.tree", R"(
root:
  type: Parallel
  children:
    - {type: Act, label: a, ticks: 1}
    - {type: Act, label: b, ticks: 3}
)");
  BehaviourRunner& runner = Spawn("Pair", "Assets/AI/All.tree");
  // After two ticks, a has long succeeded and b is still one short of its 3, so only one path is
  // left in the trace.
  RunFrames(2);
  EXPECT_EQ(runner.Trace(), "Parallel/Act");
  EXPECT_EQ(Count("start a"), 1);  // a finished child waits for the others; it is not run again
  RunFrames(1);
  EXPECT_EQ(runner.Trace(), "Parallel: Success");
}

TEST_F(Trees, AnInactiveEntitysTreeIsSuspendedAndGoesOnWhereItWas) {
  Write("Assets/AI/Dig.tree", R"(
root:
  type: Sequence
  children:
    - {type: Act, label: dig, ticks: 5}
    - {type: Pulse}
)");
  BehaviourRunner& mole = Spawn("Mole", "Assets/AI/Dig.tree");
  RunFrames(2);
  mole.GetEntity().SetActive(false);
  // A suspended tree does not count as running, though its task has not ended.
  EXPECT_FALSE(mole.IsRunning());
  RunFrames(10);
  EXPECT_EQ(Count("tick dig"), 2);
  EXPECT_EQ(Count("end dig"), 0);
  mole.GetEntity().SetActive(true);
  // Two ticks came before the pause, and these three complete the five. A single start line shows
  // that the task went on instead of starting over.
  RunFrames(3);
  EXPECT_EQ(Count("start dig"), 1);
  EXPECT_EQ(Count("tick dig"), 5);
  EXPECT_EQ(Count("end dig"), 1);

  // The task's routine is suspended with the entity too.
  RunFrames(2);
  // The sequence has reached Pulse by now, so the beats are counting when the entity is made
  // inactive.
  const int beats = Pulse::beats;
  mole.GetEntity().SetActive(false);
  RunFrames(5);
  EXPECT_EQ(Pulse::beats, beats);
  mole.GetEntity().SetActive(true);
  RunFrames(2);
  // Exactly one beat for each of the two frames: the ten lost ticks or beats of a pause are not
  // made up.
  EXPECT_EQ(Pulse::beats, beats + 2);
}

TEST_F(Trees, ARoutineATaskStartedEndsWithTheTree) {
  Write("Assets/AI/Drum.tree", "root: {type: Pulse}\n");
  BehaviourRunner& drummer = Spawn("Drummer", "Assets/AI/Drum.tree");
  RunFrames(4);
  EXPECT_EQ(Pulse::beats, 4);
  drummer.DisableTree();
  RunFrames(4);
  EXPECT_EQ(Pulse::beats, 4);
  // The beats could also stop with the routine merely suspended; a count of zero shows that it is
  // gone.
  EXPECT_EQ(World().Routines().Count(), 0u);
}

TEST_F(Trees, ARoutineATaskStartedEndsWithTheTask) {
  Write("Assets/AI/Drum.tree", R"(
root:
  type: Selector
  children:
    - type: Sequence
      abort: LowerPriority
      children:
        - {type: Near, range: 2}
        - {type: Act, label: flee, ticks: 0}
    - {type: Pulse}
)");
  // The hero is 100 away, so the selector runs Pulse. Unlike the test above, the tree itself goes
  // on when the routine's task is aborted.
  BehaviourRunner& drummer = Spawn("Drummer", "Assets/AI/Drum.tree");
  RunFrames(3);
  EXPECT_EQ(Pulse::beats, 3);
  SightOf(drummer).distance = 1;
  RunFrames(1);  // the routines run before the trees in a frame: this frame's beat came before the abort
  EXPECT_EQ(Pulse::beats, 4);
  RunFrames(3);
  // The abort ended Pulse and its routine with it, so the count stays at 4 while the tree runs
  // flee.
  EXPECT_EQ(Pulse::beats, 4);
  EXPECT_EQ(drummer.Trace(), "Selector/Sequence/Act");
}

// The fields of Report take their values from the tree's variables, so the journal shows what a
// runner's overrides changed. The target is null by default and is reported as "none".
constexpr std::string_view kReporter = R"(
variables:
  speed: {float: 1.5}
  charges: {int: 2}
  angry: {bool: false}
  target: {entity: ~}
  clock: {float: 0}
root:
  type: Report
  speed: {variable: speed}
  charges: {variable: charges}
  angry: {variable: angry}
  target: {variable: target}
  clock: {variable: clock}
)";

TEST_F(Trees, EachRunnerOverridesTheTreesVariablesForItself) {
  Write("Assets/AI/Report.tree", kReporter);
  Engine::Entity& hero = World().CreateEntity("Hero");
  BehaviourRunner& plain = Spawn("Plain", "Assets/AI/Report.tree");
  // Plain gets one frame before Tuned exists, so its clock ends at two frames and Tuned's at one.
  // A clock shared between them would show a different sum.
  RunFrames(1);
  BehaviourRunner& tuned = Spawn("Tuned", "Assets/AI/Report.tree");
  // Overrides are set before the runner's first frame, in which its tree starts and takes them.
  tuned.floatVariables["speed"] = 4;
  tuned.intVariables["charges"] = 7;
  tuned.boolVariables["angry"] = true;
  tuned.entityVariables["target"] = Engine::Ref<Engine::Entity>(hero);
  RunFrames(1);
  EXPECT_EQ(Journal(),
            (Strings{"speed 1.5 charges 2 angry false target none", "speed 1.5 charges 2 angry false target none",
                     "speed 4 charges 7 angry true target Hero"}));
  // A task's write goes to its own tree's variable.
  EXPECT_FLOAT_EQ(plain.Variables().GetFloat("clock"), 2 * static_cast<float>(kFrame));
  EXPECT_FLOAT_EQ(tuned.Variables().GetFloat("clock"), static_cast<float>(kFrame));
}

// The tree is named without its .tree ending, and the target by the id of a child in the same
// template. Only speed and target are overridden, so charges and angry keep the tree's values.
TEST_F(Trees, ATemplateAuthorsTheRunnerAndItsOverrides) {
  Write("Assets/AI/Report.tree", kReporter);
  Write("Assets/Wolf.prefab", R"(
name: Wolf
components:
  BehaviourRunner:
    tree: Assets/AI/Report
    floatVariables: {speed: 9}
    entityVariables: {target: eye}
children:
  - {name: Eye, id: eye}
)");
  Catalogue().InstantiateNow("Assets/Wolf.prefab");
  RunFrames(1);
  EXPECT_EQ(Journal(), (Strings{"speed 9 charges 2 angry false target Eye"}));
}

TEST_F(Trees, AnOverrideOfAVariableTheTreeLacksIsLoggedAndLeftOut) {
  Write("Assets/AI/Report.tree", kReporter);
  BehaviourRunner& runner = Spawn("Wolf", "Assets/AI/Report.tree");
  runner.floatVariables["sped"] = 4;
  // The tree has a speed, but as a float. The type has to match as well as the name, so this value
  // is left out too.
  runner.intVariables["speed"] = 4;
  ExpectLog(Engine::LogType::Error,
            "BehaviourRunner on Wolf: the tree Assets/AI/Report.tree has no float variable \"sped\"; the value is "
            "left out");
  ExpectLog(Engine::LogType::Error,
            "BehaviourRunner on Wolf: the tree Assets/AI/Report.tree has no int variable \"speed\"; the value is "
            "left out");
  RunFrames(1);
  // The tree still runs, with speed at its own 1.5.
  EXPECT_EQ(Journal(), (Strings{"speed 1.5 charges 2 angry false target none"}));
}

TEST_F(Trees, AFamilySharesASubtreeByAddressWithItsOwnValues) {
  Write("Assets/AI/Common/Hunt.tree", R"(
variables:
  biteRange: {float: 2}
root:
  type: Sequence
  name: Hunt
  children:
    - {type: Near, range: {variable: biteRange}}
    - {type: Act, label: bite, ticks: 0}
)");
  Write("Assets/AI/Fox.tree", R"(
variables:
  biteRange: {float: 1}
root:
  type: Selector
  name: Fox
  children:
    - {type: Subtree, tree: Assets/AI/Common/Hunt}
    - {type: Act, label: sniff, ticks: 0}
)");
  Write("Assets/AI/Bear.tree", R"(
root:
  type: Selector
  name: Bear
  children:
    - {type: Subtree, tree: Assets/AI/Common/Hunt.tree}
    - {type: Act, label: sleep, ticks: 0}
)");
  // Both see the hero at 1.5. The fox's own biteRange of 1 replaces the subtree's, so the hunt
  // fails and it sniffs; the bear has none, so the subtree's 2 holds and it bites.
  BehaviourRunner& fox = Spawn("Fox", "Assets/AI/Fox.tree", 1.5f);
  BehaviourRunner& bear = Spawn("Bear", "Assets/AI/Bear.tree", 1.5f);
  RunFrames(1);
  EXPECT_EQ(fox.Trace(), "Fox/Act");
  // The subtree's root stands in the path under its own name, with no level for the Subtree node.
  // The two trees also spell its address differently, with and without .tree.
  EXPECT_EQ(bear.Trace(), "Bear/Hunt/Act");
  EXPECT_EQ(fox.Variables().GetFloat("biteRange"), 1.0f);
}

TEST_F(Trees, AThrowingTaskIsLoggedWithWhereAndTheTreeStartsAgainFromItsRoot) {
  Write("Assets/AI/Clumsy.tree", R"(
root:
  type: Parallel
  name: Clumsy
  children:
    - {type: Act, label: walk, ticks: 0}
    - {type: Stumble}
)");
  BehaviourRunner& runner = Spawn("Clumsy", "Assets/AI/Clumsy.tree");
  // At the default distance of 100, Stumble runs quietly; below 1 its update throws.
  RunFrames(2);
  SightOf(runner).distance = 0.5f;
  ExpectLog(Engine::LogType::Exception,
            "OnUpdate of Stumble at Assets/AI/Clumsy.tree.yaml:7 in the tree Assets/AI/Clumsy.tree, BehaviourRunner on "
            "Clumsy: tripped over a root");
  RunFrames(1);
  EXPECT_EQ(Count("end walk"), 1);  // the tree was stopped: what it had started ended
  // Out of the throwing range again, the tree can run on after its restart.
  SightOf(runner).distance = 5;
  RunFrames(1);
  EXPECT_EQ(Count("start walk"), 2);
  EXPECT_EQ(runner.Trace(), "Clumsy/Act, Clumsy/Stumble");
}

TEST_F(Trees, ATreeThatDoesNotLoadIsLoggedOnceAndDoesNotRun) {
  // No task is registered under this type name, so the tree cannot be built.
  Write("Assets/AI/Broken.tree", "root: {type: Chace}\n");
  BehaviourRunner& runner = Spawn("Broken", "Assets/AI/Broken.tree");
  ExpectLog(Engine::LogType::Error, "BehaviourRunner on Broken: the behaviour tree cannot run");
  // One expected message over three frames: the failed load must not be reported again each frame.
  RunFrames(3);
  EXPECT_FALSE(runner.IsRunning());
}

TEST_F(Trees, TasksTickWithTheScaledFrameTime) {
  Write("Assets/AI/Report.tree", kReporter);
  BehaviourRunner& runner = Spawn("Wolf", "Assets/AI/Report.tree");
  World().Time().SetTimeScale(0.5f);
  RunFrames(4);
  // Four frames at half speed add up to two frames of time.
  EXPECT_FLOAT_EQ(runner.Variables().GetFloat("clock"), 4 * 0.5f * static_cast<float>(kFrame));
  World().Time().SetTimeScale(0);
  RunFrames(4);
  // Four lines came at half speed and four more at a scale of zero.
  EXPECT_EQ(Journal().size(), 8u);  // a paused game's trees still tick, with no time passing
}

TEST_F(Trees, ARunnerLogsItsPathWhenItChangesWhenAsked) {
  Write("Assets/AI/Wolf.tree", kWolf);
  BehaviourRunner& wolf = Spawn("Wolf", "Assets/AI/Wolf.tree");
  // The logging is separate from the tracing that Spawn turns on, and has to be asked for.
  wolf.logTrace = true;
  RunFrames(3);
  SightOf(wolf).distance = 1;
  RunFrames(1);
  std::vector<std::string> logged;
  for (const auto& line : Logs().Lines()) {
    // The prefix is 25 characters long, so what remains is the path alone.
    if (line.text.starts_with("BehaviourRunner on Wolf: ")) logged.push_back(line.text.substr(25));
  }
  // Three frames on the same path give one line, and the change gives the second.
  EXPECT_EQ(logged, (Strings{"Wolf/Chase", "Wolf/Bite/Act"}));
}

}  // namespace
}  // namespace BehaviourTests

namespace BehaviourTests {
namespace {

// Nothing here calls Assemble, so the world has no behaviour system for a runner to find.
class Unassembled : public Testing::WorldFixture {};

TEST_F(Unassembled, ARunnerInAWorldWithoutTreesSaysSoAndDoesNotTick) {
  // The setup of BehaviourFixture does not run here, so the types are registered by hand.
  RegisterTypes();
  ExpectLog(Engine::LogType::Exception,
            "OnEnable of BehaviourRunner on Wolf: the world has no behaviour system: assemble it with behaviour trees");
  World().CreateEntity("Wolf").AddComponent<Engine::BehaviourRunner>();
  // Further frames must pass without the runner ticking.
  RunFrames(2);
}

}  // namespace
}  // namespace BehaviourTests
