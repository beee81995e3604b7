// State machines created, advanced frame by frame and destroyed through their manager.
#include "framework/services/fsm_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/var_types.h"
#include "framework/services/register_types.h"
#include "tests/support/world_fixture.h"

namespace {

using Zorvek::Runtime::Core::ReferencePool;
using Zorvek::Runtime::Core::VarInt32;
using Zorvek::Runtime::Core::VarString;
using Zorvek::Runtime::Managers::Fsm;
using Zorvek::Runtime::Managers::FsmBase;
using Zorvek::Runtime::Managers::FsmManager;
using Zorvek::Runtime::Managers::FsmState;

/// The owner of the machines: a hero whose states write what happens to them.
struct Hero {
  // Each hero has its own trace, so tests with two owners can tell which machine's states ran.
  std::vector<std::string> trace;
};

/// A state that writes its hooks to the owner's trace and does what the test asks on update.
class Traced : public FsmState<Hero> {
 public:
  explicit Traced(std::string name) : _name(std::move(name)) {}
  void OnInit(Fsm<Hero>& fsm) override { fsm.Owner()->trace.push_back(_name + " init"); }
  void OnEnter(Fsm<Hero>& fsm) override { fsm.Owner()->trace.push_back(_name + " enter"); }
  void OnUpdate(Fsm<Hero>& fsm) override {
    fsm.Owner()->trace.push_back(_name + " update");
    // Called after the entry is written, so a change of state made by the hook shows up after
    // "update". The state passes itself along, so the hook can ask for the change through Go().
    if (onUpdate) onUpdate(*this, fsm);
  }
  void OnLeave(Fsm<Hero>& fsm, bool isShutdown) override {
    fsm.Owner()->trace.push_back(_name + (isShutdown ? " leave shutdown" : " leave"));
  }
  void OnDestroy(Fsm<Hero>& fsm) override { fsm.Owner()->trace.push_back(_name + " destroy"); }

  // Forwards to the base's ChangeState, the way a state asks for its own replacement. It takes a
  // pointer so that a test can also pass no machine at all.
  template <typename TState>
  void Go(Fsm<Hero>* fsm) {
    ChangeState<TState>(fsm);
  }
  // The same request with the type known at run time, which may be null to provoke the refusal.
  void Go(Fsm<Hero>* fsm, const Engine::TypeInfo* type) { ChangeState(fsm, type); }

  std::function<void(Traced&, Fsm<Hero>&)> onUpdate;

 private:
  std::string _name;
};

// A machine holds one state per class, so the tests need separate classes rather than three Traced
// objects with different names.
class Idle final : public Traced {
 public:
  Idle() : Traced("Idle") {}
};
class Walk final : public Traced {
 public:
  Walk() : Traced("Walk") {}
};
class Attack final : public Traced {
 public:
  Attack() : Traced("Attack") {}
};

using States = std::vector<std::shared_ptr<FsmState<Hero>>>;

// Fixture with a manager, an owner and two ready states. Its members are public because the case
// lambdas work on it through a reference.
class Machines : public Testing::WorldFixture {
 public:
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Managers::RegisterTypes();
    auto& catalogue = Engine::TypeCatalogue::Get();
    // The names registered here are the ones that full names, state names and refusal messages
    // show, so the expected strings below depend on them.
    catalogue.Register<Hero>("Game::Hero");
    catalogue.Register<FsmState<Hero>>("Zorvek::Runtime::Managers::FsmState<Game::Hero>");
    catalogue.Register<Traced, FsmState<Hero>>("Game::Traced");
    catalogue.Register<Idle, Traced>("Game::Idle");
    catalogue.Register<Walk, Traced>("Game::Walk");
    catalogue.Register<Attack, Traced>("Game::Attack");
    manager = &World().CreateEntity("Fsm").AddComponent<FsmManager>();
  }
  static const Engine::TypeInfo* TypeOf(const std::type_info& type) { return Engine::TypeCatalogue::Get().Find(type); }
  // The order of the list matters: it is the order of the init and destroy entries. A second call
  // with the same name is refused while the first machine exists.
  std::shared_ptr<Fsm<Hero>> IdleAndWalk(const std::string& name = {}) {
    return manager->CreateFsm<Hero>(name, &hero, States{idle, walk});
  }
  // Turns the outcome into text, so one comparison covers both a wrong message and a missing
  // exception, which reads as "no failure".
  std::string Failure(const std::function<void()>& act) {
    try {
      act();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no failure";
  }

  FsmManager* manager = nullptr;
  // Handed to the machines as a bare pointer, so an owner has to outlive every machine made for
  // it.
  Hero hero;
  // Shared with the machine, so a test can set onUpdate after creation and compare pointers with
  // the current state.
  std::shared_ptr<Idle> idle = std::make_shared<Idle>();
  std::shared_ptr<Walk> walk = std::make_shared<Walk>();
};

TEST_F(Machines, OneMachinePerOwnerTypeAndNameAndItsFullNameSaysWhich) {
  auto unnamed = IdleAndWalk();
  EXPECT_EQ(unnamed->FullName(), "Game::Hero");
  EXPECT_EQ(Failure([&] { IdleAndWalk(); }), "Already exist FSM 'Game::Hero'.");
  auto wolf = manager->CreateFsm<Hero>("Wolf", &hero, States{std::make_shared<Idle>()});
  EXPECT_EQ(wolf->FullName(), "Game::Hero.Wolf");
  EXPECT_EQ(manager->Count(), 2);
  EXPECT_EQ(manager->GetFsm<Hero>("Wolf"), wolf);
  // Looking up without a name finds the unnamed machine, not just any machine of that owner type.
  EXPECT_EQ(manager->GetFsm(TypeOf(typeid(Hero))), unnamed);
  EXPECT_TRUE(manager->HasFsm(TypeOf(typeid(Hero)), "Wolf"));
  // Names are compared with case: "wolf" is not "Wolf".
  EXPECT_FALSE(manager->HasFsm<Hero>("wolf"));
  EXPECT_EQ(manager->GetAllFsmList(), (std::vector<std::shared_ptr<FsmBase>>{unnamed, wolf}));
}

// One case: act has to throw, and the exception's whole text is compared with message.
struct RefusalCase {
  std::string name;
  std::function<void(Machines&)> act;
  std::string message;
};

TEST_F(Machines, MisuseIsRefusedWithItsMessage) {
  for (const RefusalCase& c : std::vector<RefusalCase>{
           {"no owner", [](Machines& m) { m.manager->CreateFsm<Hero>(nullptr, States{m.idle}); },
            "FSM owner is invalid."},
           {"no states", [](Machines& m) { m.manager->CreateFsm<Hero>(&m.hero, States{}); }, "FSM states is invalid."},
           {"a missing state", [](Machines& m) { m.manager->CreateFsm<Hero>(&m.hero, States{m.idle, nullptr}); },
            "FSM states is invalid."},
           {"no owner type", [](Machines& m) { m.manager->HasFsm(nullptr); }, "Owner type is invalid."},
           {"no machine", [](Machines& m) { m.manager->DestroyFsm(std::shared_ptr<FsmBase>()); }, "FSM is invalid."},
           {"no result list", [](Machines& m) { m.manager->GetAllFsmList(nullptr); }, "Results is invalid."},
           {"start twice",
            [](Machines& m) {
              auto fsm = m.IdleAndWalk();
              fsm->Start<Idle>();
              // Asks for another state than the running one, so the refusal concerns the machine
              // and not the state.
              fsm->Start<Walk>();
            },
            "FSM is running, can not start again."},
           {"start without a type", [](Machines& m) { m.IdleAndWalk()->Start(nullptr); }, "State type is invalid."},
           {"start a type that is no state", [](Machines& m) { m.IdleAndWalk()->Start(TypeOf(typeid(Hero))); },
            "State type 'Game::Hero' is invalid."},
           {"change before start", [](Machines& m) { m.IdleAndWalk()->ChangeState<Walk>(); },
            "Current state is invalid."},
           {"change to a missing state",
            [](Machines& m) {
              auto fsm = m.IdleAndWalk();
              fsm->Start<Idle>();
              // Attack is a registered state type that this machine was not given, so the type
              // passes as valid and the lookup in the machine fails.
              fsm->ChangeState<Attack>();
            },
            "FSM 'Game::Hero' can not change state to 'Game::Attack' which is not exist."},
           {"a state changing no machine", [](Machines& m) { m.idle->Go<Walk>(nullptr); }, "FSM is invalid."},
           {"a state changing to no type", [](Machines& m) { m.idle->Go(m.IdleAndWalk().get(), nullptr); },
            "State type is invalid."},
           {"a blank data name", [](Machines& m) { m.IdleAndWalk()->SetData("", VarInt32::From(1)); },
            "Data name is invalid."},
       }) {
    SCOPED_TRACE(c.name);
    // A case may leave its machine behind, and the next IdleAndWalk() would then fail with
    // "Already exist FSM". Calling SetUp() again makes a new manager, so the type registrations in
    // it must bear repeating.
    ResetWorld();
    SetUp();
    EXPECT_EQ(Failure([&] { c.act(*this); }), c.message);
  }
}

TEST_F(Machines, ATwiceGivenStateTypeIsRefusedAfterTheFirstOnesInit) {
  // States are taken in one at a time: Idle and Walk run their init, then the second Idle is
  // refused. The half-built machine must not stay with the manager, hence the count of 0.
  EXPECT_EQ(Failure([&] { manager->CreateFsm<Hero>("Wolf", &hero, States{idle, walk, std::make_shared<Idle>()}); }),
            "FSM 'Game::Hero.Wolf' state 'Game::Idle' is already exist.");
  EXPECT_EQ(hero.trace, (std::vector<std::string>{"Idle init", "Walk init"}));
  EXPECT_EQ(manager->Count(), 0);
}

TEST_F(Machines, StartingAMissingStateLeavesTheMachineStopped) {
  auto fsm = IdleAndWalk();
  EXPECT_FALSE(fsm->IsRunning());
  EXPECT_EQ(fsm->CurrentStateName(), "");
  EXPECT_EQ(Failure([&] { fsm->Start<Attack>(); }),
            "FSM 'Game::Hero' can not start state 'Game::Attack' which is not exist.");
  EXPECT_FALSE(fsm->IsRunning());
  // Works because the failed start left the machine stopped; otherwise this would be refused as
  // already running.
  fsm->Start(TypeOf(typeid(Walk)));
  EXPECT_EQ(fsm->CurrentStateName(), "Game::Walk");
  EXPECT_EQ(fsm->CurrentState(), walk.get());
}

TEST_F(Machines, StatesAreEnteredUpdatedAndLeftFrameByFrame) {
  auto fsm = IdleAndWalk();
  // Leaves Idle in its first update. Walk is entered in the same frame but gets its first update
  // in the next one.
  idle->onUpdate = [](Traced& self, Fsm<Hero>& machine) { self.Go<Walk>(&machine); };
  walk->onUpdate = [](Traced& self, Fsm<Hero>& machine) {
    // The frame's time is added before the hook runs, so Walk's first update already sees more
    // than 0.01 s and changes. The target is Walk itself.
    if (machine.CurrentStateTime() > 0.01f) self.Go(&machine, Engine::TypeCatalogue::Get().Find<Walk>());
  };
  fsm->Start<Idle>();
  EXPECT_EQ(hero.trace, (std::vector<std::string>{"Idle init", "Walk init", "Idle enter"}));
  hero.trace.clear();
  // Frame 1 gives Idle update, Idle leave, Walk enter; frame 2 gives Walk update, Walk leave, Walk
  // enter.
  RunFrames(2);
  // Changing to its own type leaves and enters the state again.
  EXPECT_EQ(hero.trace, (std::vector<std::string>{"Idle update", "Idle leave", "Walk enter", "Walk update",
                                                  "Walk leave", "Walk enter"}));
  hero.trace.clear();
  EXPECT_TRUE(manager->DestroyFsm(fsm));
  // The current state alone is left, with the shutdown flag set; then both states are destroyed in
  // the order they were given.
  EXPECT_EQ(hero.trace, (std::vector<std::string>{"Walk leave shutdown", "Idle destroy", "Walk destroy"}));
  // The test's own pointer keeps the object alive, so it can see that the machine was emptied.
  EXPECT_TRUE(fsm->IsDestroyed());
  EXPECT_EQ(fsm->FsmStateCount(), 0);
  // Destroying a machine that is already gone, or one that was not made, reports false instead of
  // throwing.
  EXPECT_FALSE(manager->DestroyFsm<Hero>());
  EXPECT_FALSE(manager->DestroyFsm<Hero>("Wolf"));
  EXPECT_EQ(manager->Count(), 0);
}

TEST_F(Machines, TheTimeInAStateIsScaledTimeButUpdatesGoOnAtTimeScaleZero) {
  auto fsm = IdleAndWalk();
  fsm->Start<Idle>();
  RunFrames(6);
  // The first frame after the start counts in full, so six frames give six frame times.
  EXPECT_NEAR(fsm->CurrentStateTime(), 6 * kFrame, 1e-5);
  // At scale 0 the state's time stands still at six frames, while the three further frames still
  // bring three updates.
  World().Time().SetTimeScale(0);
  hero.trace.clear();
  RunFrames(3);
  EXPECT_NEAR(fsm->CurrentStateTime(), 6 * kFrame, 1e-5);
  EXPECT_EQ(hero.trace, (std::vector<std::string>(3, "Idle update")));
}

TEST_F(Machines, DataReplacedOrRemovedGoesBackToThePoolUnlessKept) {
  auto fsm = IdleAndWalk();
  EXPECT_FALSE(fsm->HasData("hp"));
  auto first = VarInt32::From(100);
  fsm->SetData("hp", first);
  // The new value is made before the old one is released, so 80 sits in another object and the
  // pointer in first can show what happened to the old one.
  fsm->SetData<VarInt32>("hp", VarInt32::From(80));
  EXPECT_EQ(first->Value(), 0);  // released, so cleared
  // Getting the very same object back proves that the replaced value went to the pool.
  EXPECT_EQ(ReferencePool::Acquire<VarInt32>(), first);
  EXPECT_EQ(fsm->GetData<VarInt32>("hp")->Value(), 80);
  // The entry exists but holds another type; that throws, whereas a missing entry gives null, as
  // checked further down.
  EXPECT_THROW(fsm->GetData<VarString>("hp"), std::bad_cast);

  auto kept = fsm->GetData<VarInt32>("hp");
  // The false keeps the value out of the pool, so it still reads 80 through kept. The second
  // removal finds nothing and returns false.
  EXPECT_TRUE(fsm->RemoveData("hp", false));
  EXPECT_EQ(kept->Value(), 80);
  EXPECT_FALSE(fsm->RemoveData("hp"));
  EXPECT_FALSE(fsm->GetData("hp"));

  fsm->SetData("name", VarString::From(std::string("Wen")));
  auto name = fsm->GetData<VarString>("name");
  // A null value is accepted under a name, and the shutdown below has to cope with it.
  fsm->SetData("none", nullptr);
  manager->DestroyFsm(fsm);
  EXPECT_FALSE(name->Value().has_value());  // shutdown returned it
}

TEST_F(Machines, AMachineMadeAgainFromThePoolDuringThePassWaitsForTheNextFrame) {
  Hero other;
  // Machine "a" is updated before "b", so its hook can act while "b" still awaits its turn in the
  // same pass.
  auto first = manager->CreateFsm<Hero>("a", &hero, States{idle});
  auto second = manager->CreateFsm<Hero>("b", &other, States{walk});
  std::shared_ptr<Fsm<Hero>> remade;
  idle->onUpdate = [&](Traced&, Fsm<Hero>&) {
    // The hook runs again in the second frame, where making "c" once more would be refused as
    // already existing.
    if (remade) return;
    // Destroying "b" returns its object to the pool, and the next creation takes it out again as
    // "c". The pass then meets an object it had planned to update, now alive and running as
    // another machine.
    manager->DestroyFsm<Hero>("b");
    remade = manager->CreateFsm<Hero>("c", &other, States{std::make_shared<Attack>()});
    remade->Start<Attack>();
  };
  first->Start<Idle>();
  second->Start<Walk>();
  RunFrames(1);
  EXPECT_EQ(remade, second);  // the same pooled object, a new machine
  // Only updates are counted, since starting the new machine has already traced its init and
  // enter.
  EXPECT_EQ(std::count(other.trace.begin(), other.trace.end(), "Attack update"), 0);
  RunFrames(1);
  EXPECT_EQ(std::count(other.trace.begin(), other.trace.end(), "Attack update"), 1);
  manager->DestroyFsm(remade);  // before its owner goes
}

TEST_F(Machines, AMachineDestroyedDuringThePassIsSkippedAndTheManagerShutsTheRestDown) {
  Hero other;
  auto first = manager->CreateFsm<Hero>("a", &hero, States{idle});
  auto second = manager->CreateFsm<Hero>("b", &other, States{walk});
  // Ends "b" before its turn: its trace shows the shutdown and no "Walk update".
  idle->onUpdate = [this](Traced&, Fsm<Hero>&) { manager->DestroyFsm<Hero>("b"); };
  first->Start<Idle>();
  second->Start<Walk>();
  hero.trace.clear();
  other.trace.clear();
  RunFrames(1);
  EXPECT_EQ(other.trace, (std::vector<std::string>{"Walk leave shutdown", "Walk destroy"}));
  // The hook is taken off before the manager is destroyed, so the last part of the test sees plain
  // shutdown entries.
  idle->onUpdate = nullptr;
  hero.trace.clear();
  World().FindFirst<FsmManager>()->GetEntity().Destroy();
  RunFrames(1);
  // A destroyed manager updates no more; its machines go at the end of the frame.
  EXPECT_EQ(hero.trace, (std::vector<std::string>{"Idle leave shutdown", "Idle destroy"}));
  EXPECT_TRUE(first->IsDestroyed());
}

}  // namespace
