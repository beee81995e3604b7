// An application run as procedures: the machine the manager builds from its authored names.
#include "framework/services/procedure_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "framework/core/activator.h"
#include "framework/services/fsm_manager.h"
#include "framework/services/register_types.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Core::Activator;
using Zorvek::Runtime::Managers::Fsm;
using Zorvek::Runtime::Managers::FsmManager;
using Zorvek::Runtime::Managers::Procedure;
using Zorvek::Runtime::Managers::ProcedureManager;

// Runs a two-procedure application inside a test world and judges the manager by the order of
// callbacks it produces. The procedures append lines to one static trace, which outlives each
// test, so the fixture clears it during set-up. The fixture also registers the type names, and its
// builder puts the managers on a boot entity. Nothing starts until a frame runs: tests first
// author the names, then run frames, then compare the whole trace.
std::vector<std::string>& ProcedureTrace() {
  static std::vector<std::string> trace;
  return trace;
}

class Launch final : public Procedure {
 public:
  void OnInit(Fsm<ProcedureManager>& procedureOwner) override { ProcedureTrace().push_back("Launch init"); }
  void OnEnter(Fsm<ProcedureManager>& procedureOwner) override { ProcedureTrace().push_back("Launch enter"); }
  // Only declared here, because the body names Menu as a template argument and that class is
  // defined further down.
  void OnUpdate(Fsm<ProcedureManager>& procedureOwner) override;
  void OnLeave(Fsm<ProcedureManager>& procedureOwner, bool isShutdown) override {
    ProcedureTrace().push_back(isShutdown ? "Launch leave shutdown" : "Launch leave");
  }
  void OnDestroy(Fsm<ProcedureManager>& procedureOwner) override { ProcedureTrace().push_back("Launch destroy"); }
};

class Menu final : public Procedure {
 public:
  void OnInit(Fsm<ProcedureManager>& procedureOwner) override { ProcedureTrace().push_back("Menu init"); }
  void OnEnter(Fsm<ProcedureManager>& procedureOwner) override {
    // The owner is the manager component itself, so its entity's name ends the line: "Menu enter,
    // owned by Boot" for an entity called Boot.
    ProcedureTrace().push_back("Menu enter, owned by " + procedureOwner.Owner()->GetEntity().Name());
  }
  void OnLeave(Fsm<ProcedureManager>& procedureOwner, bool isShutdown) override {
    ProcedureTrace().push_back(isShutdown ? "Menu leave shutdown" : "Menu leave");
  }
  void OnDestroy(Fsm<ProcedureManager>& procedureOwner) override { ProcedureTrace().push_back("Menu destroy"); }
};

// The launch moves on to the menu on its first update.
void Launch::OnUpdate(Fsm<ProcedureManager>& procedureOwner) {
  ProcedureTrace().push_back("Launch update");
  ChangeState<Menu>(&procedureOwner);
}

// The pure virtual keeps this type from being instantiated: its name is found in the catalogue,
// but making the instance fails.
class AbstractProcedure : public Procedure {
 public:
  virtual void Load() = 0;
};

// Can be created, but has no Procedure base, so the start fails at the cast instead of at the
// lookup.
struct NotAProcedure {};

class Procedures : public Testing::WorldFixture {
 public:
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Managers::RegisterTypes();
    Activator::Register<Launch, Procedure>("Game::Launch");
    Activator::Register<Menu, Procedure>("Game::Menu");
    Activator::Register<AbstractProcedure, Procedure>("Game::AbstractProcedure");
    Activator::Register<NotAProcedure>("Game::NotAProcedure");
    ProcedureTrace().clear();
  }
  // The names are assigned after the component is added, which is early enough because the manager
  // reads them in the next frame. Without an FsmManager the fixture's pointer stays null and must
  // not be used.
  ProcedureManager& Make(std::vector<std::string> names, std::string entrance, bool withFsmManager = true) {
    Engine::Entity& boot = World().CreateEntity("Boot");
    if (withFsmManager) fsmManager = &boot.AddComponent<FsmManager>();
    auto& procedures = boot.AddComponent<ProcedureManager>();
    procedures.availableProcedureTypeNames = std::move(names);
    procedures.entranceProcedureTypeName = std::move(entrance);
    return procedures;
  }
  // Turns a thrown message into a value that can be compared. A call that returns normally gives
  // "no failure", so a missing exception shows up as a readable mismatch.
  static std::string Failure(const std::function<void()>& act) {
    try {
      act();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no failure";
  }

  FsmManager* fsmManager = nullptr;
};

TEST_F(Procedures, EveryProcedureIsInitialisedInTheFirstFrameAndTheEntranceEnteredAtItsEnd) {
  // The two spellings, with "::" and with ".", both resolve. Menu is listed first though Launch is
  // the entrance, which separates list order from entry order.
  auto& procedures = Make({"Game::Menu", "Game.Launch"}, "Game.Launch");
  EXPECT_EQ(Failure([&] { procedures.CurrentProcedure(); }), "You must initialize procedure first.");
  RunFrames(1);
  EXPECT_EQ(ProcedureTrace(), (std::vector<std::string>{"Menu init", "Launch init", "Launch enter"}));
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Launch>());
  EXPECT_TRUE(procedures.ExistsProcedure<Menu>());
  EXPECT_TRUE(procedures.ExistsProcedure(Engine::TypeCatalogue::Get().FindByName("Game::Menu")));
  // The entrance was entered at the end of the frame and has had no update, so its time has not
  // begun to count.
  EXPECT_FLOAT_EQ(procedures.CurrentProcedureTime(), 0);
  EXPECT_EQ(fsmManager->GetFsm<ProcedureManager>()->FullName(), "Zorvek::Runtime::Managers::ProcedureManager");

  ProcedureTrace().clear();
  RunFrames(1);
  // The update, the leave and the next enter all fall in one frame: a change of state does not
  // wait for the following one.
  EXPECT_EQ(ProcedureTrace(), (std::vector<std::string>{"Launch update", "Launch leave", "Menu enter, owned by Boot"}));
  EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<Menu>());
  EXPECT_EQ(Failure([&] { procedures.StartProcedure<Launch>(); }), "FSM is running, can not start again.");
  RunFrames(3);
  // Menu was entered in the frame before, so just these three frames count. The tolerance absorbs
  // the rounding of summed floats.
  EXPECT_NEAR(procedures.CurrentProcedureTime(), 3 * kFrame, 1e-5);
}

TEST_F(Procedures, TheProcedureListIsAuthoredContent) {
  Testing::TempFolder folder;
  std::filesystem::create_directories(folder / "Assets");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the catalogue opens the folder.
  std::ofstream(folder / "Assets" / "Boot.prefab.yaml") << R"(# The managers of a boot scene run as procedures.
name: Boot
components:
  FsmManager: {}
  ProcedureManager:
    availableProcedureTypeNames: [Game::Launch, Game::Menu]
    entranceProcedureTypeName: Game::Menu
)";
  auto& catalogue = UseAssets(folder.Path());
  Engine::Entity& boot = catalogue.InstantiateNow("Assets/Boot.prefab");
  RunFrames(1);
  EXPECT_EQ(ProcedureTrace(), (std::vector<std::string>{"Launch init", "Menu init", "Menu enter, owned by Boot"}));
  EXPECT_EQ(boot.GetComponent<ProcedureManager>()->CurrentProcedure(),
            boot.GetComponent<ProcedureManager>()->GetProcedure<Menu>());
}

TEST_F(Procedures, DestroyingTheManagerShutsItsMachineDown) {
  auto& procedures = Make({"Game::Launch", "Game::Menu"}, "Game::Menu");
  RunFrames(2);
  ProcedureTrace().clear();
  procedures.Destroy();
  RunFrames(1);
  // Only the current procedure is left, with the shutdown flag set; then both are destroyed in
  // list order, including Launch, which was never entered.
  EXPECT_EQ(ProcedureTrace(), (std::vector<std::string>{"Menu leave shutdown", "Launch destroy", "Menu destroy"}));
  EXPECT_EQ(fsmManager->Count(), 0);
}

struct BrokenCase {
  std::vector<std::string> names;
  std::string entrance;
  LogType type;
  std::string line;
};

// The cases break different steps of the start. An unknown name, an abstract type and an entrance
// outside the list are logged as errors; a duplicate, an invalid name and a type with the wrong
// base surface as exceptions.
TEST_F(Procedures, ABrokenListLeavesNoMachineAndSaysWhy) {
  for (const BrokenCase& c : std::vector<BrokenCase>{
           {{"Game::Launch", "Game::Nowhere"},
            "Game::Launch",
            LogType::Error,
            "Zorvek.Runtime: Can't find procedure type 'Game::Nowhere'."},
           {{"Game::Launch", "Game::AbstractProcedure"},
            "Game::Launch",
            LogType::Error,
            "Zorvek.Runtime: Can't create procedure instance 'Game::AbstractProcedure'."},
           {{"Game::Launch"}, "Game::Menu", LogType::Error, "Zorvek.Runtime: Entrance procedure is invalid."},
           {{"Game::Launch", "Game::Launch"},
            "Game::Launch",
            LogType::Exception,
            "FSM 'Zorvek::Runtime::Managers::ProcedureManager' state 'Game::Launch' is already exist."},
           {{"Game::Launch", ""}, "Game::Launch", LogType::Exception, "Type name is invalid."},
           {{"Game::NotAProcedure"}, "Game::NotAProcedure", LogType::Exception, "bad_cast"},
       }) {
    SCOPED_TRACE(c.line);
    // Each case needs a fresh world, or the machines and managers of the case before would still
    // be there to be counted.
    ResetWorld();
    auto& procedures = Make(c.names, c.entrance);
    ExpectLog(c.type, c.line);
    RunFrames(2);
    EXPECT_EQ(Failure([&] { procedures.GetProcedure<Launch>(); }), "You must initialize procedure first.");
    EXPECT_EQ(Failure([&] { procedures.CurrentProcedureTime(); }), "You must initialize procedure first.");
    EXPECT_EQ(fsmManager->Count(), 0);
    Logs().Check();
  }
}

TEST_F(Procedures, WithoutAStateMachineManagerNothingRuns) {
  auto& procedures = Make({"Game::Launch"}, "Game::Launch", false);
  ExpectLog(LogType::Exception, "ProcedureManager depends on FsmManager");
  RunFrames(2);
  EXPECT_TRUE(ProcedureTrace().empty());
  // The query throws here instead of answering false, so callers cannot use it to find out whether
  // the machine exists.
  EXPECT_EQ(Failure([&] { procedures.ExistsProcedure<Launch>(); }), "You must initialize procedure first.");
}

}  // namespace
