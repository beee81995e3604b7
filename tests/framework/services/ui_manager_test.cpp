// The form stack: opening by address, covering and recovering, closing, clearing, popping, wait forms and
// the texts of failed openings.
#include "framework/services/ui_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "framework/core/zorvek_manager_factory.h"
#include "tests/framework/services/services_fixture.h"

namespace ServicesTests {
namespace {

using Engine::LogType;
using Trace_t = std::vector<std::string>;
using Zorvek::Runtime::Core::AsyncOpHandle;
using Zorvek::Runtime::Core::AsyncOpStatus;
using Zorvek::Runtime::Core::ZorvekManagerFactory;
using Zorvek::Runtime::Managers::Form;
using Zorvek::Runtime::Managers::UIManager;

// An exception_ptr gives up its text only by being thrown again. The pointer must not be null, and
// an exception not derived from std::exception would pass through to the caller.
std::string TextOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

/// Asks a question through a wait form and keeps the answer.
class Asker final : public Engine::Component {
 public:
  // The text is taken by value so that the coroutine owns it; the tests pass literals, whose
  // temporary string is gone once the call returns.
  Engine::Routine Ask(std::string data) {
    AsyncOpHandle<std::any> handle =
        ZorvekManagerFactory::GetManager<UIManager>()->OpenWaitForm("Assets/Forms/Question", data);
    // Suspends until the handle is done, with an answer or without. Nothing below suspends again,
    // so a test that sees answered set after a frame finds status and answer set as well.
    co_await handle;
    answered = true;
    status = handle.Status();
    answer = handle.Result();
  }
  bool answered = false;
  AsyncOpStatus status = AsyncOpStatus::None;
  std::any answer;
};

class FormStack : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // The watcher is added after the managers because its OnEnable looks up the event manager to
    // subscribe.
    MakeManagers().AddComponent<StackWatcher>();
    RunFrames(1);
  }

 public:
  /// Opens a traced form labelled `label` and runs until it is on the stack.
  int Open(const std::string& label) {
    // The id comes back at once but the push is on a later frame, so growth of the count is what
    // tells that the form has arrived.
    const int count = UI().FormCount();
    const int id = UI().OpenForm("Assets/Forms/Traced", label);
    RunUntil([&] { return UI().FormCount() > count; });
    return id;
  }
  /// [A, B, C], ids 0, 1, 2, with a clean trace.
  void OpenThree() {
    // Each form is on the stack before the next is asked for, so A, B and C lie from bottom to
    // top. The cleared trace leaves a case with nothing but its own effects.
    for (const char* label : {"A", "B", "C"}) Open(label);
    Trace().clear();
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const auto& form : UI().Forms()) labels.push_back(form.As<TracedForm>()->Label());
    return labels;
  }
};

TEST_F(FormStack, PushingOverAFormCoversItAndAnnouncesTheNewCount) {
  Open("A");
  Open("B");
  // OnRecover also comes with a form's first push, not just on its return to the top. The new form
  // gets its hooks before the old one is covered, and the event is raised last, when the count is
  // already right.
  EXPECT_EQ(Trace(),
            (Trace_t{"A OnInit", "A OnRecover", "changed 1", "B OnInit", "B OnRecover", "A OnCover", "changed 2"}));
}

struct StackChange {
  std::string what;
  std::function<void(FormStack&)> act;
  Trace_t trace;
  std::vector<std::string> left;
  std::string warning;
};

TEST_F(FormStack, EachChangeOfTheStackTellsTheFormsInOrderAndAnnouncesTheCount) {
  // A form that is closed gets OnCover, and the form below gets OnRecover only if the closed one
  // was on top. Popping to A from [A, B, C] shows it: B goes while C is still on top, so nobody
  // recovers, and then C goes and A recovers. Clearing works from the top down instead, so B and A
  // each recover once before they go. Requests that cannot be met leave the stack as it was and
  // log a warning.
  const std::vector<StackChange> cases = {
      {"closing the top recovers the one below",
       [](FormStack& t) { t.UI().CloseForm(2); },
       {"C OnCover", "B OnRecover", "changed 2"},
       {"A", "B"},
       ""},
      {"closing the bottom tells only it",
       [](FormStack& t) { t.UI().CloseForm(0); },
       {"A OnCover", "changed 2"},
       {"B", "C"},
       ""},
      {"a form closing itself",
       [](FormStack& t) { t.UI().Forms()[1]->Close(); },
       {"B OnCover", "changed 2"},
       {"A", "C"},
       ""},
      {"reopening a covered form",
       [](FormStack& t) { t.UI().ReopenForm(0); },
       {"A OnRecover", "C OnCover", "changed 3"},
       {"B", "C", "A"},
       ""},
      {"popping to the bottom closes the others lowest first",
       [](FormStack& t) { t.UI().PopToForm(0); },
       {"B OnCover", "changed 2", "C OnCover", "A OnRecover", "changed 1"},
       {"A"},
       ""},
      {"clearing closes the top first and each below recovers before it goes",
       [](FormStack& t) { t.UI().ClearForms(); },
       {"C OnCover", "B OnRecover", "changed 2", "B OnCover", "A OnRecover", "changed 1", "A OnCover", "changed 0"},
       {},
       ""},
      {"a form destroyed without closing leaves the stack",
       [](FormStack& t) {
         // The entity goes without the manager being asked, so a frame has to pass before the
         // stack can be compared. C leaves no OnCover line, yet B still recovers.
         t.UI().Forms()[2]->GetEntity().Destroy();
         t.RunFrames(1);
       },
       {"B OnRecover", "changed 2"},
       {"A", "B"},
       ""},
      {"closing an id that is not open",
       [](FormStack& t) { t.UI().CloseForm(7); },
       {},
       {"A", "B", "C"},
       "UIManager: Form 7 not found."},
      {"reopening the top",
       [](FormStack& t) { t.UI().ReopenForm(2); },
       {},
       {"A", "B", "C"},
       "UIManager: Form 2 is already on top."},
      {"reopening an id that is not open",
       [](FormStack& t) { t.UI().ReopenForm(9); },
       {},
       {"A", "B", "C"},
       "UIManager: Form 9 not found."},
      {"popping to the top",
       [](FormStack& t) { t.UI().PopToForm(2); },
       {},
       {"A", "B", "C"},
       "UIManager: Form 2 is already on top."},
      {"popping to an id that is not open",
       [](FormStack& t) { t.UI().PopToForm(5); },
       {},
       {"A", "B", "C"},
       "UIManager: Form 5 not found."},
  };
  for (const StackChange& each : cases) {
    SCOPED_TRACE(each.what);
    // A new world with new managers starts the ids at 0 again, which the ids in the cases rely on.
    ResetWorld();
    SetUp();
    OpenThree();
    each.act(*this);
    EXPECT_EQ(Trace(), each.trace);
    EXPECT_EQ(Labels(), each.left);
    EXPECT_EQ(UI().FormCount(), static_cast<int>(each.left.size()));
    if (!each.warning.empty()) EXPECT_TRUE(Logs().Contains(LogType::Warning, each.warning));
    // Closed forms are gone with the frame.
    RunFrames(1);
    // Counts the forms in the whole world and not just on the stack, so a closed form whose entity
    // lived on would show.
    EXPECT_EQ(World().FindAll<Form>().size(), each.left.size());
  }
}

TEST_F(FormStack, IdsAreHandedOutAtOnceAndTheFormIsPushedOnALaterFrame) {
  const int first = UI().OpenForm("Assets/Forms/Traced", std::string("A"));
  const int second = UI().OpenForm("Assets/Forms/Traced", std::string("B"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(UI().FormCount(), 0);
  RunFrames(1);
  // Made and started, but pushed only on the next step.
  EXPECT_EQ(World().FindAll<TracedForm>().size(), 2u);
  EXPECT_EQ(UI().FormCount(), 0);
  RunFrames(1);
  EXPECT_EQ(UI().FormCount(), 2);
  const auto forms = UI().Forms();
  EXPECT_EQ(forms[1]->FormId(), 1);
  EXPECT_EQ(forms[1]->AssetName(), "Assets/Forms/Traced.prefab");
  EXPECT_EQ(forms[1]->GetEntity().Parent(), &UI().GetEntity());
  EXPECT_EQ(forms[1]->Depth(), 10);
  EXPECT_EQ(forms[1]->GetComponent<Engine::Canvas>()->sortingOrder, 10);
  // Ids are never reused.
  UI().CloseForm(1);
  // One form is left, so an id taken from the count would be 1; the 2 shows that ids run on.
  EXPECT_EQ(UI().OpenForm("Assets/Forms/Traced"), 2);
}

TEST_F(FormStack, AWaitFormHandsItsResultToItsAwaiter) {
  auto& asker = World().CreateEntity("Asker").AddComponent<Asker>();
  asker.StartRoutine(asker.Ask(""));
  RunUntil([&] { return UI().FormCount() == 1; });
  EXPECT_FALSE(asker.answered);
  UI().Forms()[0].As<Zorvek::Runtime::Managers::WaitForm>()->SetResult(true);
  // SetResult closes the form at once, before a frame has run; the awaiter is looked at after the
  // next frame.
  EXPECT_EQ(UI().FormCount(), 0);
  RunFrames(1);
  ASSERT_TRUE(asker.answered);
  EXPECT_EQ(asker.status, AsyncOpStatus::None);
  EXPECT_TRUE(std::any_cast<bool>(asker.answer));
  EXPECT_EQ(Trace(), (Trace_t{"changed 1", "changed 0"}));
}

TEST_F(FormStack, AWaitFormThatAnswersInsideOnInitCompletesItsAwaiter) {
  Open("A");
  Trace().clear();
  auto& asker = World().CreateEntity("Asker").AddComponent<Asker>();
  // This text makes QuestionForm call SetResult from its OnInit, so the form is finished while it
  // is still being opened.
  asker.StartRoutine(asker.Ask("answer now"));
  RunUntil([&] { return asker.answered; });
  EXPECT_EQ(std::any_cast<std::string>(asker.answer), "yes");
  EXPECT_EQ(Labels(), std::vector<std::string>{"A"});
  // It was never on top for long enough to cover A; its close recovers A.
  EXPECT_EQ(Trace(), (Trace_t{"A OnRecover", "changed 1"}));
}

TEST_F(FormStack, AWaitFormThatGoesWithoutAResultCompletesItsAwaiterEmpty) {
  const std::vector<std::pair<std::string, std::function<void(FormStack&)>>> cases = {
      {"cleared", [](FormStack& t) { t.UI().ClearForms(); }},
      {"closed", [](FormStack& t) { t.UI().Forms()[0]->Close(); }},
      {"destroyed", [](FormStack& t) { t.UI().Forms()[0]->GetEntity().Destroy(); }},
  };
  for (const auto& [what, end] : cases) {
    SCOPED_TRACE(what);
    ResetWorld();
    SetUp();
    auto& asker = World().CreateEntity("Asker").AddComponent<Asker>();
    asker.StartRoutine(asker.Ask(""));
    RunUntil([&] { return UI().FormCount() == 1; });
    end(*this);
    RunFrames(2);
    ASSERT_TRUE(asker.answered);
    // An empty any is how the awaiter learns that no answer was given; casting it to a value
    // without this check would throw bad_any_cast.
    EXPECT_FALSE(asker.answer.has_value());
    EXPECT_EQ(UI().FormCount(), 0);
  }
}

TEST_F(FormStack, ASuccessfulOpeningLeavesItsStatusAtNone) {
  struct Opening {
    std::string what;
    std::function<AsyncOpHandle<>(FormStack&)> open;
    /// What the test does once the form is on the stack.
    std::function<void(FormStack&)> then;
  };
  const std::vector<Opening> cases = {
      {"a plain form", [](FormStack& t) { return AsyncOpHandle<>(t.UI().OpenFormAsync("Assets/Forms/Traced", "A")); },
       [](FormStack&) {}},
      {"a wait form that answers",
       [](FormStack& t) { return AsyncOpHandle<>(t.UI().OpenWaitForm("Assets/Forms/Question")); },
       [](FormStack& t) { t.UI().Forms()[0].As<Zorvek::Runtime::Managers::WaitForm>()->SetResult(true); }},
      {"a wait form closed without an answer",
       [](FormStack& t) { return AsyncOpHandle<>(t.UI().OpenWaitForm("Assets/Forms/Question")); },
       [](FormStack& t) { t.UI().Forms()[0]->Close(); }},
  };
  for (const Opening& each : cases) {
    SCOPED_TRACE(each.what);
    ResetWorld();
    SetUp();
    AsyncOpHandle<> handle = each.open(*this);
    // The handle is stepped by hand here, with no routine awaiting it. The limit of ten frames
    // turns an opening that hangs into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 10 && UI().FormCount() == 0; ++frame) {
      handle.MoveNext();
      RunFrames(1);
    }
    ASSERT_EQ(UI().FormCount(), 1);
    each.then(*this);
    // A wait form's handle is not done until its form has answered or closed, so it is stepped on
    // after that.
    for (int frame = 0; frame < 10 && handle.MoveNext(); ++frame) RunFrames(1);
    ASSERT_TRUE(handle.IsDone());
    // A done handle with status None and no exception is a success, so code must ask IsDone, not
    // the status, whether an opening has finished.
    EXPECT_EQ(handle.Status(), AsyncOpStatus::None);
    EXPECT_EQ(handle.Exception(), nullptr);
  }
}

struct FailedOpening {
  std::string what;
  std::function<AsyncOpHandle<>(UIManager&)> open;
  std::string error;
};

TEST_F(FormStack, AnOpeningThatFailsSaysWhyAndLeavesTheStackAlone) {
  const std::vector<FailedOpening> cases = {
      {"an address that names no template", [](UIManager& ui) { return ui.OpenFormAsync("Assets/Forms/Missing"); },
       "Assets/Forms/Missing.prefab did not load"},
      {"a template without a form", [](UIManager& ui) { return ui.OpenFormAsync("Assets/Forms/NoForm"); },
       "Banner not implement Form"},
      {"a plain form opened to wait for", [](UIManager& ui) { return ui.OpenWaitForm("Assets/Forms/Traced"); },
       "Traced not implement WaitForm"},
  };
  // The world is not rebuilt between these cases, so a form or entity left by one would upset the
  // next.
  for (const FailedOpening& each : cases) {
    SCOPED_TRACE(each.what);
    AsyncOpHandle<> handle = each.open(UI());
    for (int frame = 0; frame < 10 && handle.MoveNext(); ++frame) RunFrames(1);
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOpStatus::Failed);
    EXPECT_NE(TextOf(handle.Exception()).find(each.error), std::string::npos) << TextOf(handle.Exception());
    // Gives an instance that was made and then dropped a frame to go before the children are
    // counted.
    RunFrames(1);
    EXPECT_EQ(UI().FormCount(), 0);
    // Nothing of it is left under the stack's root.
    EXPECT_EQ(UI().GetEntity().ChildCount(), 0u);
  }
  // No hook of the traced form ran and no change was announced, even for the template that has a
  // form but not a wait form.
  EXPECT_TRUE(Trace().empty());
}

TEST_F(FormStack, APlainOpeningThatFailsIsLoggedAndItsIdNeverReachesTheStack) {
  ExpectLog(LogType::Error, "UIManager: Form Assets/Forms/Missing.prefab did not open");
  // A plain opening gives back an id and no handle, so the log is where its failure shows. The id
  // 0 was given out, but closing it finds nothing on the stack and logs the warning.
  const int id = UI().OpenForm("Assets/Forms/Missing");
  RunFrames(3);
  UI().CloseForm(id);
  EXPECT_TRUE(Logs().Contains(LogType::Warning, "UIManager: Form 0 not found."));
}

TEST_F(FormStack, AFormHookThatThrowsIsLoggedAndTheStackGoesOn) {
  Open("A");
  // Set once A is on the stack, so that the cover caused by B is the one that throws.
  UI().Forms()[0].As<TracedForm>()->brittle = true;
  Trace().clear();
  ExpectLog(LogType::Exception, "UIManager: OnCover of TracedForm on Managers/Traced: the frame cracked");
  Open("B");
  // The order is the same as without the throw: A's line was written before it threw, and the
  // event still goes out with both forms counted.
  EXPECT_EQ(Trace(), (Trace_t{"B OnInit", "B OnRecover", "A OnCover", "changed 2"}));
}

}  // namespace
}  // namespace ServicesTests
