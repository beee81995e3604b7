#pragma once

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/core/color.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/rect.h"
#include "engine/scene/component.h"

namespace Engine {

class Renderer;
class RectTransform;

/// What a UI element is handed while its canvas is painted: the frame's list, the map from the element's
/// space to window pixels and the alpha of the canvas groups above it.
struct UiPaint {
  DrawList& list;
  Renderer& renderer;
  Affine2D toPixels;
  float alpha = 1;

  /// A rectangle in the element's space (DrawList::AddRect through `toPixels`).
  void AddRect(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvBottomLeft, glm::vec2 uvTopRight,
               Color32 color, bool opaque = false) {
    list.AddRect(texture, toPixels, min, max, uvBottomLeft, uvTopRight, color, opaque);
  }
  Color32 Tint(Color color) const {
    color.a *= alpha;
    return Color32::From(color);
  }
};

/// The base of what a canvas paints inside an element's rectangle (images, texts); a graphic that is a
/// raycast target is what pointer events hit.
class Graphic : public Component {
 public:
  static void Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::color);
    fields.Add("raycastTarget", &Graphic::raycastTarget);
  }

  Color color = Color::White();
  bool raycastTarget = true;

  /// The element's rectangle in its own space (empty when the entity has no RectTransform).
  Rect GetRect() const;
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  /// A button's state tint over the authored colour (not authored; pressed or disabled).
  Color stateTint = Color::White();
  Color PaintColor() const { return color * stateTint; }
  /// The size the graphic wants for layout (a sprite's pixels, a text's lines).
  virtual glm::vec2 PreferredSize() { return {0, 0}; }
  virtual void Paint(UiPaint& paint) = 0;
};

/// Alpha over a whole subtree of UI elements, and whether the subtree takes input.
class CanvasGroup final : public Component {
 public:
  static void Describe(Fields<CanvasGroup>& fields) {
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  float alpha = 1;
  /// Off: the buttons and fields below ignore taps, though they are still hit.
  bool interactable = true;
  /// Off: nothing below is hit; taps go to what lies beneath.
  bool blocksRaycasts = true;
};

/// Clips the element's descendants to its rectangle, for drawing and for hits (a scroll view's viewport).
class RectMask final : public Component {};

/// Whether the entity and every canvas group above it let buttons and fields take taps.
bool GroupsAllowInteraction(const Entity& entity);

}  // namespace Engine
