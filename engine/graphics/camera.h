#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/graphics/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/component_list.h"

namespace Engine {

template <typename T>
class Fields;

/// An orthographic view of the world on its entity's x and y: the game, the interface and the minimap each
/// have one. Cameras draw in depth order into their viewport, each showing only the entity layers in its
/// culling mask.
///
/// Screen points are window pixels from the bottom-left corner (y up); viewport points are fractions of the
/// camera's viewport from its bottom-left corner. The z of a screen or viewport point is the distance from
/// the camera along the view (world z − camera z), so conversions round-trip.
class Camera final : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };
  static void Describe(Fields<Camera>& fields);

  /// Half the viewport's height in world units.
  float orthographicSize = 5;
  Rect viewportRect;
  /// Cameras draw from low depth to high; a later one draws over an earlier one.
  float depth = 0;
  /// Bit n set: entities on layer n are drawn.
  std::uint32_t cullingMask = 0xffffffffu;
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor = Color::Hex(0x1a1a1a);

  /// The window's size in pixels as the renderer draws it.
  glm::vec2 ScreenSize() const;
  /// The viewport in screen pixels (from the bottom-left corner).
  Rect PixelRect() const;
  float PixelsPerUnit() const;
  float Aspect() const;
  bool Sees(int entityLayer) const { return entityLayer >= 0 && entityLayer < 32 && (cullingMask >> entityLayer) & 1u; }

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  /// World to window pixels with y down, the device's space.
  glm::mat4 WorldToWindowPixels() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentList<Camera>;
  friend class Renderer;
  ListSlot _listSlot;
};

}  // namespace Engine
