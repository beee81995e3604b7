/*
 * Builds small trees of rectangles under a canvas and checks where anchors, layout groups and size
 * fitters put them. Layout has to run before its results can be read, either at once through
 * RebuildLayoutNow or as part of a frame through RunFrames. Results are mostly read through
 * Place(), which measures from the parent's top-left corner with y down, while anchored positions
 * and offsets are set with y up.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "tests/support/ui_fixture.h"

namespace {

class Layouts : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
  }
  /// The child's rectangle as (left, top) from the parent's top-left corner, y down, and its size.
  static glm::vec4 Place(const Engine::RectTransform& child) {
    // GetRect() is relative to a rectangle's own pivot and LocalPosition() links the two pivots,
    // so both enter the sum. For the centred case: left is 0 - 50 + 200 = 150, top is 100 - (0 -
    // 25 + 50) = 75. The child needs a parent rectangle; scale and rotation play no part.
    const Engine::RectTransform* parent = child.ParentRectTransform();
    const Engine::Rect p = parent->GetRect();
    const Engine::Rect r = child.GetRect();
    const glm::vec3 at = child.GetEntity().LocalPosition();
    return {at.x + r.x - p.x, (p.y + p.height) - (at.y + r.y + r.height), r.width, r.height};
  }
};

TEST_F(Layouts, AnchorsPivotAndOffsetsPlaceARectangleInItsParent) {
  auto& canvas = AddCanvas();
  auto& panel = AddElement(canvas.GetEntity(), "Panel", {0, 0}, {400, 200});
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec4 expected;  // left, top, width, height in the panel
  };
  // Where two anchors meet, sizeDelta is the size itself; where they lie apart, it is added to the
  // span between them, so -20 on a 400 wide panel gives 380. A y of -20 in anchoredPosition means
  // 20 down from the anchor.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 75, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 20, 100, 50}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 380, 180}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0}, {0, 160, 400, 40}},
      {"pivot at the right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 50}, {0, 0}, {350, 75, 50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& child = AddElement(panel.GetEntity(), c.name, {0, 0}, c.sizeDelta);
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(Place(child), c.expected);
  }
  auto& offsets = AddElement(panel.GetEntity(), "Offsets", {0, 0}, {0, 0});
  offsets.anchorMin = {0, 0};
  offsets.anchorMax = {1, 1};
  // With stretched anchors the offsets are insets from the bottom-left and top-right corners:
  // width 400 - 5 - 15 = 380, height 200 - 10 - 20 = 170, and the top margin is the 20 of the
  // upper offset.
  offsets.SetOffsetMin({5, 10});
  offsets.SetOffsetMax({-15, -20});
  EXPECT_EQ(Place(offsets), glm::vec4(5, 20, 380, 170));
}

TEST_F(Layouts, AGridLeavesOutInactiveChildrenAndFillsRowByRow) {
  auto& canvas = AddCanvas();
  auto& grid = AddElement(canvas.GetEntity(), "Grid", {0, 0}, {330, 500});
  auto& group = grid.GetEntity().AddComponent<Engine::GridLayoutGroup>();
  group.cellSize = {100, 80};
  group.spacing = {10, 20};
  group.paddingLeft = 5;
  group.paddingTop = 7;
  std::vector<Engine::RectTransform*> cells;
  for (int i = 0; i < 6; ++i)
    cells.push_back(&AddElement(grid.GetEntity(), "Cell" + std::to_string(i), {0, 0}, {1, 1}));
  cells[1]->GetEntity().SetActive(false);
  cells[4]->GetEntity().SetActive(false);
  Engine::RebuildLayoutNow(grid.GetEntity());
  // Three columns fit in 330 less the padding; the four active cells fill the first row and begin the second.
  EXPECT_EQ(group.Columns(4), 3);
  // Columns step by 100 + 10 from the padding of 5, and the third ends at 325, inside 330.
  // Inactive cells hold no slot: cell 2 moves into the second column, and cell 5, the fourth
  // active one, opens the second row at 7 + 80 + 20 = 107.
  EXPECT_EQ(Place(*cells[0]), glm::vec4(5, 7, 100, 80));
  EXPECT_EQ(Place(*cells[2]), glm::vec4(115, 7, 100, 80));
  EXPECT_EQ(Place(*cells[3]), glm::vec4(225, 7, 100, 80));
  EXPECT_EQ(Place(*cells[5]), glm::vec4(5, 107, 100, 80));
  // Waking a cell takes it back in at its place among its siblings, at the next layout step.
  cells[1]->GetEntity().SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Place(*cells[1]), glm::vec4(115, 7, 100, 80));
  EXPECT_EQ(Place(*cells[5]), glm::vec4(115, 107, 100, 80));

  group.constraint = Engine::GridConstraint::FixedColumnCount;
  group.constraintCount = 2;
  Engine::RebuildLayoutNow(grid.GetEntity());
  // Five active cells in two columns need three rows; cell 5 is alone in the last, at 7 + 2 * 100
  // = 207.
  EXPECT_EQ(Place(*cells[5]), glm::vec4(5, 207, 100, 80));
  EXPECT_EQ(group.PreferredSize(), glm::vec2(5 + 210, 7 + 3 * 80 + 2 * 20));
}

TEST_F(Layouts, AVerticalListWithAFitterGrowsWithItsRows) {
  auto& canvas = AddCanvas();
  auto& list = AddElement(canvas.GetEntity(), "List", {0, 0}, {300, 10});
  // Anchors and pivot at the top edge keep that edge in place, so a change of height moves the
  // bottom edge.
  list.anchorMin = list.anchorMax = list.pivot = {0.5f, 1};
  auto& column = list.GetEntity().AddComponent<Engine::VerticalLayoutGroup>();
  column.spacing = 10;
  column.paddingTop = column.paddingBottom = 4;
  column.childControlWidth = column.childForceExpandWidth = true;
  list.GetEntity().AddComponent<Engine::ContentSizeFitter>().verticalFit = Engine::FitMode::PreferredSize;
  for (int i = 0; i < 5; ++i) AddElement(list.GetEntity(), "Row", {0, 0}, {50, 60});
  auto& hidden = AddElement(list.GetEntity(), "Hidden", {0, 0}, {50, 60});
  hidden.GetEntity().SetActive(false);
  auto& ignored = AddElement(list.GetEntity(), "Ignored", {0, 0}, {50, 60});
  ignored.GetEntity().AddComponent<Engine::LayoutElement>().ignoreLayout = true;
  RunFrames(1);
  // Five rows count: 4 + 300 + 40 + 4 = 348. The inactive and the ignored child add neither height
  // nor spacing, and the starting height of 10 is replaced.
  EXPECT_EQ(list.Size(), glm::vec2(300, 4 + 5 * 60 + 4 * 10 + 4));
  const auto rows = list.GetEntity().Children();
  EXPECT_EQ(Place(*Engine::RectOf(*rows[4])), glm::vec4(0, 4 + 4 * 70, 300, 60));
  // Dropping a row takes its spacing along: 4 + 240 + 30 + 4 = 278, and the second row moves up to
  // the top padding.
  rows[0]->SetActive(false);
  Engine::RebuildLayoutNow(list.GetEntity());
  EXPECT_EQ(list.Size().y, 4 + 4 * 60 + 3 * 10 + 4);
  EXPECT_EQ(Place(*Engine::RectOf(*rows[1])), glm::vec4(0, 4, 300, 60));
}

TEST_F(Layouts, ARowCentresItsChildrenAndALabelFitsItsText) {
  auto& canvas = AddCanvas();
  auto& row = AddElement(canvas.GetEntity(), "Row", {0, 0}, {600, 100});
  auto& group = row.GetEntity().AddComponent<Engine::HorizontalLayoutGroup>();
  group.spacing = 20;
  group.childAlignment = Engine::TextAnchor::MiddleCenter;
  auto& a = AddElement(row.GetEntity(), "A", {0, 0}, {100, 40});
  auto& b = AddElement(row.GetEntity(), "B", {0, 0}, {100, 60});
  RunFrames(1);
  // The children and the gap take 100 + 20 + 100 = 220 of 600, leaving 190 on either side.
  // Vertically each child is centred by its own height: (100 - 40) / 2 = 30 and (100 - 60) / 2 =
  // 20.
  EXPECT_EQ(Place(a), glm::vec4(190, 30, 100, 40));
  EXPECT_EQ(Place(b), glm::vec4(310, 20, 100, 60));

  auto& label = AddElement(canvas.GetEntity(), "Label", {0, -300}, {10, 10});
  auto& text = label.GetEntity().AddComponent<Engine::Text>();
  text.text = "墨侠";
  text.wrap = false;
  auto& fitter = label.GetEntity().AddComponent<Engine::ContentSizeFitter>();
  fitter.horizontalFit = fitter.verticalFit = Engine::FitMode::PreferredSize;
  RunFrames(1);
  // Glyph widths depend on the font, hence a tolerance: about 36 a character, so 72 for two and
  // 144 for four.
  EXPECT_NEAR(label.Size().x, 72, 8);
  EXPECT_GT(label.Size().y, 36);
  text.text = "墨侠墨侠";
  RunFrames(1);
  EXPECT_NEAR(label.Size().x, 144, 16);
}

}  // namespace
