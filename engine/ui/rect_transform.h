#pragma once

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/graphics/rect.h"
#include "engine/scene/component.h"

namespace Engine {

/// The rectangle of a UI element inside its parent's: anchors (fractions of the parent's rectangle), a
/// pivot (a fraction of its own), the size beyond the anchors' span and the pivot's offset from the anchors.
/// The element's entity is placed at its pivot; the rectangle is valid whenever it is asked for, from the
/// moment the element wakes.
class RectTransform final : public Component {
 public:
  static void Describe(Fields<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::anchorMin);
    fields.Add("anchorMax", &RectTransform::anchorMax);
    fields.Add("pivot", &RectTransform::pivot);
    fields.Add("sizeDelta", &RectTransform::sizeDelta);
    fields.Add("anchoredPosition", &RectTransform::anchoredPosition);
  }

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f, 0.0f};

  /// The rectangle in the element's own space: its pivot is the origin.
  Rect GetRect() const;
  glm::vec2 Size() const;
  /// The parent's rectangle in the parent's space; an empty one at the origin for a root.
  Rect ParentRect() const;
  RectTransform* ParentRectTransform() const;

  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  /// The lower-left corner's offset from the lower-left anchor, and the upper-right one's from its anchor.
  glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);
  /// Sets the size on one axis (0: x, 1: y) whatever the anchors span.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
  }
  /// Stretches over the whole parent.
  void Stretch();

  /// Places the entity at its pivot. A move of the entity made since the last placing (a tween of its
  /// local x) is first taken into the anchored position, so both ways of moving an element agree.
  void Apply();
  /// A point in the element's own space as a fraction of its rectangle.
  glm::vec2 NormalizedPoint(glm::vec2 local) const;

 protected:
  void OnWake() override { Apply(); }

 private:
  glm::vec2 _written{0.0f};
  bool _hasWritten = false;
};

/// The element's rectangle, or nullptr when the entity is no UI element.
RectTransform* RectOf(const Entity& entity);

}  // namespace Engine
