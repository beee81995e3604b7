#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "tests/support/ui_fixture.h"

namespace {

class Scrolling : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    auto& canvas = AddCanvas();
    // A view 400 tall at the screen's centre over a column of 20 rows of 100.
    auto& view = AddImage(canvas.GetEntity(), "View", {0, 0}, {600, 400}, Engine::Color::White());
    view.GetEntity().AddComponent<Engine::RectMask>();
    content = &AddElement(view.GetEntity(), "Content", {0, 0}, {600, 0});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    content->SetAnchoredPosition({0, 0});
    content->GetEntity().AddComponent<Engine::VerticalLayoutGroup>();
    content->GetEntity().AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::FitMode::PreferredSize;
    for (int i = 0; i < 20; ++i) {
      auto& row = AddButton(content->GetEntity(), "Row" + std::to_string(i), {0, 0}, {600, 100});
      row.onClick.AddListener([this, i] { tapped.push_back(i); });
    }
    scroll = &view.GetEntity().AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    RunFrames(1);
  }
  Engine::RectTransform* content = nullptr;
  Engine::ScrollRect* scroll = nullptr;
  std::vector<int> tapped;
};

TEST_F(Scrolling, ADragMovesTheListAndATapAfterwardsHitsTheRowNowThere) {
  EXPECT_EQ(content->Size().y, 2000);
  // Up by 300 reference pixels, slowly enough that little glide is left.
  Play("0 drag 540 1100 540 800 1.0");
  RunSeconds(4);
  EXPECT_TRUE(tapped.empty());
  // The drag's 300, and the glide after it.
  const float moved = content->AnchoredPosition().y;
  EXPECT_GT(moved, 300);
  EXPECT_LT(moved, 500);
  // The view's top is at 760 from the top; row n is at 760 + 100 n - moved.
  const int row = static_cast<int>((780 - 760 + moved) / 100);
  Play("0 tap 540 780");
  RunSeconds(0.2);
  EXPECT_EQ(tapped, std::vector<int>{row});
}

TEST_F(Scrolling, AFlingGlidesOnSlowsDownAndStopsAtTheEnd) {
  Play("0 drag 540 1100 540 800 0.1");
  RunSeconds(0.2);
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(glm::length(scroll->Velocity()), 0);
  RunSeconds(0.3);
  EXPECT_GT(content->AnchoredPosition().y, released);
  // A finger on the gliding list stops it where it is.
  Play("0 hold 540 960 0.3");
  RunSeconds(0.1);
  const float stopped = content->AnchoredPosition().y;
  EXPECT_EQ(scroll->Velocity(), glm::vec2(0));
  RunSeconds(0.5);
  EXPECT_EQ(content->AnchoredPosition().y, stopped);
  // Fling hard the other way: the list stops with its top at the view's top, not past it.
  Play("0 drag 540 800 540 1500 0.1");
  RunSeconds(5);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
  Play(
      "0 drag 540 1100 540 700 0.1\n0.3 drag 540 1100 540 700 0.1\n0.6 drag 540 1100 540 700 0.1\n0.9 drag 540 1100 "
      "540 700 0.1\n1.2 drag 540 1100 540 700 0.1");
  RunSeconds(8);
  EXPECT_NEAR(content->AnchoredPosition().y, 1600, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
}

}  // namespace
