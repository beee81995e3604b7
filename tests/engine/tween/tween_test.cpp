/*
 * Runs tweens against real entities and UI components by advancing the fixture's world, then
 * compares the values with what the easing, loops and clocks predict. A factory such as MoveLocalX
 * starts a tween, chained setters shape it, and the TweenSystem added in SetUp moves it on as
 * frames run. Ends are compared exactly, because a finished tween writes its target value; points
 * on the way get a tolerance, because they depend on where the frames fall. Other tests cover
 * killing, destroyed targets and routines that await a tween.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;

class Tweening : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    World().AddSystem<Engine::TweenSystem>();
  }
  Engine::Entity& Box() { return World().CreateEntity("Box"); }
};

/// Holds a routine that awaits a tween and notes when it resumed.
class TweenWaiter final : public Engine::Component {
 public:
  bool resumed = false;
  // The tween is taken by value so that the coroutine keeps its own handle while suspended, even
  // when the caller passed a temporary.
  Engine::Routine Await(Tween tween) {
    co_await tween;
    resumed = true;
  }
};

struct ClockCase {
  const char* name;
  float timeScale;
  bool unscaled;
  float expectedX;  // after 0.5 s of a linear move from 0 to 10 over 1 s
};

TEST_F(Tweening, ScaledTweensStandStillWhilePausedAndUnscaledOnesRun) {
  // Expected values are 10 units per second times the time the tween sees: at scale 0.5, half a
  // second counts as 0.25 s and gives 2.5. At scale 0 the scaled tween stays at 0 while the
  // unscaled one still reaches 5.
  const ClockCase cases[] = {
      {"scaled at 1", 1, false, 5},  {"unscaled at 1", 1, true, 5},        {"scaled at 0", 0, false, 0},
      {"unscaled at 0", 0, true, 5}, {"scaled at 0.5", 0.5f, false, 2.5f},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    World().Time().SetTimeScale(c.timeScale);
    auto& box = Box();
    Engine::MoveLocalX(box, 10, 1).SetEase(Ease::Linear).SetUnscaled(c.unscaled);
    RunSeconds(0.5);
    // The 0.2 units allowed are 0.02 s of travel at this speed, which leaves room for the frame
    // boundary.
    EXPECT_NEAR(box.LocalPosition().x, c.expectedX, 0.2f);
    box.Destroy();
    RunFrames(1);
  }
}

TEST_F(Tweening, EndsExactlyOnItsTargetAndCallsItsOnCompleteOnce) {
  auto& box = Box();
  int completions = 0;
  Engine::MoveLocal(box, {3, 4, 0}, 0.25f).OnComplete([&] { ++completions; });
  RunSeconds(0.5);
  // Exact equality holds only if the last step writes the target itself and does not add up
  // increments.
  EXPECT_EQ(box.LocalPosition(), glm::vec3(3, 4, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Engine::Tweens(World()).Count(), 0u);
}

TEST_F(Tweening, AKillWithoutCompletingLeavesTheValueWhereItStood) {
  auto& box = Box();
  bool completed = false;
  Tween tween = Engine::MoveLocalY(box, 10, 1).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  RunSeconds(0.3);
  tween.Kill();
  // After 0.3 s of a linear move over 10 units the value is about 3, hence the bounds 2 and 4. It
  // must be exactly the same a second later.
  const float stood = box.LocalPosition().y;
  RunSeconds(1);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_GT(stood, 2);
  EXPECT_LT(stood, 4);
  EXPECT_EQ(box.LocalPosition().y, stood);
}

TEST_F(Tweening, KillingWithCompletionJumpsToTheEnd) {
  auto& box = Box();
  bool completed = false;
  Tween tween = Engine::MoveLocalY(box, 10, 1).OnComplete([&] { completed = true; });
  RunFrames(2);
  // No frame runs between this call and the checks, so both the jump to the end and OnComplete
  // have to happen inside Kill.
  tween.Kill(true);
  EXPECT_TRUE(completed);
  EXPECT_EQ(box.LocalPosition().y, 10);
}

TEST_F(Tweening, KillAllOnATargetLeavesOtherTargetsRunning) {
  auto& a = Box();
  auto& b = Box();
  Engine::MoveLocalX(a, 10, 1);
  Engine::ScaleTo(a, 2, 1);
  Tween other = Engine::MoveLocalX(b, 10, 1);
  // Two tweens belong to A, the move and the scaling. They are killed before any frame runs, so A
  // keeps position 0 and scale 1 while B moves on.
  EXPECT_EQ(Engine::Tweens(World()).KillAll(a), 2);
  RunFrames(3);
  EXPECT_EQ(a.LocalPosition().x, 0);
  EXPECT_EQ(a.LocalScale(), glm::vec3(1));
  EXPECT_TRUE(other.IsActive());
  EXPECT_GT(b.LocalPosition().x, 0);
}

// Losing the target ends the tween without OnComplete, but a routine waiting for it must still
// resume, or it would stay suspended for good.
TEST_F(Tweening, ATweenOfADestroyedTargetEndsQuietlyAndReleasesItsAwaiter) {
  auto& box = Box();
  auto& host = World().CreateEntity("Host").AddComponent<TweenWaiter>();
  bool completed = false;
  Tween tween = Engine::MoveLocalX(box, 10, 1).OnComplete([&] { completed = true; });
  host.StartRoutine(host.Await(tween));
  RunFrames(3);
  box.Destroy();
  RunFrames(3);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(host.resumed);
  EXPECT_EQ(Engine::Tweens(World()).Count(), 0u);
  // Setters on the ended tween do nothing, and nothing was logged as an error (the fixture checks).
  tween.SetEase(Ease::InCirc).From().Kill(true);
  EXPECT_FALSE(completed);
}

TEST_F(Tweening, ARoutineAwaitsTheEndOfATween) {
  auto& box = Box();
  auto& host = World().CreateEntity("Host").AddComponent<TweenWaiter>();
  host.StartRoutine(host.Await(Engine::MoveLocalX(box, 1, 0.5f)));
  // The tween lasts 0.5 s, so the routine is still waiting at 0.4 s and has resumed by 0.6 s.
  RunSeconds(0.4);
  EXPECT_FALSE(host.resumed);
  RunSeconds(0.2);
  EXPECT_TRUE(host.resumed);
  EXPECT_EQ(box.LocalPosition().x, 1);
}

TEST_F(Tweening, FromValuesShowAtOnceAndRelativeTargetsCountFromTheStart) {
  auto& box = Box();
  box.SetLocalPosition({5, 0, 0});
  // From swaps the direction: the given 0 becomes the start and the current 5 the end. The value
  // jumps to 0 before any frame has run, so the old position does not flash up.
  Engine::MoveLocalX(box, 0, 1).From();
  EXPECT_EQ(box.LocalPosition().x, 0);
  RunSeconds(1.1);
  EXPECT_EQ(box.LocalPosition().x, 5);

  auto& other = Box();
  other.SetLocalPosition({2, 1, 0});
  // A relative target is added to the starting value, so y ends at 1 + 3 = 4.
  Engine::MoveLocalY(other, 3, 0.5f).SetRelative();
  RunSeconds(0.6);
  EXPECT_EQ(other.LocalPosition(), glm::vec3(2, 4, 0));
}

TEST_F(Tweening, ATurnToMinus360GoesRoundOnceAndEndsUpright) {
  auto& wheel = Box();
  // Start and end are the same orientation, so the tween has to run over the angle itself; a
  // shortest path between the two would not turn at all. At 0.25 s the angle is -90, read back as
  // 270, and at 0.75 s it is -270, read back as 90.
  Engine::RotateZ(wheel, -360, 1).SetEase(Ease::Linear);
  RunSeconds(0.25);
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 270, 3);
  RunSeconds(0.5);
  EXPECT_NEAR(wheel.LocalEulerAngles().z, 90, 3);
  RunSeconds(0.5);
  const float z = wheel.LocalEulerAngles().z;
  // Rounding may leave the full turn just above 0 or just below 360, and both count as upright.
  EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;
}

TEST_F(Tweening, LoopsRestartOrComeBackAndEndOnTheLastPass) {
  struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at1_25;  // value after 1.25 s of a linear 0 → 1 over 1 s
    float atEnd;
  };
  // At 1.25 s the second pass is a quarter done: Restart stands at 0.25, Yoyo on its way back at
  // 0.75. An even number of Yoyo passes ends at the start, an odd number at the target.
  const LoopCase cases[] = {
      {"restart twice", 2, LoopType::Restart, 0.25f, 1},
      {"yoyo twice", 2, LoopType::Yoyo, 0.75f, 0},
      {"yoyo three times", 3, LoopType::Yoyo, 0.75f, 1},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Box();
    Engine::MoveLocalX(box, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    RunSeconds(1.25);
    EXPECT_NEAR(box.LocalPosition().x, c.at1_25, 0.03f);
    // The total of 4.25 s outlasts the longest case, which takes three passes of 1 s.
    RunSeconds(3);
    EXPECT_EQ(box.LocalPosition().x, c.atEnd);
    box.Destroy();
  }
  auto& spinner = Box();
  // A count of -1 never runs out: 5 s covers about fifty passes of 0.1 s and the tween is still
  // active.
  Tween endless = Engine::MoveLocalX(spinner, 1, 0.1f).SetLoops(-1, LoopType::Yoyo);
  RunSeconds(5);
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(Tweening, EveryEaseStartsAtZeroEndsAtOneAndPassesHalfwayOnItsSide) {
  struct EaseCase {
    Ease ease;
    float middleAtLeast, middleAtMost;
  };
  // The middle values follow from the curves at 0.5: InQuad gives 0.5² = 0.25, InCubic 0.125, and
  // InCirc 1 - √0.75, about 0.134. Each Out curve is one minus its In curve, and the InOut curves
  // cross at 0.5.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.25f, 0.25f},    {Ease::OutQuad, 0.75f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::InCubic, 0.125f, 0.125f}, {Ease::OutCubic, 0.875f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InCirc, 0.13f, 0.14f},    {Ease::OutCirc, 0.86f, 0.87f},
      {Ease::InOutCirc, 0.5f, 0.5f},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(Engine::EnumName(c.ease));
    EXPECT_FLOAT_EQ(Engine::Evaluate(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(Engine::Evaluate(c.ease, 1), 1);
    EXPECT_GE(Engine::Evaluate(c.ease, 0.5f), c.middleAtLeast - 1e-6f);
    EXPECT_LE(Engine::Evaluate(c.ease, 0.5f), c.middleAtMost + 1e-6f);
  }
  EXPECT_EQ(Engine::kDefaultEase, Ease::OutQuad);
}

TEST_F(Tweening, AnOnCompleteMayStartTheNextTween) {
  auto& box = Box();
  // The callback adds a tween while the system is finishing another one, so starting tweens has to
  // be allowed at that moment. The two runs of 0.2 s fit into the 0.6 s below.
  Engine::MoveLocalX(box, 1, 0.2f).OnComplete([&] { Engine::MoveLocalY(box, 1, 0.2f); });
  RunSeconds(0.6);
  EXPECT_EQ(box.LocalPosition(), glm::vec3(1, 1, 0));
}

TEST_F(Tweening, GraphicAlphaAndDelays) {
  auto& label = Box().AddComponent<Engine::CanvasGroup>();
  // The fade starts only after the delay. Alpha is still 1 at 0.45 s, about 0.5 at 0.75 s, which
  // is halfway through the fade, and 0 at 1.05 s.
  Engine::FadeTo(label, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  RunSeconds(0.45);
  EXPECT_EQ(label.alpha, 1);
  RunSeconds(0.3);
  EXPECT_NEAR(label.alpha, 0.5f, 0.1f);
  RunSeconds(0.3);
  EXPECT_EQ(label.alpha, 0);
}

}  // namespace

namespace {

class UiTweening : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    World().AddSystem<Engine::TweenSystem>();
  }
};

TEST_F(UiTweening, AnchoredPositionsFillsAndScalesReachTheirTargets) {
  auto& parent = World().CreateEntity("Panel");
  parent.AddComponent<Engine::RectTransform>().sizeDelta = {400, 400};
  auto& child = parent.CreateChild("Page");
  auto& page = child.AddComponent<Engine::RectTransform>();
  auto& bar = child.AddComponent<Engine::UiImage>();
  bar.type = Engine::ImageType::Filled;
  bar.SetFillAmount(0);
  // This tween and the next drive the two axes of one anchored position at the same time, so each
  // may write only its own axis or it would undo the other.
  Engine::MoveAnchoredX(page, -1080, 0.12f).SetUnscaled();
  Engine::MoveAnchoredY(page, 30, 0.12f);
  Engine::FillTo(bar, 0.75f, 0.5f);
  // The scale starts from 0 at once and returns to the 1 it had before.
  Engine::ScaleTo(child, 0, 0.3f).From();
  EXPECT_EQ(child.LocalScale(), glm::vec3(0));
  RunSeconds(0.6);
  EXPECT_EQ(page.AnchoredPosition(), glm::vec2(-1080, 30));
  EXPECT_EQ(child.LocalPosition(), glm::vec3(-1080, 30, 0));
  EXPECT_EQ(bar.FillAmount(), 0.75f);
  EXPECT_EQ(child.LocalScale(), glm::vec3(1));
}

}  // namespace
