/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a local position for the
 * entity. Sizes are computed on demand through the chain of parents, while Apply writes positions
 * to the entity. Apply remembers what it wrote, and a later difference counts as a move made from
 * outside. Setters that replace the anchored position clear that memory before they call Apply, or
 * the old difference would be added on top.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/entity.h"

namespace Engine {

RectTransform* RectOf(const Entity& entity) { return entity.GetComponent<RectTransform>(); }

RectTransform* RectTransform::ParentRectTransform() const {
  Entity* parent = GetEntity().Parent();
  return parent ? RectOf(*parent) : nullptr;
}

Rect RectTransform::ParentRect() const {
  if (RectTransform* parent = ParentRectTransform()) return parent->GetRect();
  return {0, 0, 0, 0};
}

// Anchors 0 to 1 in a parent 800 wide with sizeDelta.x -20 give 780; with equal anchors the size
// is sizeDelta itself.
glm::vec2 RectTransform::Size() const {
  const Rect parent = ParentRect();
  return (anchorMax - anchorMin) * glm::vec2(parent.width, parent.height) + sizeDelta;
}

Rect RectTransform::GetRect() const {
  const glm::vec2 size = Size();
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::NormalizedPoint(glm::vec2 local) const {
  const Rect r = GetRect();
  return {r.width != 0 ? (local.x - r.x) / r.width : 0, r.height != 0 ? (local.y - r.y) / r.height : 0};
}

glm::vec2 RectTransform::AnchoredPosition() const {
  if (_hasWritten) {
    const glm::vec3 at = GetEntity().LocalPosition();
    return anchoredPosition + glm::vec2(at.x, at.y) - _written;
  }
  return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition = position;
  _hasWritten = false;
  Apply();
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMin();
  sizeDelta -= change;
  // Resizing about the pivot alone would shift the upper-right corner too; this share of the
  // change cancels that, so OffsetMax keeps its value.
  anchoredPosition += change * (glm::vec2(1.0f) - pivot);
  _hasWritten = false;
  Apply();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
  _hasWritten = false;
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect();
  const float span = (anchorMax[axis] - anchorMin[axis]) * (axis == 0 ? parent.width : parent.height);
  // The pivot's place does not depend on sizeDelta, so the entity itself needs no new placing
  // here.
  sizeDelta[axis] = size - span;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  _hasWritten = false;
  Apply();
}

void RectTransform::Apply() {
  Entity& entity = GetEntity();
  const glm::vec3 at = entity.LocalPosition();
  if (!ParentRectTransform()) {
    // A root (a canvas) stands where its transform puts it.
    anchoredPosition = _written = {at.x, at.y};
    _hasWritten = true;
    return;
  }
  // Must come before the placing, which would overwrite the outside move. With 10 written and the
  // entity now at 15, anchoredPosition grows by 5.
  if (_hasWritten) anchoredPosition += glm::vec2(at.x, at.y) - _written;
  const Rect parent = ParentRect();
  const glm::vec2 parentMin(parent.x, parent.y), parentSize(parent.width, parent.height);
  const glm::vec2 low = parentMin + anchorMin * parentSize;
  const glm::vec2 high = parentMin + anchorMax * parentSize;
  const glm::vec2 place = low + (high - low) * pivot + anchoredPosition;
  if (place.x != at.x || place.y != at.y) entity.SetLocalPosition({place.x, place.y, at.z});
  _written = place;
  _hasWritten = true;
}

}  // namespace Engine
