#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Entity;

/// One pointer's event as a handler gets it. Positions are window pixels from the top-left corner.
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// Since the last event of this pointer.
  glm::vec2 delta{0.0f};
  /// The element the pointer went down on (the hit graphic's entity).
  Ref<Entity> pressed;
  bool dragging = false;
  /// Set by a handler that takes the event; an event not used bubbles no further either way.
  bool used = false;
};

// The handlers: a component implements the ones it takes. An event goes to the nearest handler at or above
// the element that was hit.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& event) = 0;
};
/// Down and up on the same handler without a drag between them.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& event) = 0;
};
/// A pointer moved past the drag threshold while down: begin, each move, end.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  /// The pointer went down on or under the handler; a drag may follow (a gliding list stops here).
  virtual void OnPotentialDrag(PointerEventData& event) {}
  virtual void OnBeginDrag(PointerEventData& event) {}
  virtual void OnDrag(PointerEventData& event) = 0;
  virtual void OnEndDrag(PointerEventData& event) {}
};

}  // namespace Engine
