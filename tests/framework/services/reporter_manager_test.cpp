// The analytics hook: the reporter it makes from its authored type name, and what it forwards.
#include "framework/services/reporter_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/activator.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/register_types.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::LogType;
using Zorvek::Runtime::Core::Activator;
using Zorvek::Runtime::Managers::IReporter;
using Zorvek::Runtime::Managers::Parameter;
using Zorvek::Runtime::Managers::ReporterManager;

// Has the manager make reporters from authored type names and checks which calls reach them. The
// recording reporter keeps call names and event parameters in two lists, and the other types each
// break one step: creation, a forwarded call or the cast to the interface. A hook gets its name
// first and its reporter during the next frame, so tests run a frame before they look at the
// reporter.
class RecordingReporter : public IReporter {
 public:
  void Setup() override { calls.push_back("Setup"); }
  void SetUserID(const std::string& userID) override { calls.push_back("SetUserID " + userID); }
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
    calls.push_back("LogEvent " + name);
    events.push_back(parameters);
  }
  std::vector<std::string> calls;
  std::vector<std::vector<Parameter>> events;
};

// Registered under a findable name, but the pure virtual prevents an instance, which separates
// "can't create" from "can't find".
class AbstractReporter : public IReporter {
 public:
  virtual void Flush() = 0;
};

class ThrowingReporter final : public RecordingReporter {
 public:
  void SetUserID(const std::string&) override { throw std::runtime_error("back end offline"); }
};

struct NotAReporter {};

class Reporting : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Zorvek::Runtime::Managers::RegisterTypes();
    Activator::Register<RecordingReporter, IReporter>("Tests::RecordingReporter");
    Activator::Register<AbstractReporter, IReporter>("Tests::AbstractReporter");
    Activator::Register<ThrowingReporter, IReporter>("Tests::ThrowingReporter");
    Activator::Register<NotAReporter>("Tests::NotAReporter");
  }
  // The name has to be set before the next frame, when the reporter is made from it. Every call
  // adds a new entity, so one test can hold several hooks.
  ReporterManager& Hook(std::string name) {
    auto& hook = World().CreateEntity("Reporter").AddComponent<ReporterManager>();
    hook.reporterName = std::move(name);
    return hook;
  }
  // Call this only once the reporter exists, since the pointer is dereferenced. A reporter of
  // another type makes the reference cast throw std::bad_cast.
  RecordingReporter& Recorder(ReporterManager& hook) { return dynamic_cast<RecordingReporter&>(*hook.Reporter()); }
};

struct StartCase {
  std::string name;
  LogType type;
  std::string line;
};

TEST_F(Reporting, AHookThatCannotMakeItsReporterSaysSoOnceAndThenWarnsOnEachCall) {
  for (const StartCase& c : std::vector<StartCase>{
           {"", LogType::Warning, "Zorvek.Runtime: Reporter name is invalid."},
           {" \t", LogType::Warning, "Zorvek.Runtime: Reporter name is invalid."},
           {"Tests::Nowhere", LogType::Error, "Zorvek.Runtime: Can't find reporter type 'Tests::Nowhere'."},
           {"Tests::AbstractReporter", LogType::Error,
            "Zorvek.Runtime: Can't create reporter instance 'Tests::AbstractReporter'."},
       }) {
    SCOPED_TRACE(c.name);
    auto& hook = Hook(c.name);
    // Errors have to be announced before the frame that logs them; the warning cases are only
    // looked up afterwards.
    if (c.type == LogType::Error) ExpectLog(c.type, c.line);
    RunFrames(1);
    EXPECT_TRUE(Logs().Contains(c.type, c.line));
    EXPECT_FALSE(hook.Reporter());
    hook.LogEvent("kill", {});
    EXPECT_EQ(Logs().Lines().back().text, "Zorvek.Runtime: Reporter is invalid " + c.name + ".");
    EXPECT_EQ(Logs().Lines().back().type, LogType::Warning);
    Logs().Check();
  }
}

TEST_F(Reporting, TheReporterGetsEveryCallWithItsArgumentsUnchanged) {
  auto& hook = Hook("Tests.RecordingReporter");  // a dotted name finds the type as well
  // No frame has run, so there is no reporter yet. The call is dropped with a warning, not queued:
  // "early" is absent from the recorded calls below.
  hook.SetUserID("early");
  EXPECT_TRUE(Logs().Contains(LogType::Warning, "Zorvek.Runtime: Reporter is invalid Tests.RecordingReporter."));
  RunFrames(1);
  ASSERT_TRUE(hook.Reporter());
  // The recorded list ends up with exactly one Setup, this one, so making the reporter does not
  // call it.
  hook.Setup();
  hook.SetUserID("player-7");
  // The std::string is spelled out because std::any would hold a bare literal as const char*, and
  // the any_cast to std::string below would throw.
  const std::vector<Parameter> parameters{{"enemy", std::string("Wolf")}, {"count", 3}, {"boss", true}};
  hook.LogEvent("kill", parameters);
  RecordingReporter& reporter = Recorder(hook);
  EXPECT_EQ(reporter.calls, (std::vector<std::string>{"Setup", "SetUserID player-7", "LogEvent kill"}));
  ASSERT_EQ(reporter.events.at(0).size(), 3u);
  EXPECT_EQ(reporter.events[0][0].Name, "enemy");
  EXPECT_EQ(std::any_cast<std::string>(reporter.events[0][0].Value), "Wolf");
  EXPECT_EQ(std::any_cast<int>(reporter.events[0][1].Value), 3);
  EXPECT_TRUE(std::any_cast<bool>(reporter.events[0][2].Value));
  // The hook is no manager.
  EXPECT_FALSE(Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Core::ZorvekManager>());
}

TEST_F(Reporting, AReportersFailureReachesTheCallerAndATypeThatIsNoReporterFailsTheStart) {
  auto& throwing = Hook("Tests::ThrowingReporter");
  RunFrames(1);
  // The exception passes through the manager's forwarding uncaught, so a caller has to be ready
  // for whatever its reporter throws.
  EXPECT_THROW(throwing.SetUserID("player-7"), std::runtime_error);

  auto& wrong = Hook("Tests::NotAReporter");
  ExpectLog(LogType::Exception, "bad_cast");
  RunFrames(1);
  EXPECT_FALSE(wrong.Reporter());
}

}  // namespace
