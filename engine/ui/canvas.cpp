/*
 * Works out how a canvas lies on the window's pixels: an overlay scales with the window's width,
 * the other modes go through a camera. The canvas's rectangle is first fitted to the screen; its
 * units are then mapped to pixels, and elements reach pixels through the canvas's own space.
 * Window pixels count y downwards while canvas units count it upwards, hence the flips. A canvas
 * is listed with the UI system, if the world has one, while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/affine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

// An enabled camera tagged `MainCamera` wins wherever it comes in the list; otherwise the first
// enabled one is taken. Null when none is enabled.
Camera* MainCamera(World& world) {
  Camera* first = nullptr;
  for (Camera* camera : world.FindAll<Camera>()) {
    if (!camera->IsActiveAndEnabled()) continue;
    if (camera->GetEntity().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

glm::vec2 ScreenSize(World& world) {
  if (auto* renderer = world.GetSystem<Renderer>()) return glm::vec2(renderer->OutputSize());
  // With no renderer the reference size stands in, which makes an overlay's scale 1.
  return Canvas::kReferenceResolution;
}

// Null for an overlay, and also when no camera is found, so callers must test the result.
Camera* Canvas::EffectiveCamera() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* camera = worldCamera.TryGet()) return camera;
  return MainCamera(GetWorld());
}

float Canvas::ScaleFactor() const {
  const glm::vec2 screen = ScreenSize(GetWorld());
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return screen.x / kReferenceResolution.x;
  const Camera* camera = EffectiveCamera();
  return camera ? camera->PixelsPerUnit() : 0;
}

void Canvas::FitToScreen() {
  RectTransform* rect = RectOf(GetEntity());
  if (!rect || renderMode == CanvasRenderMode::WorldSpace) return;
  const glm::vec2 screen = ScreenSize(GetWorld());
  glm::vec2 size = kReferenceResolution;
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    // The width stays at the reference and the height follows the window's shape: a window of 1000
    // by 500 gives half the reference width. A width of 0 gives height 0 instead of a division by
    // zero.
    size = {kReferenceResolution.x, screen.x > 0 ? kReferenceResolution.x * screen.y / screen.x : 0};
  } else if (const Camera* camera = EffectiveCamera()) {
    // The orthographic size is half the view's height: 5 at an aspect of 1.5 gives 15 by 10 units.
    size = {2 * camera->orthographicSize * camera->Aspect(), 2 * camera->orthographicSize};
  }
  rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
  rect->sizeDelta = size;
}

Affine2D Canvas::CanvasToPixels() const {
  const glm::vec2 screen = ScreenSize(GetWorld());
  const RectTransform* rect = RectOf(GetEntity());
  const Rect r = rect ? rect->GetRect() : Rect{0, 0, 0, 0};
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
    // The canvas's lower-left corner is the window's; y turns down.
    const float s = screen.x / kReferenceResolution.x;
    // With a scale of 2, a window 600 high and r.y = -150, the canvas's bottom edge lands at 300 +
    // 600 - 300 = 600, the window's bottom.
    return {s, 0, 0, -s, -r.x * s, screen.y + r.y * s};
  }
  const Camera* camera = EffectiveCamera();
  // This map squeezes everything into one point, and `Inverse` returns empty for it.
  if (!camera) return {0, 0, 0, 0, 0, 0};
  const glm::mat4 toPixels = camera->WorldToWindowPixels();
  if (renderMode == CanvasRenderMode::WorldSpace) return Affine2D::From(toPixels * GetEntity().LocalToWorld());
  // Bound to the camera: the canvas's centre is the view's, whatever the canvas entity's place.
  const glm::vec3 eye = camera->GetEntity().Position();
  const glm::mat4 atEye = glm::translate(glm::mat4(1.0f), glm::vec3(eye.x, eye.y, 0.0f));
  return Affine2D::From(toPixels * atEye);
}

RectInt Canvas::ClipRect() const {
  const glm::vec2 screen = ScreenSize(GetWorld());
  const RectInt whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return whole;
  const Camera* camera = EffectiveCamera();
  if (!camera) return {0, 0, 0, 0};
  const Rect r = camera->PixelRect();
  const int left = static_cast<int>(std::lround(r.x));
  // The camera's rectangle counts y from the window's bottom: in a window 600 high, y 100 and
  // height 200 give a top of 300 and a bottom of 500.
  const int top = static_cast<int>(std::lround(screen.y - r.y - r.height));
  // Edges are rounded and sizes taken as their differences, so views that share an edge leave no
  // gap or overlap. The intersection keeps the result inside the window.
  return Intersect(whole, {left, top, static_cast<int>(std::lround(r.x + r.width)) - left,
                           static_cast<int>(std::lround(screen.y - r.y)) - top});
}

Affine2D Canvas::ElementToPixels(const Entity& element) const {
  const Affine2D base = CanvasToPixels();
  if (&element == &GetEntity()) return base;
  // Takes the canvas entity's own place out of the element's, so that `base` alone decides where
  // the canvas lies. In world space the two cancel and the element keeps its world place.
  const glm::mat4 relative = GetEntity().WorldToLocal() * element.LocalToWorld();
  return Compose(base, Affine2D::From(relative));
}

void Canvas::OnWake() {
  // FitToScreen does nothing without a rectangle, so one is added first; Apply comes last, once
  // the new size is in place.
  if (!RectOf(GetEntity())) GetEntity().AddComponent<RectTransform>();
  FitToScreen();
  RectOf(GetEntity())->Apply();
}

void Canvas::OnEnable() {
  if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Add(*this);
}

void Canvas::OnDisable() {
  if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Remove(*this);
}

}  // namespace Engine
