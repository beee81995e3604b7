// How components wake, start, update and go: the order of the hooks and the deferred destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::Component;
using Engine::Entity;
using Engine::LogType;

/// Writes each hook it receives, tagged with its label, into a shared journal.
class Probe : public Component {
 public:
  Probe() = default;
  Probe(std::vector<std::string>* journal, std::string label) : journal(journal), label(std::move(label)) {}

  // May stay null: Note then writes nothing and the probe merely counts its updates, which is how
  // a probe added without arguments works.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  int updates = 0;
  // Off by default, so a test about the other hooks can compare the whole journal without listing
  // the updates of every frame.
  bool noteUpdates = false;

 protected:
  void Note(const char* hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
  void OnWake() override { Note("Wake"); }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override {
    ++updates;
    if (noteUpdates) Note("Update");
  }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }
};

class Lifecycle : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it has to be called here for the world to be
    // prepared.
    WorldFixture::SetUp();
    Engine::TypeCatalogue::Get().Register<Probe>("Tests::Probe");
  }
  std::vector<std::string> journal;
};

// The probes go to the second entity, the first and the second again, so the expected a, b, c can
// come only from the order of adding. Going entity by entity would give b, a, c or a, c, b.
TEST_F(Lifecycle, HooksRunInTheOrderTheComponentsWereAddedWhicheverEntityHoldsThem) {
  auto probe = [&](Entity& entity, const char* label) -> Probe& {
    Probe& added = entity.AddComponent<Probe>(&journal, label);
    added.noteUpdates = true;
    return added;
  };
  Entity& first = World().CreateEntity("First");
  Entity& second = World().CreateEntity("Second");
  probe(second, "a");
  Probe& b = probe(first, "b");
  probe(second, "c");
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Wake", "a.Enable", "b.Wake", "b.Enable", "c.Wake", "c.Enable",
                                               "a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update"}));

  // One goes, two come (one on the first entity): the gap closes and the newcomers run last, in the order
  // they came, this frame and after the world has compacted its list.
  journal.clear();
  // The destroyed probe gets no further update, yet its Disable and Destroy come at the end of the
  // frame, after the updates of the others. The second frame repeats a, c, d, e to show that
  // removing it did not disturb the order.
  b.Destroy();
  probe(second, "d");
  probe(first, "e");
  RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"d.Wake", "d.Enable", "e.Wake", "e.Enable", "d.Start", "e.Start",
                                               "a.Update", "c.Update", "d.Update", "e.Update", "b.Disable", "b.Destroy",
                                               "a.Update", "c.Update", "d.Update", "e.Update"}));
}

TEST_F(Lifecycle, ALoadedSceneWakesWholeBeforeAnyOfItStarts) {
  World().LoadScene("Town", [&](Engine::Scene& scene) {
    Entity& a = scene.CreateEntity("A");
    a.AddComponent<Probe>(&journal, "a");
    Entity& b = a.CreateChild("B");
    b.AddComponent<Probe>(&journal, "b");
    // Nothing wakes while the scene is being built.
    EXPECT_TRUE(journal.empty());
  });
  // Once the load call returns, parent and child are both awake and neither has started. The
  // starts wait for the next frame, so a start hook can rely on the whole scene being awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Wake", "a.Enable", "b.Wake", "b.Enable"}));
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Wake", "a.Enable", "b.Wake", "b.Enable", "a.Start", "b.Start"}));
}

TEST_F(Lifecycle, ACloneWakesInsideTheCloneCallAndStartsNextFrame) {
  Entity& original = World().CreateEntity("Wolf");
  original.AddComponent<Probe>(&journal, "wolf");
  original.CreateChild("Shadow").AddComponent<Probe>(&journal, "shadow");
  RunFrames(1);
  journal.clear();

  Entity& copy = original.Clone();
  // The copied probes carry over the journal pointer and the label, so they write into the same
  // journal under the same names as the originals. The journal was cleared before, so these
  // entries are the copies' own.
  EXPECT_EQ(journal, (std::vector<std::string>{"wolf.Wake", "wolf.Enable", "shadow.Wake", "shadow.Enable"}));
  EXPECT_NE(&copy, &original);
  ASSERT_NE(copy.Find("Shadow"), nullptr);
  EXPECT_NE(copy.Find("Shadow")->GetComponent<Probe>(), original.Find("Shadow")->GetComponent<Probe>());
  RunFrames(1);
  EXPECT_EQ(journal.back(), "shadow.Start");
}

TEST_F(Lifecycle, AnInactiveEntityWakesWhenFirstActivated) {
  Entity& e = World().CreateEntity("Chest");
  // Must come before the probe is added: on an active entity AddComponent runs Wake and Enable at
  // once.
  e.SetActive(false);
  auto& probe = e.AddComponent<Probe>(&journal, "chest");
  RunFrames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(probe.updates, 0);

  e.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"chest.Wake", "chest.Enable"}));
  RunFrames(1);
  EXPECT_EQ(journal.back(), "chest.Start");
  EXPECT_EQ(probe.updates, 1);

  e.SetActive(false);
  e.SetActive(true);
  // Switching off and on again repeats Enable but neither Wake nor Start, as these run once in a
  // component's life.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"chest.Wake", "chest.Enable", "chest.Start", "chest.Disable", "chest.Enable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
  Entity& parent = World().CreateEntity("Camp");
  Entity& child = parent.CreateChild("Tent");
  auto& probe = child.AddComponent<Probe>(&journal, "tent");
  RunFrames(1);
  parent.SetActive(false);
  // The child keeps its own flag. Whether it is active in the hierarchy depends on its parents as
  // well, and it is this combined state that disables the probe.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(journal.back(), "tent.Disable");
  const int updates = probe.updates;
  RunFrames(2);
  EXPECT_EQ(probe.updates, updates);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndLeavesQueriesAtOnce) {
  Entity& camp = World().CreateEntity("Camp");
  Entity& bandit = camp.CreateChild("Bandit");
  bandit.AddComponent<Probe>(&journal, "bandit");
  RunFrames(1);
  journal.clear();

  // A Ref can be asked after the entity is gone, whereas the plain reference must not be used
  // after the next frame.
  Engine::Ref<Entity> ref(bandit);
  bandit.Destroy();
  bandit.Destroy();  // twice is safe
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(ref);  // still in memory until the frame ends
  EXPECT_TRUE(bandit.IsDestroyed());
  // All queries leave out what is marked for destruction, although the object still exists and its
  // hooks have not run yet.
  EXPECT_EQ(camp.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(World().FindFirst<Probe>(), nullptr);
  EXPECT_EQ(camp.Find("Bandit"), nullptr);
  EXPECT_TRUE(camp.Children().empty());

  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"bandit.Disable", "bandit.Destroy"}));
  EXPECT_FALSE(ref);
  // Using the dead reference throws instead of reaching into freed memory.
  EXPECT_THROW(ref->Name(), Engine::DeadReference);
  EXPECT_EQ(camp.ChildCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsEntity) {
  Entity& e = World().CreateEntity("Hero");
  auto& probe = e.AddComponent<Probe>(&journal, "hero");
  Engine::Ref<Probe> ref(probe);
  RunFrames(1);
  probe.Destroy();
  EXPECT_EQ(e.GetComponent<Probe>(), nullptr);
  RunFrames(1);
  EXPECT_FALSE(ref);
  // A Ref made from the entity now still tests true, so destroying the component did not take its
  // entity along.
  EXPECT_TRUE(Engine::Ref<Entity>(e));
  EXPECT_EQ(journal.back(), "hero.Destroy");
}

TEST_F(Lifecycle, AnEntityMadeAndDestroyedInOneFrameNeverStarts) {
  Entity& e = World().CreateEntity("Spark");
  e.AddComponent<Probe>(&journal, "spark");
  e.Destroy();
  RunFrames(2);
  // Wake and Enable already ran inside AddComponent, so Disable and Destroy follow to match them,
  // although no frame came between in which the probe could start.
  EXPECT_EQ(journal, (std::vector<std::string>{"spark.Wake", "spark.Enable", "spark.Disable", "spark.Destroy"}));
}

class Thrower : public Component {
 protected:
  void OnUpdate() override { throw std::runtime_error("the bowstring snapped"); }
};

TEST_F(Lifecycle, AThrowingHookIsLoggedWithItsPathAndTheOthersStillUpdate) {
  Entity& camp = World().CreateEntity("Camp");
  camp.CreateChild("Archer").AddComponent<Thrower>();
  // Added after the throwing component and therefore updated after it, so its count shows that the
  // exception did not end the pass.
  auto& probe = camp.CreateChild("Spearman").AddComponent<Probe>();
  ExpectLog(LogType::Exception, "Camp/Archer: the bowstring snapped");
  RunFrames(1);
  EXPECT_TRUE(Logs().Contains(LogType::Exception, "OnUpdate of"));
  EXPECT_EQ(probe.updates, 1);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesButNotItsEntity) {
  Entity& e = World().CreateEntity("Totem");
  auto& probe = e.AddComponent<Probe>(&journal, "totem");
  RunFrames(1);
  probe.SetEnabled(false);
  EXPECT_EQ(journal.back(), "totem.Disable");
  RunFrames(3);
  // Still the one update from before it was disabled. The three frames in between add nothing, and
  // they are not made up for after enabling.
  EXPECT_EQ(probe.updates, 1);
  probe.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(probe.updates, 2);
}

/// Does something to the components after it in its first update.
class Meddler : public Component {
 public:
  std::function<void()> act;

 protected:
  void OnUpdate() override {
    // The exchange empties act before the call is made, so the action runs once and later updates
    // find nothing to do.
    if (act) std::exchange(act, nullptr)();
  }
};

// The acting component is added before the probe and so updates first. Its change must count
// within the same frame, not from the next one on.
TEST_F(Lifecycle, AChangeMadeByAnEarlierUpdateHoldsForTheLaterOnesOfTheSameFrame) {
  struct Case {
    const char* name;
    bool disabledBefore;
    std::function<void(Probe&)> act;
    // Updates of the probe expected in the frame of the change, 0 or 1. Turning it off and on
    // again still gives 1, neither 0 nor 2.
    int updatesThatFrame;
  };
  const Case cases[] = {
      {"disabled", false, [](Probe& p) { p.SetEnabled(false); }, 0},
      {"enabled again", true, [](Probe& p) { p.SetEnabled(true); }, 1},
      {"destroyed", false, [](Probe& p) { p.Destroy(); }, 0},
      {"its entity destroyed", false, [](Probe& p) { p.GetEntity().Destroy(); }, 0},
      {"its parent destroyed", false, [](Probe& p) { p.GetEntity().Parent()->Destroy(); }, 0},
      {"its entity deactivated", false, [](Probe& p) { p.GetEntity().SetActive(false); }, 0},
      {"disabled and enabled", false,
       [](Probe& p) {
         p.SetEnabled(false);
         p.SetEnabled(true);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    // Comes after ResetWorld, because tearing down the previous world writes that probe's last
    // hooks into the journal.
    journal.clear();
    auto& meddler = World().CreateEntity("Shaman").AddComponent<Meddler>();
    auto& probe = World().CreateEntity("Camp").CreateChild("Guard").AddComponent<Probe>(&journal, "guard");
    probe.noteUpdates = true;
    // No action is set yet, so this frame starts both components and gives the probe one plain
    // update, the 1 in the sum below.
    RunFrames(1);
    if (c.disabledBefore) probe.SetEnabled(false);
    // Captures the loop's case and the probe by reference, which holds because the action runs in
    // the frame right after, within the same round.
    meddler.act = [&] { c.act(probe); };
    RunFrames(1);  // the destroyed ones are gone after it: count by the journal
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "guard.Update"), 1 + c.updatesThatFrame);
  }
}

/// Counts the frame hooks of its own class; the update comes from its base.
class LateProbe : public Probe {
 public:
  int physicsSteps = 0;
  int lateUpdates = 0;

 protected:
  void OnPhysicsStep() override { ++physicsSteps; }
  void OnLateUpdate() override { ++lateUpdates; }
};

/// Overrides no frame hook.
class Idle : public Component {};

TEST_F(Lifecycle, EachFrameHookRunsForTheClassesThatHaveItWhateverTheOthersLeaveOut) {
  std::vector<Entity*> stones;
  // These components without hooks are added ahead of the ones under test, so the lists for the
  // hooks must skip them. Destroying them later shifts everything behind them.
  for (int i = 0; i < 8; ++i) stones.push_back(&World().CreateEntity("Stone"));
  for (Entity* stone : stones) stone->AddComponent<Idle>();
  auto& late = World().CreateEntity("Lantern").AddComponent<LateProbe>();
  auto& plain = World().CreateEntity("Totem").AddComponent<Probe>();
  World().CreateEntity("Pebble").AddComponent<Idle>();
  RunSeconds(1.0);
  EXPECT_EQ(late.updates, 60);
  EXPECT_EQ(late.lateUpdates, 60);
  EXPECT_NEAR(late.physicsSteps, 50, 1);
  EXPECT_EQ(plain.updates, 60);

  // Off and on again, and moved down the world's list as the stones before them go.
  late.SetEnabled(false);
  RunFrames(2);
  late.SetEnabled(true);
  for (Entity* stone : stones) stone->Destroy();
  RunFrames(3);
  // The disabled component misses the 2 frames and gets the 3 after them, 60 + 3 = 63. The other
  // one runs throughout, 60 + 2 + 3 = 65.
  EXPECT_EQ(late.updates, 63);
  EXPECT_EQ(late.lateUpdates, 63);
  EXPECT_EQ(plain.updates, 65);
}

TEST_F(Lifecycle, AMarkedEntitySurvivesASingleLoad) {
  Entity& entry = World().CreateEntity("GameEntry");
  entry.AddComponent<Probe>(&journal, "entry");
  Entity& child = entry.CreateChild("Managers");
  child.KeepAcrossLoads();  // marks the whole tree through its root
  Entity& doomed = World().CreateEntity("Boot");
  doomed.AddComponent<Probe>(&journal, "boot");
  // Held as Refs because one of the two entities is destroyed by the load, and its plain reference
  // could not be asked afterwards.
  Engine::Ref<Entity> kept(entry);
  Engine::Ref<Entity> gone(doomed);

  World().LoadScene("Town", [](Engine::Scene& scene) { scene.CreateEntity("Square"); });
  RunFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  // The marked entity has moved into a persistent scene, so it survives although the scene it was
  // made in is replaced.
  EXPECT_TRUE(entry.GetScene().IsPersistent());
  EXPECT_EQ(&World().ActiveScene(), World().FindScene("Town"));
  EXPECT_NE(World().FindFirst<Probe>(), nullptr);
}

TEST_F(Lifecycle, AnAdditiveLoadKeepsBothScenesAndMakesTheNewOneActive) {
  Engine::Scene& first = World().LoadScene(
      "Boot", [&](Engine::Scene& s) { s.CreateEntity("Start").AddComponent<Probe>(&journal, "start"); });
  Engine::Scene& town = World().LoadScene(
      "Town", [&](Engine::Scene& s) { s.CreateEntity("Square").AddComponent<Probe>(&journal, "square"); },
      Engine::LoadMode::Additive);
  EXPECT_EQ(&World().ActiveScene(), &town);
  EXPECT_EQ(World().FindScene("Boot"), &first);
  // The scene can't be found any more right after this call, but its objects get Disable and
  // Destroy at the end of the next frame. That is why square.Start comes before start.Disable, and
  // why the first scene's probe never starts.
  World().UnloadScene(first);
  EXPECT_EQ(World().FindScene("Boot"), nullptr);
  RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"start.Wake", "start.Enable", "square.Wake", "square.Enable",
                                               "square.Start", "start.Disable", "start.Destroy"}));
}

/// Leaves a copy of itself behind in its scene whenever it is destroyed.
class Hydra : public Component {
 public:
  // Points to the test's counter and is handed on to each copy, so one number counts the
  // destructions of the whole chain.
  int* heads = nullptr;

 protected:
  void OnDestroy() override {
    ++*heads;
    GetEntity().GetScene().CreateEntity("Head").AddComponent<Hydra>().heads = heads;
  }
};

TEST_F(Lifecycle, HooksThatKeepMakingObjectsCannotKeepAnUnloadedSceneAlive) {
  int heads = 0;
  Engine::Scene& lair =
      World().LoadScene("Lair", [&](Engine::Scene& s) { s.CreateEntity("Head").AddComponent<Hydra>().heads = &heads; });
  World().LoadScene("Town", [](Engine::Scene&) {});
  RunFrames(1);
  EXPECT_EQ(World().FindScene("Lair"), nullptr);
  // More than one means that at least one copy made during the unloading was itself destroyed. The
  // upper bound shows that the chain is cut off after a limited number of rounds, and the query
  // below that no copy is left over.
  EXPECT_GT(heads, 1);
  EXPECT_LT(heads, 20);
  EXPECT_EQ(World().FindAll<Hydra>().size(), 0u);
  (void)lair;
}

TEST_F(Lifecycle, TearingDownTheWorldRunsTheLastHooks) {
  Entity& e = World().CreateEntity("Hero");
  e.AddComponent<Probe>(&journal, "hero");
  // No frame has run, so the probe has not started, yet replacing the world still gives it Disable
  // and Destroy.
  ResetWorld();
  EXPECT_EQ(journal, (std::vector<std::string>{"hero.Wake", "hero.Enable", "hero.Disable", "hero.Destroy"}));
}

}  // namespace
