#pragma once

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

class RectTransform;

/// A view that a drag moves its content inside, which glides on after release and slows down, and never
/// leaves the viewport uncovered: the content's edges are held at the viewport's.
class ScrollRect final : public Component, public DragHandler {
 public:
  static void Describe(Fields<ScrollRect>& fields) {
    fields.Add("content", &ScrollRect::content);
    fields.Add("viewport", &ScrollRect::viewport);
    fields.Add("horizontal", &ScrollRect::horizontal);
    fields.Add("vertical", &ScrollRect::vertical);
    fields.Add("inertia", &ScrollRect::inertia);
    fields.Add("decelerationRate", &ScrollRect::decelerationRate);
  }

  /// A child of the viewport, whose anchored position the view moves.
  Ref<RectTransform> content;
  /// The view's own rectangle when empty.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  /// The share of the speed left after a second.
  float decelerationRate = 0.135f;

  glm::vec2 Velocity() const { return _velocity; }
  bool IsDragging() const { return _dragging; }
  /// 1 at the top, 0 at the bottom (content taller than the view), as the view stands.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);

  /// A finger on a gliding list stops it.
  void OnPotentialDrag(PointerEventData& event) override { _velocity = {0, 0}; }
  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;

 protected:
  void OnLateUpdate() override;

 private:
  RectTransform* View() const;
  /// How far the content must move to cover the view.
  glm::vec2 Overshoot() const;
  void MoveContent(glm::vec2 delta);

  glm::vec2 _velocity{0.0f};
  glm::vec2 _dragMoved{0.0f};
  bool _dragging = false;
};

}  // namespace Engine
