#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/scene/component.h"
#include "engine/scene/component_list.h"

namespace Engine {

template <typename T>
class Fields;

class Camera;
class Renderer;

/// What a drawable is handed while a camera's pass is built: the list to add to and the map from the
/// drawable's own space to window pixels.
struct DrawContext {
  DrawList& list;
  Renderer& renderer;
  const Camera& camera;
  Affine2D toPixels;
  /// From world space to window pixels, for what is authored in world space.
  Affine2D worldToPixels;
  /// Window pixels per world unit of the camera.
  float pixelsPerUnit = 1;

  /// A local axis-aligned rectangle (DrawList::AddRect through `toPixels`); `opaque` when every texel it
  /// shows is.
  void AddRect(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvBottomLeft, glm::vec2 uvTopRight,
               Color32 color, bool opaque = false) {
    list.AddRect(texture, toPixels, min, max, uvBottomLeft, uvTopRight, color, opaque);
  }
};

/// The base of everything a camera draws (sprites, lines, meshes, world text): its place in the drawing
/// order is its sorting layer, then its order in that layer.
class Drawable : public Component {
 public:
  static void Describe(Fields<Drawable>& fields);

  SortingLayer sortingLayer;
  int orderInLayer = 0;

  /// Adds this frame's geometry, in the drawable's local space mapped by `context.toPixels`.
  virtual void Draw(DrawContext& context) = 0;
  /// False when none of what Draw would add this frame can show in the pass, told before the drawable is
  /// posed (`context.toPixels` is not set yet): what draws from its own world points knows. The renderer then
  /// leaves it out of the pass.
  virtual bool MayShow(const DrawContext& context) const { return true; }

 protected:
  // Overrides call these first.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ComponentList<Drawable>;
  friend class Renderer;
  ListSlot _listSlot;
};

}  // namespace Engine
