#pragma once

#include <glm/vec2.hpp>

#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/component_list.h"

namespace Engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr EnumMember<CanvasRenderMode> members[] = {
      {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
      {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
      {"WorldSpace", CanvasRenderMode::WorldSpace}};
};

/// The root of a tree of UI elements and how it meets the screen: an overlay scaled from the reference
/// resolution by width (positions in reference pixels), a canvas bound to a camera's view (world units),
/// or a rectangle in the world seen through the game's camera. Canvases draw over the cameras, by sorting
/// order, then in the order of the scene tree.
class Canvas final : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  static void Describe(Fields<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::renderMode);
    fields.Add("sortingOrder", &Canvas::sortingOrder);
    fields.Add("worldCamera", &Canvas::worldCamera);
  }

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  /// The camera of a camera-bound or world canvas; the main camera when empty.
  Ref<Camera> worldCamera;

  /// The camera this canvas meets the screen through (none for an overlay, or when there is no camera).
  Camera* EffectiveCamera() const;
  /// Window pixels per canvas unit.
  float ScaleFactor() const;
  /// The map from the canvas entity's own space to window pixels (y down).
  Affine2D CanvasToPixels() const;
  /// The map from an element's space to window pixels, for an element under this canvas.
  Affine2D ElementToPixels(const Entity& element) const;
  /// The window pixels (top-left origin) the canvas may paint and be hit in: the whole window for an
  /// overlay, its camera's viewport otherwise.
  RectInt ClipRect() const;
  /// Sizes the canvas's own rectangle to the screen (overlay) or the camera's view (camera-bound).
  void FitToScreen();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentList<Canvas>;
  friend class UiSystem;
  ListSlot _listSlot;
};

/// The camera tagged "MainCamera", else the first active camera; nullptr when there is none.
Camera* MainCamera(World& world);
/// The window's size in pixels, or the reference resolution when nothing draws.
glm::vec2 ScreenSize(World& world);

}  // namespace Engine
