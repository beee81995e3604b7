/*
 * Sizes and places UI rectangles in a walk from the root down. LayOutTree applies an element's own
 * rectangle, lets its fitter resize it, then lets its group place the children before the walk
 * enters them. Wanted sizes flow the other way: PreferredSizeOf asks a group, which asks its
 * children in turn. Groups write anchors, sizes and positions into the children, and those are
 * applied when the walk reaches each child.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/entity.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Places a child's rectangle with its top-left corner at (x, y) below the parent's top-left corner.
void PlaceTopLeft(RectTransform& child, const Rect& parent, float x, float y, glm::vec2 size) {
  // With both anchors on one point the size no longer stretches with the parent, so sizeDelta is
  // the size itself.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = size;
  // The anchor is the parent's top-left corner; the pivot sits inside the child's rectangle.
  (void)parent;
  // Layout counts y downwards and anchored positions upwards, hence the minus. A 100 by 40 child
  // with its pivot at (0.5, 0.5), placed at (10, 20), gets (60, -40).
  child.SetAnchoredPosition({x + child.pivot.x * size.x, -(y + (1 - child.pivot.y) * size.y)});
}

// Steps 0, 1 and 2 put none, half or all of the spare room before the content. Negative spare room
// shifts it out past the edge.
float AlignOffset(float spare, int step) { return spare * static_cast<float>(step) / 2.0f; }

}  // namespace

// Measuring and arranging both use this list, so they agree on which children take up room and in
// what order.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
  std::vector<RectTransform*> out;
  for (Entity* child : GetEntity().Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    if (auto* element = child->GetComponent<LayoutElement>(); element && element->Enabled() && element->ignoreLayout)
      continue;
    if (auto* rect = RectOf(*child)) out.push_back(rect);
  }
  return out;
}

// Sums the children along _axis and takes the largest across it. A child whose size is not
// controlled counts with its present size.
glm::vec2 LinearLayoutGroup::PreferredSize() {
  const auto children = LaidOutChildren();
  glm::vec2 size{0.0f};
  for (RectTransform* child : children) {
    const glm::vec2 wants = PreferredSizeOf(child->GetEntity());
    const bool control = _axis == 0 ? childControlWidth : childControlHeight;
    const float along = control ? wants[_axis] : child->Size()[_axis];
    const bool crossControl = _axis == 0 ? childControlHeight : childControlWidth;
    const float across = crossControl ? wants[1 - _axis] : child->Size()[1 - _axis];
    size[_axis] += along;
    size[1 - _axis] = std::max(size[1 - _axis], across);
  }
  // Gaps lie between children: three of 100 with a spacing of 10 want 320.
  if (children.size() > 1) size[_axis] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
}

void LinearLayoutGroup::Arrange() {
  auto* self = RectOf(GetEntity());
  if (!self) return;
  const Rect r = self->GetRect();
  const glm::vec2 inner{r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom};
  const auto children = LaidOutChildren();
  std::vector<glm::vec2> sizes;
  float total = 0;
  for (RectTransform* child : children) {
    const glm::vec2 wants = PreferredSizeOf(child->GetEntity());
    glm::vec2 size = child->Size();
    if (childControlWidth) size.x = wants.x;
    if (childControlHeight) size.y = wants.y;
    // Across the axis a forced child takes the full inner size, even when that is less than it
    // wants.
    if (_axis == 0 && childForceExpandHeight && childControlHeight) size.y = inner.y;
    if (_axis == 1 && childForceExpandWidth && childControlWidth) size.x = inner.x;
    sizes.push_back(size);
    total += size[_axis];
  }
  if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  const bool expand =
      _axis == 0 ? childForceExpandWidth && childControlWidth : childForceExpandHeight && childControlHeight;
  // Shares out spare room equally and does not shrink: three children totalling 320 with gaps, in
  // 380, get 20 more each. The total then equals the inner size, so alignment along the axis has
  // nothing left to shift.
  if (expand && !children.empty() && total < inner[_axis]) {
    const float extra = (inner[_axis] - total) / static_cast<float>(children.size());
    for (glm::vec2& s : sizes) s[_axis] += extra;
    total = inner[_axis];
  }
  // The alignment's value counts cells of a 3 by 3 table row by row: 5 gives column 2 and row 1,
  // the right edge at middle height.
  const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float at = (_axis == 0 ? AlignOffset(inner.x - total, column) : AlignOffset(inner.y - total, row));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const glm::vec2 size = sizes[i];
    float x, y;
    if (_axis == 0) {
      x = paddingLeft + at;
      y = paddingTop + AlignOffset(inner.y - size.y, row);
    } else {
      x = paddingLeft + AlignOffset(inner.x - size.x, column);
      y = paddingTop + at;
    }
    PlaceTopLeft(*children[i], r, x, y, size);
    at += size[_axis] + spacing;
  }
}

int GridLayoutGroup::Columns(int count) const {
  if (constraint == GridConstraint::FixedColumnCount) return std::max(constraintCount, 1);
  if (constraint == GridConstraint::FixedRowCount) {
    const int rows = std::max(constraintCount, 1);
    // Division rounded up: 7 children in 3 rows need 3 columns.
    return std::max(1, (count + rows - 1) / rows);
  }
  const auto* self = RectOf(GetEntity());
  const float inner = (self ? self->Size().x : 0) - paddingLeft - paddingRight;
  const float step = cellSize.x + spacing.x;
  // n cells need n - 1 gaps, so one gap is added before dividing: 320 wide with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The small addition keeps rounding error from losing a column
  // that fits exactly; a step of zero or less would break the division and yields one column.
  return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
}

glm::vec2 GridLayoutGroup::PreferredSize() {
  const int count = static_cast<int>(LaidOutChildren().size());
  const int columns = Columns(count);
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  // An empty grid still reports the width of one column, but no rows.
  const int shownColumns = std::min(columns, std::max(count, 1));
  auto span = [](int n, float cell, float gap) {
    return n > 0 ? static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap : 0;
  };
  glm::vec2 size{span(shownColumns, cellSize.x, spacing.x), span(rows, cellSize.y, spacing.y)};
  // A flexible grid derives its columns from its width, so it asks for the width it has; the
  // padding taken off here is added back below.
  if (constraint == GridConstraint::Flexible) {
    if (const auto* self = RectOf(GetEntity())) size.x = self->Size().x - paddingLeft - paddingRight;
  }
  return size + glm::vec2(paddingLeft + paddingRight, paddingTop + paddingBottom);
}

void GridLayoutGroup::Arrange() {
  auto* self = RectOf(GetEntity());
  if (!self) return;
  const Rect r = self->GetRect();
  const auto children = LaidOutChildren();
  const int count = static_cast<int>(children.size());
  const int columns = Columns(count);
  const int rows = count > 0 ? (count + columns - 1) / columns : 0;
  // Alignment uses the columns really filled, so two cells in a grid of five are centred as a
  // pair.
  const int usedColumns = std::min(columns, count);
  const float width =
      static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(std::max(usedColumns - 1, 0)) * spacing.x;
  const float height = static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
  const glm::vec2 inner{r.width - paddingLeft - paddingRight, r.height - paddingTop - paddingBottom};
  const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  const float left = paddingLeft + AlignOffset(inner.x - width, column);
  const float top = paddingTop + AlignOffset(inner.y - height, row);
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row, also when the number of rows is fixed.
    const int c = i % columns, rw = i / columns;
    PlaceTopLeft(*children[static_cast<std::size_t>(i)], r, left + static_cast<float>(c) * (cellSize.x + spacing.x),
                 top + static_cast<float>(rw) * (cellSize.y + spacing.y), cellSize);
  }
}

void ContentSizeFitter::Fit() {
  auto* rect = RectOf(GetEntity());
  if (!rect) return;
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  // A text's height depends on its width: fit the width first.
  if (horizontalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(0, PreferredSizeOf(GetEntity()).x);
  // Asks for the preferred size afresh, since the width set just before may have changed the
  // height.
  if (verticalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(1, PreferredSizeOf(GetEntity()).y);
}

// An enabled group's answer replaces the element's present size and its graphics are not asked.
// Without a group, the largest wish among the enabled graphics counts. A LayoutElement has the
// last word on each axis.
glm::vec2 PreferredSizeOf(const Entity& entity) {
  const RectTransform* rect = RectOf(entity);
  glm::vec2 size = rect ? rect->Size() : glm::vec2(0.0f);
  bool found = false;
  if (auto* group = entity.GetComponent<LayoutGroup>(); group && group->Enabled()) {
    size = group->PreferredSize();
    found = true;
  }
  if (!found) {
    for (Graphic* graphic : entity.GetComponents<Graphic>()) {
      if (!graphic->Enabled()) continue;
      const glm::vec2 wants = graphic->PreferredSize();
      size = found ? glm::max(size, wants) : wants;
      found = true;
    }
  }
  if (auto* element = entity.GetComponent<LayoutElement>(); element && element->Enabled()) {
    // A negative value leaves that axis as measured; zero is a real size.
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

void LayOutTree(Entity& root) {
  if (!root.ActiveInHierarchy() || root.IsDestroyed()) return;
  if (auto* rect = RectOf(root)) rect->Apply();
  if (auto* fitter = root.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
    fitter->Fit();
    // The fitted size must be applied before the group below reads the rectangle to arrange its
    // children.
    if (auto* rect = RectOf(root)) rect->Apply();
  }
  if (auto* group = root.GetComponent<LayoutGroup>(); group && group->Enabled()) group->Arrange();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) LayOutTree(root.Child(i));
}

}  // namespace Engine
