/*
 * Writes behaviour trees and prefabs as YAML text into the fixture's asset folder, loads or checks
 * them, and compares the outcome word for word. A tree that cannot load makes Get throw a
 * ContentError whose Messages carry one line per problem, so the expected lists pin text, order
 * and number together. Most tests go through the fixture's catalogue, the table of bad trees
 * builds a catalogue per case, and the content check works from the folder alone. The last two
 * tests use trees that load, and look at what the runners do with them and at how the loaded tree
 * is shared.
 */
#include <gtest/gtest.h>

#include "engine/content/content_checker.h"
#include "tests/engine/behaviour/behaviour_fixture.h"

namespace BehaviourTests {
namespace {

// The game's own task kinds follow the tests' in the message: every program registers them.
#define kGameTasks                                                                                               \
  "Attack, WaitAttackDuration, TrackTarget, GoHome, RandomMove, RandomMoveNoNav, YaoNuMove, ToFightingStatus, "  \
  "NinjaMove, NinjaGoHome, DoBossActions, PlayerWithinDistance, PlayerWithinAttackArea, PlayerWithinTraceArea, " \
  "BreakAwayRange, FlowerDemonActivated"

class TreeFiles : public BehaviourFixture {
 protected:
  /// The messages of loading the file, or none when it loads.
  std::vector<std::string> Errors(std::string_view address) {
    // Only a ContentError is turned into a list. Any other exception leaves the helper and fails
    // the test, so an empty result means the tree really loaded.
    try {
      Catalogue().Get<Engine::BehaviourTree>(address);
    } catch (const Engine::ContentError& e) {
      return e.Messages();
    }
    return {};
  }
};

TEST_F(TreeFiles, ABadTreeIsReportedWithItsFileAndLine) {
  struct Case {
    // Printed by SCOPED_TRACE when a comparison fails, as all the cases share one assertion.
    const char* what;
    const char* text;
    // The complete list in the order expected. An extra, missing or reordered message fails the
    // case just as a changed word does.
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"an unknown task type",
       "root:\n  type: Chace\n",
       {"Assets/AI/Bad.tree.yaml:2: root.type: expected one of Sequence, Selector, Parallel, Inverter, Repeater, "
        "Succeeder, Subtree or a task type (Near, Act, Stumble, Pulse, Report, Close, " kGameTasks
        "), found \"Chace\""}},
      {"an unknown field of a task",
       "root: {type: Near, rnge: 3}\n",
       {"Assets/AI/Bad.tree.yaml:1: root: expected one of range, found \"rnge\""}},
      {"a field of the wrong kind",
       "root:\n  type: Act\n  ticks: many\n",
       {"Assets/AI/Bad.tree.yaml:3: root.ticks: expected a whole number from -2147483648 to 2147483647, found "
        "\"many\""}},
      {"a key a composite does not take",
       "root:\n  type: Sequence\n  policy: One\n  children: [{type: Act}]\n",
       {"Assets/AI/Bad.tree.yaml:3: root: expected one of type, name, abort, children, found \"policy\""}},
      {"a composite without children",
       "root:\n  type: Selector\n  children: []\n",
       {"Assets/AI/Bad.tree.yaml:3: root.children: expected a list of one or more nodes, found an empty list"}},
      {"a decorator without its child",
       "root:\n  type: Inverter\n",
       {"Assets/AI/Bad.tree.yaml:2: root.child: expected a node, found nothing"}},
      {"a repeater that never runs",
       "root:\n  type: Repeater\n  count: 0\n  child: {type: Act}\n",
       {"Assets/AI/Bad.tree.yaml:3: root.count: expected a whole number from 1 (left out: for ever), found \"0\""}},
      {"an unknown abort",
       "root:\n  type: Selector\n  abort: Lower\n  children: [{type: Act}]\n",
       {"Assets/AI/Bad.tree.yaml:3: root.abort: expected one of None, Self, LowerPriority, Both, found \"Lower\""}},
      {"an unknown parallel policy",
       "root:\n  type: Parallel\n  policy: Most\n  children: [{type: Act}]\n",
       {"Assets/AI/Bad.tree.yaml:3: root.policy: expected one of All, One, found \"Most\""}},
      {"a node that is not a map",
       "root:\n  type: Sequence\n  children:\n    - Act\n",
       {"Assets/AI/Bad.tree.yaml:4: root.children[0]: expected a node (a map with a type), found \"Act\""}},
      {"a node without a type",
       "root:\n  type: Sequence\n  children:\n    - {label: x}\n",
       {"Assets/AI/Bad.tree.yaml:4: root.children[0].type: expected a node type, found nothing"}},
      {"no root", "variables: {}\n", {"Assets/AI/Bad.tree.yaml:1: root: expected a node, found nothing"}},
      {"an unknown key at the top",
       "root: {type: Act}\nroots: {type: Act}\n",
       {"Assets/AI/Bad.tree.yaml:2: tree: expected one of variables, root, found \"roots\""}},
      {"an unknown variable",
       "variables:\n  range: {float: 2}\nroot:\n  type: Near\n  range: {variable: rnge}\n",
       {"Assets/AI/Bad.tree.yaml:5: root.range.variable: expected the name of a variable of this tree (range), "
        "found \"rnge\""}},
      {"a variable of another type",
       "variables:\n  range: {int: 2}\nroot: {type: Near, range: {variable: range}}\n",
       {"Assets/AI/Bad.tree.yaml:3: root.range.variable: expected a float variable, found \"range\", an int variable"}},
      {"a variable of an unknown type",
       "variables:\n  range: {double: 2}\nroot: {type: Act}\n",
       {"Assets/AI/Bad.tree.yaml:2: variables.range: expected a map of one type and its value ({float: 2}, {int: 3}, "
        "{bool: true} or {entity: ~}), found \"double\""}},
      {"an entity variable with a value",
       "variables:\n  prey: {entity: hero}\nroot: {type: Act}\n",
       {"Assets/AI/Bad.tree.yaml:2: variables.prey.entity: expected nothing (the runner or a task sets an entity), "
        "found \"hero\""}},
      {"a missing subtree",
       "root: {type: Subtree, tree: Assets/AI/Missing}\n",
       {"Assets/AI/Bad.tree.yaml:1: root.tree: expected the address of a behaviour tree that loads, found "
        "\"Assets/AI/Missing.tree\" (no such file)"}},
      {"a subtree outside the assets",
       "root: {type: Subtree, tree: ../secrets}\n",
       {"Assets/AI/Bad.tree.yaml:1: root.tree: expected the address of a behaviour tree that loads, found "
        "\"../secrets.tree\" (not an address under Assets/)"}},
      {"a tree that is its own subtree",
       "root:\n  type: Sequence\n  children:\n    - {type: Subtree, tree: Assets/AI/Bad}\n",
       {"Assets/AI/Bad.tree.yaml:4: root.children[0].tree: expected the address of a behaviour tree that loads, "
        "found \"Assets/AI/Bad.tree\" (it is a subtree of itself)"}},
      {"two problems, both reported in the order of their lines",
       "root:\n  type: Sequence\n  children:\n    - {type: Act, ticks: x}\n    - {type: Jump}\n",
       {"Assets/AI/Bad.tree.yaml:4: root.children[0].ticks: expected a whole number from -2147483648 to 2147483647, "
        "found \"x\"",
        "Assets/AI/Bad.tree.yaml:5: root.children[1].type: expected one of Sequence, Selector, Parallel, Inverter, "
        "Repeater, Succeeder, Subtree or a task type (Near, Act, Stumble, Pulse, Report, Close, " kGameTasks
        "), found \"Jump\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A failed file is not read again: each case gets a fresh catalogue.
    Write("Assets/AI/Bad.tree", c.text);
    // This catalogue reads the same folder and world as the fixture's but starts with nothing
    // loaded, which lets all the cases reuse one address and therefore one file name in their
    // messages.
    Engine::AssetCatalogue catalogue(World(), Folder().Path());
    // The loader is added to the catalogue passed in, so every new catalogue needs this call
    // before it is asked for a tree.
    Engine::AddBehaviourTreeLoader(catalogue);
    // Stays empty when the load succeeds. No case expects an empty list, so a bad tree that is
    // accepted fails the comparison below.
    std::vector<std::string> messages;
    try {
      // The address leaves out the ".yaml" that the messages show, because they name the file and
      // not the address.
      catalogue.Get<Engine::BehaviourTree>("Assets/AI/Bad.tree");
    } catch (const Engine::ContentError& e) {
      messages = e.Messages();
    }
    EXPECT_EQ(messages, c.messages);
  }
}

// The fault inside the subtree, the type "Snif", is not repeated in the messages of the outer
// tree. Whoever loads Dog learns only which line refers to a tree that did not load; the cause
// comes from loading or checking Sniff itself.
TEST_F(TreeFiles, ABrokenSubtreeIsNamedByTheTreeThatUsesIt) {
  Write("Assets/AI/Common/Sniff.tree", "root: {type: Snif}\n");
  Write("Assets/AI/Dog.tree",
        "root:\n  type: Selector\n  children:\n    - {type: Subtree, tree: Assets/AI/Common/Sniff}\n");
  EXPECT_EQ(Errors("Assets/AI/Dog.tree"),
            (std::vector<std::string>{"Assets/AI/Dog.tree.yaml:4: root.children[0].tree: expected the address of a "
                                      "behaviour tree that loads, found \"Assets/AI/Common/Sniff.tree\" (it did not "
                                      "load)"}));
}

// A variable name used by both a tree and its subtree must have the same type in both. Here
// "range" is a float in Fox and an int in Hunt, and each file is valid when loaded alone.
TEST_F(TreeFiles, ASubtreeWhoseVariableHasAnotherTypeIsRefused) {
  Write("Assets/AI/Common/Hunt.tree", "variables: {range: {int: 2}}\nroot: {type: Act}\n");
  Write("Assets/AI/Fox.tree", "variables: {range: {float: 2}}\nroot: {type: Subtree, tree: Assets/AI/Common/Hunt}\n");
  EXPECT_EQ(Errors("Assets/AI/Fox.tree"),
            (std::vector<std::string>{"Assets/AI/Fox.tree.yaml:2: root.tree: expected a tree whose variable \"range\" "
                                      "is a float variable as here, found \"Assets/AI/Common/Hunt.tree\", where it is "
                                      "an int variable"}));
}

TEST_F(TreeFiles, TheContentCheckReportsEveryBadTreeAndRunnerUnderAssets) {
  // One float and one bool variable, and no int: the messages about Wolf below depend on exactly
  // this set.
  Write("Assets/AI/Good.tree", "variables: {range: {float: 2}, angry: {bool: false}}\nroot: {type: Act}\n");
  Write("Assets/AI/Bad.tree", "root: {type: Act, speed: 3}\n");
  Write("Assets/Wolf.prefab", R"(
name: Wolf
components:
  BehaviourRunner:
    tree: Assets/AI/Good
    floatVariables: {range: 3, rnge: 4}
    intVariables: {angry: 1}
)");
  Write("Assets/Den.prefab", R"(
name: Den
children:
  - {name: Cub, from: Assets/Wolf.prefab}
  - name: Orphan
    components:
      BehaviourRunner: {}
)");
  // A broken tree is reported twice from different sides: Bad.tree gives the cause, and Mother
  // gives the place that relies on it.
  Write("Assets/Mother.prefab", "name: Mother\ncomponents:\n  BehaviourRunner: {tree: Assets/AI/Bad}\n");
  const Engine::ContentReport report = Engine::ContentChecker::Check(Folder().Path());
  // The order of the list is part of the expectation, and it is not alphabetical by path: Den
  // comes before Bad.tree.
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{
                "Assets/Den.prefab.yaml:7: BehaviourRunner.tree: expected a value (the field is required), found "
                "nothing",
                "Assets/AI/Bad.tree.yaml:1: root: expected one of label, ticks, result, found \"speed\"",
                "Assets/Mother.prefab.yaml:3: BehaviourRunner.tree: expected a behaviour tree that loads, found "
                "\"Assets/AI/Bad.tree\"",
                "Assets/Wolf.prefab.yaml:6: BehaviourRunner.floatVariables: expected a float variable of "
                "Assets/AI/Good.tree (range), found \"rnge\"",
                "Assets/Wolf.prefab.yaml:7: BehaviourRunner.intVariables: expected an int variable of "
                "Assets/AI/Good.tree (it has none), found \"angry\""}));
}

// Close takes its range from the variable, 5, and its margin, 2, from the node. The two runners
// stand at 2.5 and 3.5, either side of 5 - 2 = 3. Both values are below 5, so the range alone
// would not tell them apart, and the differing outcomes need both fields to have been read.
TEST_F(TreeFiles, ATaskKindReadsItsBasesFieldsToo) {
  Write("Assets/AI/Wary.tree", R"(
variables:
  range: {float: 5}
root:
  type: Selector
  name: Wary
  children:
    - {type: Close, range: {variable: range}, margin: 2}
    - {type: Act, label: idle, ticks: 0}
)");
  Engine::BehaviourRunner& near = Spawn("Near", "Assets/AI/Wary.tree", 2.5f);
  Engine::BehaviourRunner& far = Spawn("Far", "Assets/AI/Wary.tree", 3.5f);
  RunFrames(1);
  // The first child succeeds for this runner, so the Selector finishes with Success and does not
  // go on to Act.
  EXPECT_EQ(near.Trace(), "Wary: Success");
  // Close fails here and the Selector moves on to its second child. The trace is a path instead of
  // a result because Act is still running after the frame.
  EXPECT_EQ(far.Trace(), "Wary/Act");
}

TEST_F(TreeFiles, ATreeLoadsOnceAndIsSharedByItsRunners) {
  Write("Assets/AI/Wolf.tree", "root: {type: Act, ticks: 0}\n");
  auto first = Catalogue().Get<Engine::BehaviourTree>("Assets/AI/Wolf.tree");
  // A runner's authored address may leave the suffix out.
  const Engine::AssetRef<Engine::BehaviourTree> authored("Assets/AI/Wolf");
  // The address comes from the reference and not from a literal, so this also checks that a suffix
  // left out in authored data leads to the same entry as the full address.
  auto second = Catalogue().Get<Engine::BehaviourTree>(authored.Address());
  EXPECT_EQ(first, second);
  // File gives the name on disk, with the ".yaml" that neither address mentions.
  EXPECT_EQ(first->File(), "Assets/AI/Wolf.tree.yaml");
}

}  // namespace
}  // namespace BehaviourTests
