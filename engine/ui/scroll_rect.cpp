/*
 * Moves a content rectangle under a viewport by dragging, by gliding after release or by setting a
 * position. These all go through MoveContent, which applies the move and then pulls the content
 * back by what Overshoot reports. Dragging also builds up the velocity that OnLateUpdate later
 * spends and slows.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/affine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.TryGet()) return v;
  return RectOf(GetEntity());
}

glm::vec2 ScrollRect::Overshoot() const {
  RectTransform* c = content.TryGet();
  RectTransform* view = View();
  if (!c || !view) return {0, 0};
  // The content's rectangle in the view's space (the content is the view's child).
  const glm::vec3 at = c->GetEntity().LocalPosition();
  const Rect cr = c->GetRect();
  const Rect vr = view->GetRect();
  glm::vec2 fix{0.0f};
  {
    const float left = at.x + cr.x, right = left + cr.width, vLeft = vr.x, vRight = vr.x + vr.width;
    if (cr.width <= vr.width || left > vLeft) {
      fix.x = vLeft - left;
    } else if (right < vRight) {
      fix.x = vRight - right;
    }
  }
  {
    const float bottom = at.y + cr.y, top = bottom + cr.height, vBottom = vr.y, vTop = vr.y + vr.height;
    if (cr.height <= vr.height || top < vTop) {
      fix.y = vTop - top;
    } else if (bottom > vBottom) {
      fix.y = vBottom - bottom;
    }
  }
  return fix;
}

// A zero delta still clamps the content. An axis that had to be corrected loses its velocity, so a
// glide ends at the edge.
void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* c = content.TryGet();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  c->SetAnchoredPosition(c->AnchoredPosition() + delta);
  glm::vec2 fix = Overshoot();
  if (!horizontal) fix.x = 0;
  if (!vertical) fix.y = 0;
  if (fix != glm::vec2(0.0f)) {
    c->SetAnchoredPosition(c->AnchoredPosition() + fix);
    if (fix.x != 0) _velocity.x = 0;
    if (fix.y != 0) _velocity.y = 0;
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
  event.used = true;
  _dragging = true;
  _velocity = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& event) {
  event.used = true;
  auto* ui = GetWorld().GetSystem<UiSystem>();
  RectTransform* c = content.TryGet();
  if (!ui || !c || !c->GetEntity().Parent()) return;
  // Window pixels to the content's parent's units: the inverse of its map, without the move.
  const auto toPixels = ui->ElementToPixels(*c->GetEntity().Parent());
  if (!toPixels) return;
  const auto inverse = Inverse(*toPixels);
  if (!inverse) return;
  const glm::vec2 local = MapVector(*inverse, event.delta);
  MoveContent(local);
  const float dt = GetWorld().Time().UnscaledDeltaTime();
  // Averaging with the previous value smooths uneven events: from rest, 10 units in 0.02 s give
  // 500, stored as 250.
  if (dt > 0) _velocity = glm::mix(_velocity, local / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
  event.used = true;
  _dragging = false;
}

void ScrollRect::OnLateUpdate() {
  const float dt = GetWorld().Time().UnscaledDeltaTime();
  if (!_dragging && inertia && _velocity != glm::vec2(0.0f) && dt > 0) {
    // Raising the rate to the elapsed time makes the slowdown independent of frame rate: two steps
    // of 0.5 s slow it as much as one of 1 s.
    _velocity *= std::pow(decelerationRate, dt);
    if (glm::length(_velocity) < 1) _velocity = {0, 0};
    MoveContent(_velocity * dt);
  } else if (!_dragging) {
    if (!inertia) _velocity = {0, 0};
    // Holds the edges while at rest too, since the content or the view may have changed size.
    MoveContent({0, 0});
  }
}

float ScrollRect::VerticalNormalizedPosition() const {
  RectTransform* c = content.TryGet();
  RectTransform* view = View();
  if (!c || !view) return 1;
  const Rect cr = c->GetRect(), vr = view->GetRect();
  const float travel = cr.height - vr.height;
  if (travel <= 0) return 1;
  const float top = c->GetEntity().LocalPosition().y + cr.y + cr.height;
  // With a travel of 700 and the content's top 350 above the view's, this gives 0.5.
  return 1 - (top - (vr.y + vr.height)) / travel;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  const float now = VerticalNormalizedPosition();
  RectTransform* c = content.TryGet();
  RectTransform* view = View();
  if (!c || !view) return;
  const float travel = c->GetRect().height - view->GetRect().height;
  if (travel <= 0) return;
  // Going down the list moves the content up: from 1 to 0.25 with a travel of 700 is +525.
  // MoveContent holds positions outside 0 to 1 at the edges.
  MoveContent({0, (now - position) * travel});
}

}  // namespace Engine
