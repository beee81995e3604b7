#pragma once

#include "engine/ui/rect_transform.h"

namespace Tools::Debug {

/// Sets one edge of an interface rectangle: its corner's offset from the anchors (right and top count
/// inwards, so they are stored negated).
class UIRectExtensions final {
 public:
  UIRectExtensions() = delete;

  static void SetLeft(Engine::RectTransform& rt, float left) { rt.SetOffsetMin({left, rt.OffsetMin().y}); }
  static void SetBottom(Engine::RectTransform& rt, float bottom) { rt.SetOffsetMin({rt.OffsetMin().x, bottom}); }
  static void SetRight(Engine::RectTransform& rt, float right) { rt.SetOffsetMax({-right, rt.OffsetMax().y}); }
  static void SetTop(Engine::RectTransform& rt, float top) { rt.SetOffsetMax({rt.OffsetMax().x, -top}); }
};

}  // namespace Tools::Debug
