/*
 * Gives graphics their rectangle and decides, by walking up the tree, whether an element may take
 * taps.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

Rect Graphic::GetRect() const {
  if (auto* rect = RectOf(GetEntity())) return rect->GetRect();
  return {0, 0, 0, 0};
}

bool GroupsAllowInteraction(const Entity& entity) {
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (auto* group = e->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable) return false;
    // The walk stops here after the group check, so a group on the canvas entity itself still
    // counts.
    if (auto* canvas = e->GetComponent<Canvas>(); canvas && canvas->Enabled()) break;
  }
  return true;
}

}  // namespace Engine
