/*
 * Converts points between world, screen and viewport space, and registers the camera with its
 * world's renderer while enabled. Every conversion starts from PixelRect and, where world units
 * are involved, PixelsPerUnit, both recomputed on each call, so changes to the window or the
 * camera's fields show at once. Only the entity's position counts; its rotation is not read.
 */
#include "engine/graphics/camera.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Engine {

glm::vec2 Camera::ScreenSize() const {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) return glm::vec2(renderer->OutputSize());
  return {Renderer::kDefaultWidth, Renderer::kDefaultHeight};
}

Rect Camera::PixelRect() const {
  const glm::vec2 screen = ScreenSize();
  return {viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
          viewportRect.height * screen.y};
}

// A viewport 720 pixels high with orthographicSize 5 shows 10 units, so 72 pixels per unit. A size
// of zero or less gives 0, which ScreenToWorldPoint checks for.
float Camera::PixelsPerUnit() const { return orthographicSize > 0 ? PixelRect().height / (2 * orthographicSize) : 0; }

float Camera::Aspect() const {
  const Rect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 0;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const Rect r = PixelRect();
  const glm::vec3 eye = GetEntity().Position();
  const float ppu = PixelsPerUnit();
  return {r.x + r.width / 2 + (world.x - eye.x) * ppu, r.y + r.height / 2 + (world.y - eye.y) * ppu, world.z - eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Rect r = PixelRect();
  const glm::vec3 eye = GetEntity().Position();
  const float ppu = PixelsPerUnit();
  // With no scale there is nothing to divide by, so every screen point maps to the camera's own
  // position.
  if (ppu <= 0) return eye;
  return {eye.x + (screen.x - r.x - r.width / 2) / ppu, eye.y + (screen.y - r.y - r.height / 2) / ppu,
          eye.z + screen.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  const Rect r = PixelRect();
  // An axis on which the viewport has no extent gives 0 instead of dividing by zero.
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  return ScreenToViewportPoint(WorldToScreenPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

glm::mat4 Camera::WorldToWindowPixels() const {
  const Rect r = PixelRect();
  const float screenHeight = ScreenSize().y;
  const glm::vec3 eye = GetEntity().Position();
  const float ppu = PixelsPerUnit();
  glm::mat4 m(1.0f);
  m[0][0] = ppu;
  m[1][1] = -ppu;
  m[3][0] = r.x + r.width / 2 - eye.x * ppu;
  // Flips y about the viewport's centre. With a full 720-pixel window, 72 pixels per unit and the
  // eye at y 2, this is 360 + 144 = 504; world y 3 then lands at 504 - 216 = 288, 72 pixels above
  // the centre.
  m[3][1] = screenHeight - (r.y + r.height / 2) + eye.y * ppu;
  return m;
}

void Camera::OnEnable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Add(*this);
}

void Camera::OnDisable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Remove(*this);
}

}  // namespace Engine
