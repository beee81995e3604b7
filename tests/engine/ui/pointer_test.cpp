/*
 * Plays scripted touches against buttons and checks which one takes the tap. A script line holds a
 * start time, an action, reference points and, for a hold or a drag, a duration; Play() hands the
 * script over and RunSeconds() must then run long enough to reach its last action. Raycast() asks
 * directly what lies under a window point, without any touch. The last test leaves the pointer
 * aside and covers the listener lists that onClick is also used through.
 */
#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/ui/graphic.h"
#include "tests/support/ui_fixture.h"

namespace {

using Engine::Color;

// Reference points from the top-left corner, as scripts write them, to positions from the canvas's centre.
glm::vec2 FromTopLeft(float x, float y) { return {x - 540, 960 - y}; }

class Pointing : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
  }
  /// Counts the taps a button takes.
  static void Count(Engine::Button& button, int& taps) {
    // The listener keeps a reference to the counter, so the counter has to outlive every click the
    // button can still receive.
    button.onClick.AddListener([&taps] { ++taps; });
  }
};

// Has no SetUp of its own: the window size is the test's parameter, so the test body calls UseUi
// with it.
class PointingAtSizes : public Testing::UiFixture, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(PointingAtSizes, TapsLandOnTheSameReferencePointsAtAnySize) {
  UseUi(GetParam().x, GetParam().y);
  auto& canvas = AddCanvas();
  // A button covering reference x 100..300, y 100..300 from the top-left corner.
  auto& button = AddButton(canvas.GetEntity(), "Button", FromTopLeft(200, 200), {200, 200});
  int taps = 0;
  button.onClick.AddListener([&] { ++taps; });
  RunFrames(1);
  struct Probe {
    glm::vec2 at;
    bool hits;
  };
  // The first element names its type so that the list's element type can be deduced; the others
  // can then be plain braces. The misses at 310 and 90 lie 10 units outside the button's edges at
  // 300 and 100.
  for (const Probe& p : {Probe{{110, 110}, true},
                         {{290, 290}, true},
                         {{200, 200}, true},
                         {{310, 200}, false},
                         {{200, 90}, false},
                         {{540, 960}, false}}) {
    SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.y);
    EXPECT_EQ(Ui().Raycast(WindowPoint(p.at)) != nullptr, p.hits);
  }
  // The script is in reference points, so the same text serves both window sizes. The first and
  // last taps land on the button, the one at x 320 misses it, which makes 2.
  Play("0 tap 200 200\n0.2 tap 320 200\n0.4 tap 150 280");
  RunSeconds(0.7);
  EXPECT_EQ(taps, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, PointingAtSizes, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1440, 2560)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(Pointing, ATapOnACellStaysWithTheCellAndATapBesideItReachesTheDialog) {
  auto& canvas = AddCanvas();
  auto& dialog = AddButton(canvas.GetEntity(), "Dialog", FromTopLeft(540, 960), {800, 800});
  auto& cell = AddButton(dialog.GetEntity(), "Cell", {0, 0}, {200, 100}, Color::Hex(0x3a9a7a));
  // A label on the cell is what the finger hits; the tap bubbles to the cell, not past it.
  auto& label = AddElement(cell.GetEntity(), "Label", {0, 0}, {180, 80}).GetEntity().AddComponent<Engine::Text>();
  label.text = "甲";
  int dialogTaps = 0, cellTaps = 0;
  Count(dialog, dialogTaps);
  Count(cell, cellTaps);
  // The cell spans x 440 to 640 and y 910 to 1010, so the first tap falls on its label. The
  // second, at y 700, is still inside the dialog, which starts at y 560, but above the cell. Had
  // the first tap bubbled on past the cell, the dialog would count 2.
  Play("0 tap 540 960\n0.2 tap 540 700");
  RunSeconds(0.5);
  EXPECT_EQ(cellTaps, 1);
  EXPECT_EQ(dialogTaps, 1);
}

TEST_F(Pointing, WhatCannotBeHitLetsTheTapThroughToWhatLiesBeneath) {
  struct Case {
    const char* name;
    std::function<void(Engine::Button& top)> spoil;
    bool topTakesIt;
  };
  // Each case changes the upper button in one way. Both buttons cover the tapped centre, so
  // exactly one of them should count the tap; the first case shows that the upper one wins when
  // nothing is changed.
  const Case cases[] = {
      {"a plain button on top", [](Engine::Button&) {}, true},
      {"scaled to zero", [](Engine::Button& b) { b.GetEntity().SetLocalScale({0, 0, 1}); }, false},
      {"under a group that blocks no raycasts",
       [](Engine::Button& b) { b.GetEntity().AddComponent<Engine::CanvasGroup>().blocksRaycasts = false; }, false},
      {"not a raycast target", [](Engine::Button& b) { b.GetComponent<Engine::UiImage>()->raycastTarget = false; },
       false},
      {"inactive", [](Engine::Button& b) { b.GetEntity().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& canvas = AddCanvas();
    auto& below = AddButton(canvas.GetEntity(), "Below", {0, 0}, {400, 400});
    auto& top = AddButton(canvas.GetEntity(), "Top", {0, 0}, {200, 200});
    int belowTaps = 0, topTaps = 0;
    Count(below, belowTaps);
    Count(top, topTaps);
    c.spoil(top);
    Play("0 tap 540 960");
    RunSeconds(0.2);
    EXPECT_EQ(topTaps, c.topTakesIt ? 1 : 0);
    EXPECT_EQ(belowTaps, c.topTakesIt ? 0 : 1);
    // The canvas has to go before the next case: its buttons lie under the same point, and their
    // listeners refer to counters that end with this pass of the loop.
    canvas.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Pointing, AButtonThatIsNotInteractableTakesTheTapAndDoesNothing) {
  auto& canvas = AddCanvas();
  auto& below = AddButton(canvas.GetEntity(), "Below", {0, 0}, {400, 400});
  auto& top = AddButton(canvas.GetEntity(), "Top", {0, 0}, {200, 200});
  int belowTaps = 0, topTaps = 0;
  Count(below, belowTaps);
  Count(top, topTaps);
  // Unlike blocksRaycasts = false, this leaves the button in the way of the touch. It is hit but
  // does not click, and the button below hears nothing either.
  top.GetEntity().AddComponent<Engine::CanvasGroup>().interactable = false;
  Play("0 tap 540 960");
  RunSeconds(0.2);
  EXPECT_EQ(topTaps, 0);
  EXPECT_EQ(belowTaps, 0);
  // The group is set back first, so the disabled tint can come from nothing but the button's own
  // flag. The tint is read after a frame has run.
  top.GetComponent<Engine::CanvasGroup>()->interactable = true;
  top.interactable = false;
  RunFrames(1);
  EXPECT_EQ(top.GetComponent<Engine::UiImage>()->stateTint, top.disabledColor);
}

TEST_F(Pointing, TheCanvasSortedHigherTakesTheTapWhateverTheOrderMade) {
  // The canvas with the higher order is made first. If creation order decided, the later one would
  // lie on top and B would take the tap.
  auto& high = AddCanvas("High", 5);
  auto& low = AddCanvas("Low", 0);
  auto& a = AddButton(high.GetEntity(), "A", {0, 0}, {300, 300});
  auto& b = AddButton(low.GetEntity(), "B", {0, 0}, {300, 300});
  int aTaps = 0, bTaps = 0;
  Count(a, aTaps);
  Count(b, bTaps);
  Play("0 tap 540 960");
  RunSeconds(0.2);
  EXPECT_EQ(aTaps, 1);
  EXPECT_EQ(bTaps, 0);
}

TEST_F(Pointing, CanvasesOfOneSortingOrderStackInTheOrderOfTheTree) {
  auto& first = AddCanvas("First");
  auto& second = AddCanvas("Second");
  auto& a = AddButton(first.GetEntity(), "A", {0, 0}, {300, 300});
  auto& b = AddButton(second.GetEntity(), "B", {0, 0}, {300, 300});
  RunFrames(1);
  // Both canvases have the same sorting order, so the later sibling lies on top. Raycast returns a
  // Graphic, hence the lookup of the button's image through that base type.
  EXPECT_EQ(Ui().Raycast(WindowPoint({540, 960})), b.GetComponent<Engine::Graphic>());
  second.GetEntity().SetAsFirstSibling();
  // No frame runs in between: the new sibling order counts from the very next raycast.
  // SortedCanvases() lists from the bottom up, so the canvas moved to first place comes first.
  EXPECT_EQ(Ui().Raycast(WindowPoint({540, 960})), a.GetComponent<Engine::Graphic>());
  EXPECT_EQ(Ui().SortedCanvases(), (std::vector<Engine::Canvas*>{&second, &first}));
}

TEST_F(Pointing, ADragIsNoTapAndAHoldStillIs) {
  auto& canvas = AddCanvas();
  auto& button = AddButton(canvas.GetEntity(), "Button", {0, 0}, {600, 600});
  int taps = 0;
  Count(button, taps);
  // The button spans x 240 to 840, so the first drag, from 400 to 700, stays on it throughout; it
  // is the distance of 300 that cancels the tap, not leaving the button. The last drag moves just
  // 5 and 2 units.
  Play("0 drag 400 960 700 960 0.2\n0.5 hold 540 960 0.5\n1.2 drag 540 960 545 962 0.1");
  RunSeconds(1.6);
  // Sliding off past the threshold cancels the tap; a still hold and a wobble under the threshold are taps.
  EXPECT_EQ(taps, 2);
}

TEST_F(Pointing, APressedButtonShowsItsPressedTint) {
  auto& canvas = AddCanvas();
  auto& button = AddButton(canvas.GetEntity(), "Button", {0, 0}, {300, 300});
  Play("0 hold 540 960 0.5");
  // The touch lasts until 0.5 s. This stops halfway through it, and the second run ends at 0.75 s,
  // after the release.
  RunSeconds(0.25);
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(button.GetComponent<Engine::UiImage>()->stateTint, button.pressedColor);
  RunSeconds(0.5);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(button.GetComponent<Engine::UiImage>()->stateTint, button.normalColor);
}

TEST_F(Pointing, AWorldButtonIsHitThroughTheGameCamera) {
  auto& camera = AddCamera({0, 0}, 5);
  auto& root = World().CreateEntity("Sign");
  root.SetPosition({2, 1, 0});
  auto& rect = root.AddComponent<Engine::RectTransform>();
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.renderMode = Engine::CanvasRenderMode::WorldSpace;
  rect.sizeDelta = {1, 1};
  canvas.worldCamera = &camera;
  root.AddComponent<Engine::UiImage>();
  int taps = 0;
  root.AddComponent<Engine::Button>().onClick.AddListener([&] { ++taps; });
  RunFrames(1);
  // 96 pixels to the unit on 540 × 960: the sign's centre is 2 units right and 1 up of the screen's centre.
  const glm::vec3 screen = camera.WorldToScreenPoint({2, 1, 0});
  // The conversion is used backwards here: a screen point goes in and the result is taken as a
  // window point. That holds as long as the mapping is its own inverse, as a vertical flip is.
  const glm::vec2 window = Renderer().WindowToScreenPoint({screen.x, screen.y});
  EXPECT_NE(Ui().Raycast(window), nullptr);
  // The sign is 96 pixels wide, so its edge is 48 from its centre and 60 is clear of it.
  EXPECT_EQ(Ui().Raycast(window + glm::vec2(60, 0)), nullptr);
  const float toReference = 1080.0f / 540.0f;
  // Scripts take reference points, two to a pixel at this window width, so the window point is
  // scaled up before it is written into the script.
  Play(fmt::format("0 tap {} {}", window.x * toReference, window.y * toReference));
  RunSeconds(0.2);
  EXPECT_EQ(taps, 1);
  // Moving the camera moves what the finger hits.
  camera.GetEntity().SetPosition({2, 1, -10});
  RunFrames(1);
  // The camera now looks straight at the sign, which has moved to the middle of the window, 192
  // pixels left of and 96 below the old point.
  EXPECT_EQ(Ui().Raycast(window), nullptr);
}

TEST_F(Pointing, ListenersEndWithTheirSubscriberAndSurviveChangesWhileCalled) {
  Engine::Listeners<> listeners;
  auto& subscriber = World().CreateEntity("Subscriber");
  int calls = 0, late = 0;
  // This listener is tied to an entity and is dropped once that entity is destroyed; the next one
  // has no subscriber and stays until removed.
  listeners.AddListener(subscriber, [&] { ++calls; });
  listeners.AddListener([&] {
    ++calls;
    // Added while called: waits for the next call.
    listeners.AddListener([&] { ++late; });
  });
  listeners.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(late, 0);
  subscriber.Destroy();
  RunFrames(1);
  listeners.Invoke();
  // Only the untied listener adds to calls now, 2 + 1 = 3. The listener added during the first
  // Invoke has its first turn here; the one added during this Invoke waits in its turn.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(late, 1);
  // Empties the list from inside one of its own calls. The count of 0 also covers the listener
  // that was added earlier during the same Invoke.
  listeners.AddListener([&] { listeners.RemoveAllListeners(); });
  listeners.Invoke();
  EXPECT_EQ(listeners.Count(), 0u);
  // One that throws is logged, and the next still hears.
  ExpectLog(Engine::LogType::Exception, "no coins");
  int after = 0;
  listeners.AddListener([] { throw std::runtime_error("no coins"); });
  listeners.AddListener([&] { ++after; });
  // The exception does not leave Invoke, or the test would end here. The list was empty before, so
  // these two listeners are the whole of it.
  listeners.Invoke();
  EXPECT_EQ(after, 1);
}

}  // namespace
