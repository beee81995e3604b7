#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/input.h"
#include "engine/scene/component_list.h"
#include "engine/scene/system.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

class Canvas;
class Component;
class Graphic;
class Entity;
class World;

/// What takes the typed text while it has the focus (an input field).
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void OnTextInput(const std::string& text) = 0;
  virtual void OnEditKey(EditKey key) = 0;
  virtual void OnComposition(const Composition& composition) = 0;
  virtual void OnFocusChanged(bool focused) = 0;
};

/// The frame system of the UI: in the input step it hands pointer events to the topmost element that takes
/// them (bubbling up to the nearest ancestor that does) and text to the focused field; after the late
/// updates it lays the canvases out; in the drawing step it paints them over the cameras. Add it after the
/// Renderer, so that it sees the events the window pumped in the same frame.
class UiSystem final : public System, public OverlayPainter {
 public:
  /// A press that moves this far, in reference pixels, is a drag and no longer a tap.
  static constexpr float kDragThreshold = 20;

  void OnInput(World& world) override;
  void OnAfterLateUpdate(World& world) override;
  void Paint(World& world, DrawList& list, Renderer& renderer) override;

  /// The topmost raycast-target graphic under a window point (pixels, top-left origin), or nullptr.
  Graphic* Raycast(glm::vec2 windowPoint);
  /// The map from an element's space to window pixels through its canvas; empty when it is on none.
  std::optional<Affine2D> ElementToPixels(const Entity& element) const;
  /// A window point in an element's space; empty when it is on no canvas or flattened.
  std::optional<glm::vec2> WindowToLocal(const Entity& element, glm::vec2 windowPoint) const;
  /// Canvases in drawing order.
  std::vector<Canvas*> SortedCanvases() const;

  /// Gives the typed text to `target` (nullptr: to nobody) and asks the window for text input.
  void SetFocus(TextInputTarget* target);
  TextInputTarget* Focus() const;

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

 private:
  struct Pointer {
    int id = 0;
    glm::vec2 press{0.0f};
    glm::vec2 last{0.0f};
    Ref<Entity> hit;
    Ref<Component> down;
    Ref<Component> click;
    Ref<Component> drag;
    bool dragging = false;
  };
  using Visit = std::function<void(Graphic&, const Affine2D&, float alpha, const RectInt& clip, bool hittable)>;
  void Walk(const Canvas& canvas, const Visit& visit, const std::function<void(const RectInt&)>& clipChanged) const;
  void WalkEntity(const Canvas& canvas, const Entity& entity, const Affine2D& base, const glm::mat4& canvasInverse,
                  float alpha, RectInt clip, bool hittable, const Visit& visit,
                  const std::function<void(const RectInt&)>& clipChanged) const;
  void Deliver(World& world, const PointerEvent& event);
  void Attach(World& world);

  ComponentList<Canvas> _canvases;
  std::vector<Pointer> _pointers;
  Ref<TextInputTarget> _focus;
  World* _world = nullptr;
};

/// Lays a tree of UI elements out at once, as the frame's layout step would (after a change that code
/// measures before the frame ends).
void RebuildLayoutNow(Entity& root);

}  // namespace Engine
