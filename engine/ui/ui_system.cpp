/*
 * Runs the UI's share of a frame: OnInput delivers pointer events and typed text,
 * OnAfterLateUpdate lays the canvases out, and Paint draws them. Painting and hit testing share
 * one traversal, Walk, over the canvases in SortedCanvases order, so what is drawn last is also
 * what a press hits first. A press is remembered in _pointers from Down to Up, and later events go
 * to the handlers found at the press. Exceptions from handlers, layout and painting are logged one
 * by one so that the rest of the frame goes on.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <glm/mat4x4.hpp>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/affine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

// Where an entity stands in the tree, for the order of canvases: the scene's place, then sibling indices.
std::vector<int> TreeKey(const Entity& entity) {
  // Collected from the entity up to its root, then the scene, and reversed so that the comparison
  // starts at the scene. The second child of the first root in the first scene gets {0, 0, 1}, if
  // sibling indices count from 0.
  std::vector<int> key;
  for (const Entity* e = &entity; e; e = e->Parent()) key.push_back(e->SiblingIndex());
  const auto scenes = entity.GetWorld().Scenes();
  const auto at = std::find(scenes.begin(), scenes.end(), &entity.GetScene());
  key.push_back(static_cast<int>(at - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

// Overlays rank last, so they paint over the other modes whatever their sortingOrder.
int ModeRank(CanvasRenderMode mode) { return mode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0; }

// Climbs from the pressed entity to the first one with an active handler of this kind; a disabled
// handler is passed over. Returns the Component so that it can be kept in a Ref and compared;
// callers cast it back.
template <typename Handler>
Component* NearestHandler(const Entity* from) {
  for (const Entity* e = from; e; e = e->Parent()) {
    for (Component* c : e->Components()) {
      if (dynamic_cast<Handler*>(c) && c->IsActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

void UiSystem::Add(Canvas& canvas) { _canvases.Add(canvas); }
void UiSystem::Remove(Canvas& canvas) { _canvases.Remove(canvas); }

// Repeated at the start of the input and layout steps. SetFocus needs _world to reach the window's
// input.
void UiSystem::Attach(World& world) {
  _world = &world;
  if (auto* renderer = world.GetSystem<Renderer>()) renderer->SetOverlay(this);
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  struct Keyed {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Keyed> keyed;
  for (Canvas* c : _canvases.Items()) {
    if (!c->IsActiveAndEnabled()) continue;
    // A canvas inside another is painted with its parent's tree.
    const Entity* parent = c->GetEntity().Parent();
    if (parent && parent->GetComponentInParent<Canvas>()) continue;
    keyed.push_back({c, TreeKey(c->GetEntity())});
  }
  // Tree keys differ between canvases, so the order is total.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    const int ma = ModeRank(a.canvas->renderMode), mb = ModeRank(b.canvas->renderMode);
    if (ma != mb) return ma < mb;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  for (auto& k : keyed) out.push_back(k.canvas);
  return out;
}

void UiSystem::Walk(const Canvas& canvas, const Visit& visit,
                    const std::function<void(const RectInt&)>& clipChanged) const {
  const RectInt clip = canvas.ClipRect();
  if (clip.width <= 0 || clip.height <= 0) return;
  if (clipChanged) clipChanged(clip);
  const Affine2D base = canvas.CanvasToPixels();
  WalkEntity(canvas, canvas.GetEntity(), base, canvas.GetEntity().WorldToLocal(), 1, clip, true, visit, clipChanged);
}

// Visits an entity's graphics before its children, so children paint over their parent. alpha,
// clip and hittable are passed by value, so what a group or mask changes reaches its descendants
// but not its siblings.
void UiSystem::WalkEntity(const Canvas& canvas, const Entity& entity, const Affine2D& base,
                          const glm::mat4& canvasInverse, float alpha, RectInt clip, bool hittable, const Visit& visit,
                          const std::function<void(const RectInt&)>& clipChanged) const {
  if (!entity.ActiveInHierarchy() || entity.IsDestroyed()) return;
  // Group alphas multiply: 0.5 inside 0.5 gives 0.25. Once a group blocks hits from its subtree, a
  // nested group cannot allow them again.
  if (auto* group = entity.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    alpha *= group->alpha;
    hittable = hittable && group->blocksRaycasts;
  }
  // Goes from the element's space through the world into the canvas's space, then to pixels. The
  // canvas entity is already in that space and uses base as it is.
  const Affine2D toPixels =
      &entity == &canvas.GetEntity() ? base : Compose(base, Affine2D::From(canvasInverse * entity.LocalToWorld()));
  for (Graphic* graphic : entity.GetComponents<Graphic>()) {
    if (graphic->Enabled()) visit(*graphic, toPixels, alpha, clip, hittable);
  }
  // The mask is applied after the entity's own graphics were visited, so it clips only the
  // children.
  const RectInt outer = clip;
  if (auto* mask = entity.GetComponent<RectMask>(); mask && mask->Enabled()) {
    if (auto* rect = RectOf(entity)) {
      clip = Intersect(clip, PixelBounds(toPixels, rect->GetRect()));
      if (clipChanged) clipChanged(clip);
    }
  }
  for (std::size_t i = 0; i < entity.ChildCount(); ++i) {
    WalkEntity(canvas, entity.Child(i), base, canvasInverse, alpha, clip, hittable, visit, clipChanged);
  }
  // Restores the outer clip for the siblings that follow; without it they would be painted in the
  // mask's pass.
  if (!(clip == outer) && clipChanged) clipChanged(outer);
}

void UiSystem::Paint(World&, DrawList& list, Renderer& renderer) {
  for (Canvas* canvas : SortedCanvases()) {
    Walk(
        *canvas,
        [&](Graphic& graphic, const Affine2D& toPixels, float alpha, const RectInt&, bool) {
          if (alpha <= 0) return;
          UiPaint paint{list, renderer, toPixels, alpha};
          try {
            graphic.Paint(paint);
          } catch (const std::exception& e) {
            Log::Write(LogType::Exception, fmt::format("Paint of {}: {}", graphic.LogName(), e.what()));
          }
        },
        [&](const RectInt& clip) { list.BeginPass(clip, nullptr); });
  }
}

Graphic* UiSystem::Raycast(glm::vec2 windowPoint) {
  Graphic* top = nullptr;
  for (Canvas* canvas : SortedCanvases()) {
    Walk(
        *canvas,
        [&](Graphic& graphic, const Affine2D& toPixels, float, const RectInt& clip, bool hittable) {
          if (!hittable || !graphic.raycastTarget || !Contains(clip, windowPoint)) return;
          const auto inverse = Inverse(toPixels);
          if (!inverse) return;
          const glm::vec2 local = (*inverse)(windowPoint);
          const Rect r = graphic.GetRect();
          // Later graphics are painted over earlier ones, so each hit replaces the one before and
          // the last one standing is the topmost.
          if (local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height) top = &graphic;
        },
        nullptr);
  }
  return top;
}

std::optional<Affine2D> UiSystem::ElementToPixels(const Entity& element) const {
  const Canvas* canvas = nullptr;
  for (const Entity* e = &element; e; e = e->Parent()) {
    // Keeps climbing after a match, so the outermost canvas wins, as it does in SortedCanvases.
    if (auto* c = e->GetComponent<Canvas>()) canvas = c;
  }
  if (!canvas) return std::nullopt;
  return canvas->ElementToPixels(element);
}

std::optional<glm::vec2> UiSystem::WindowToLocal(const Entity& element, glm::vec2 windowPoint) const {
  const auto toPixels = ElementToPixels(element);
  if (!toPixels) return std::nullopt;
  const auto inverse = Inverse(*toPixels);
  if (!inverse) return std::nullopt;
  return (*inverse)(windowPoint);
}

void UiSystem::SetFocus(TextInputTarget* target) {
  TextInputTarget* old = _focus.TryGet();
  if (old == target) return;
  // Stored before the callbacks run, so a handler that asks for Focus already sees the new target.
  _focus = Ref<TextInputTarget>(target);
  if (_world) _world->GetInput().SetTextInputWanted(target != nullptr);
  if (old) old->OnFocusChanged(false);
  if (target) target->OnFocusChanged(true);
}

TextInputTarget* UiSystem::Focus() const { return _focus.TryGet(); }

void UiSystem::OnInput(World& world) {
  Attach(world);
  Input& input = world.GetInput();
  // Pointer events come first: a press that moves the focus decides which field gets this frame's
  // text.
  for (const PointerEvent& event : input.TakePointerEvents()) Deliver(world, event);
  // A field that lost its entity lets the keyboard go.
  if (!_focus && input.TextInputWanted()) input.SetTextInputWanted(false);
  TextInputTarget* focus = _focus.TryGet();
  for (const std::string& text : input.TakeText()) {
    if (focus) focus->OnTextInput(text);
  }
  for (EditKey key : input.TakeKeys()) {
    if (focus) focus->OnEditKey(key);
  }
  if (focus) focus->OnComposition(input.CurrentComposition());
}

// Down finds the handlers and stores them. Move and Up use the stored ones, so a drag keeps its
// target after the pointer has left it.
void UiSystem::Deliver(World& world, const PointerEvent& event) {
  auto found =
      std::find_if(_pointers.begin(), _pointers.end(), [&](const Pointer& p) { return p.id == event.pointerId; });
  // Scales the threshold with the screen's width: at half the reference width, 20 reference pixels
  // become 10 window pixels.
  const float threshold = kDragThreshold * ScreenSize(world).x / Canvas::kReferenceResolution.x;
  auto call = [&](const char* what, const std::function<void()>& run) {
    try {
      run();
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, fmt::format("{} : {}", what, e.what()));
    }
  };
  if (event.phase == PointerEvent::Phase::Down) {
    // A second Down with the same id replaces the earlier press, which gets no Up.
    if (found != _pointers.end()) _pointers.erase(found);
    Pointer p;
    p.id = event.pointerId;
    p.press = p.last = event.position;
    Graphic* hit = Raycast(event.position);
    const Entity* at = hit ? &hit->GetEntity() : nullptr;
    p.hit = at ? Ref<Entity>(const_cast<Entity*>(at)) : Ref<Entity>();
    p.down = NearestHandler<PointerDownHandler>(at);
    p.click = NearestHandler<PointerClickHandler>(at);
    p.drag = NearestHandler<DragHandler>(at);
    // A press anywhere but the focused field takes the focus away from it.
    if (TextInputTarget* focus = _focus.TryGet()) {
      auto* focused = dynamic_cast<Component*>(focus);
      // The focused field is recognised as the click handler found by this press, so a text target
      // must also be a PointerClickHandler component to keep its focus.
      if (!focused || focused != p.click.TryGet()) SetFocus(nullptr);
    }
    PointerEventData data{p.id, event.position, p.press, {0, 0}, p.hit, false, false};
    _pointers.push_back(p);
    if (auto* drag = dynamic_cast<DragHandler*>(p.drag.TryGet()))
      call("OnPotentialDrag", [&] { drag->OnPotentialDrag(data); });
    if (auto* down = dynamic_cast<PointerDownHandler*>(p.down.TryGet())) {
      call("OnPointerDown", [&] { down->OnPointerDown(data); });
    }
    return;
  }
  // A Move or Up with no remembered Down, such as hovering, is ignored.
  if (found == _pointers.end()) return;
  Pointer& p = *found;
  // The delta must be taken before p.last moves on to this event.
  PointerEventData data{p.id, event.position, p.press, event.position - p.last, p.hit, p.dragging, false};
  p.last = event.position;
  if (event.phase == PointerEvent::Phase::Move) {
    if (!p.dragging && glm::length(event.position - p.press) >= threshold && p.drag) {
      // With a threshold of 20, a press at x = 100 followed by moves to 115 and 125 starts the
      // drag at 125 with a delta of 25, not 10. OnBeginDrag and the first OnDrag both receive it.
      p.dragging = data.dragging = true;
      // The drag takes the whole way from the press, so nothing of the move is lost to the threshold.
      data.delta = event.position - p.press;
      if (auto* drag = dynamic_cast<DragHandler*>(p.drag.TryGet()))
        call("OnBeginDrag", [&] { drag->OnBeginDrag(data); });
    }
    if (p.dragging) {
      if (auto* drag = dynamic_cast<DragHandler*>(p.drag.TryGet())) call("OnDrag", [&] { drag->OnDrag(data); });
    } else if (glm::length(event.position - p.press) >= threshold) {
      // Moved away without anything to drag: no longer a tap.
      p.click.Reset();
    }
    return;
  }
  // Up.
  Pointer ended = p;
  // p refers into the vector and is invalid after the erase, so the code below uses the copy.
  _pointers.erase(found);
  if (auto* up = dynamic_cast<PointerUpHandler*>(ended.down.TryGet()))
    call("OnPointerUp", [&] { up->OnPointerUp(data); });
  if (ended.dragging) {
    if (auto* drag = dynamic_cast<DragHandler*>(ended.drag.TryGet())) call("OnEndDrag", [&] { drag->OnEndDrag(data); });
    // A finished drag does not also count as a click.
    return;
  }
  Graphic* hit = Raycast(event.position);
  Component* click = NearestHandler<PointerClickHandler>(hit ? &hit->GetEntity() : nullptr);
  // A click needs the same handler under the press and the release. A press that moved too far has
  // had its click reset, so it cannot match.
  if (click && click == ended.click.TryGet()) {
    if (auto* handler = dynamic_cast<PointerClickHandler*>(click))
      call("OnPointerClick", [&] { handler->OnPointerClick(data); });
  }
}

void UiSystem::OnAfterLateUpdate(World& world) {
  Attach(world);
  for (Canvas* canvas : SortedCanvases()) {
    // One canvas that cannot be laid out (a label with no font to measure by) leaves the others be.
    try {
      // The canvas takes its size before the tree is laid out inside it.
      canvas->FitToScreen();
      LayOutTree(canvas->GetEntity());
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, fmt::format("layout of {}: {}", canvas->LogName(), e.what()));
    }
  }
}

// Fits the canvases at or above root first, then lays out only root's subtree. Nothing is caught
// here, so a layout error reaches the caller.
void RebuildLayoutNow(Entity& root) {
  for (Entity* e = &root; e; e = e->Parent()) {
    if (auto* canvas = e->GetComponent<Canvas>()) canvas->FitToScreen();
  }
  LayOutTree(root);
}

}  // namespace Engine
