/*
 * Builds the ready-made tweens by wrapping a property's getter and setter in functions over
 * glm::vec4, the one value type the tween system handles; shorter values fill the first components
 * and leave the others 0. The lambdas hold raw pointers to the object that is also passed as the
 * tween's target, whose life the system checks before it calls them. The world needs a tween
 * system, or `Tweens` throws.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Engine {
namespace {

// The member pointers choose the property, so one body serves local position, world position and
// scale. It writes all three components at each step, and so overwrites whatever else moved one of
// them in between.
Tween Vector3(Entity& e, glm::vec3 (Entity::*get)() const, void (Entity::*set)(glm::vec3), glm::vec3 to,
              float duration) {
  Entity* p = &e;
  return Tweens(e.GetWorld())
      .Start(
          e, [p, get] { return glm::vec4((p->*get)(), 0); }, [p, set](glm::vec4 v) { (p->*set)(glm::vec3(v)); },
          glm::vec4(to, 0), duration);
}

// One axis of a vector property, the others left as they stand at each step.
Tween Axis(Entity& e, glm::vec3 (Entity::*get)() const, void (Entity::*set)(glm::vec3), int axis, float to,
           float duration) {
  Entity* p = &e;
  return Tweens(e.GetWorld())
      .Start(
          e, [p, get, axis] { return glm::vec4((p->*get)()[axis], 0, 0, 0); },
          [p, get, set, axis](glm::vec4 v) {
            // Reading the vector afresh lets an x and a y tween run together on one entity: each
            // keeps what the other wrote.
            glm::vec3 now = (p->*get)();
            now[axis] = v.x;
            (p->*set)(now);
          },
          glm::vec4(to, 0, 0, 0), duration);
}

// The world is a parameter of its own because the target is known here only as an Object.
Tween Scalar(const Object& target, std::function<float()> get, std::function<void(float)> set, float to, float duration,
             World& world) {
  return Tweens(world).Start(
      target, [get = std::move(get)] { return glm::vec4(get(), 0, 0, 0); },
      [set = std::move(set)](glm::vec4 v) { set(v.x); }, glm::vec4(to, 0, 0, 0), duration);
}

}  // namespace

Tween MoveLocalX(Entity& e, float to, float d) {
  return Axis(e, &Entity::LocalPosition, &Entity::SetLocalPosition, 0, to, d);
}
Tween MoveLocalY(Entity& e, float to, float d) {
  return Axis(e, &Entity::LocalPosition, &Entity::SetLocalPosition, 1, to, d);
}
Tween MoveLocal(Entity& e, glm::vec3 to, float d) {
  return Vector3(e, &Entity::LocalPosition, &Entity::SetLocalPosition, to, d);
}
Tween MoveX(Entity& e, float to, float d) { return Axis(e, &Entity::Position, &Entity::SetPosition, 0, to, d); }
Tween MoveY(Entity& e, float to, float d) { return Axis(e, &Entity::Position, &Entity::SetPosition, 1, to, d); }
Tween Move(Entity& e, glm::vec3 to, float d) { return Vector3(e, &Entity::Position, &Entity::SetPosition, to, d); }
Tween ScaleTo(Entity& e, glm::vec3 to, float d) {
  return Vector3(e, &Entity::LocalScale, &Entity::SetLocalScale, to, d);
}
// Scales the three axes alike: 2 becomes (2, 2, 2).
Tween ScaleTo(Entity& e, float to, float d) { return ScaleTo(e, glm::vec3(to), d); }

Tween RotateZ(Entity& e, float degrees, float d) {
  Entity* p = &e;
  // The angle is kept as the tween's own number, so that −360 is a turn and not the same as 0.
  return Scalar(
      e,
      [p] {
        // Angles above 180 are read as their negative twins: an entity at 350 starts from -10, so
        // a tween to 0 turns 10 degrees and not 350.
        const float z = p->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
      },
      [p](float z) {
        glm::vec3 angles = p->LocalEulerAngles();
        // Once the start is taken, stepping doesn't read the angle back, so z can run past -180 on
        // its way from 0 to -360 without being folded over. Only z is replaced; x and y keep their
        // current values.
        angles.z = z;
        p->SetLocalEulerAngles(angles);
      },
      degrees, d, e.GetWorld());
}

Tween MoveAnchored(RectTransform& rect, glm::vec2 to, float d) {
  RectTransform* p = &rect;
  return Tweens(rect.GetWorld())
      .Start(
          rect, [p] { return glm::vec4(p->AnchoredPosition(), 0, 0); },
          [p](glm::vec4 v) { p->SetAnchoredPosition({v.x, v.y}); }, glm::vec4(to, 0, 0), d);
}

Tween MoveAnchoredX(RectTransform& rect, float to, float d) {
  RectTransform* p = &rect;
  // y is read at each write, so this can run beside MoveAnchoredY on the same rectangle.
  return Scalar(
      rect, [p] { return p->AnchoredPosition().x; },
      [p](float x) { p->SetAnchoredPosition({x, p->AnchoredPosition().y}); }, to, d, rect.GetWorld());
}

Tween MoveAnchoredY(RectTransform& rect, float to, float d) {
  RectTransform* p = &rect;
  return Scalar(
      rect, [p] { return p->AnchoredPosition().y; },
      [p](float y) { p->SetAnchoredPosition({p->AnchoredPosition().x, y}); }, to, d, rect.GetWorld());
}

Tween FadeTo(CanvasGroup& group, float alpha, float d) {
  CanvasGroup* p = &group;
  return Scalar(group, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, d, group.GetWorld());
}

Tween FadeTo(Graphic& graphic, float alpha, float d) {
  Graphic* p = &graphic;
  return Scalar(graphic, [p] { return p->Alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, d, graphic.GetWorld());
}

Tween FillTo(UiImage& image, float amount, float d) {
  UiImage* p = &image;
  return Scalar(
      image, [p] { return p->FillAmount(); }, [p](float a) { p->SetFillAmount(a); }, amount, d, image.GetWorld());
}

Tween TypeText(Text& label, std::string text, float d) {
  Text* p = &label;
  // The text goes in before the count is taken below, so that the count is of the new text.
  label.SetText(std::move(text));
  // Set at once, because the tween makes its first write only when the system next steps.
  label.maxVisibleCharacters = 0;
  const float count = static_cast<float>(label.VisibleCharacterCount());
  // Runs from a fixed 0 to the character count. The small addition before the floor makes up for
  // float error: 2.99999 becomes 3.00009 and shows 3 characters, not 2.
  Tween tween = Scalar(
      label, [] { return 0.0f; },
      [p](float shown) { p->maxVisibleCharacters = static_cast<int>(std::floor(shown + 1e-4f)); }, count, d,
      label.GetWorld());
  // Linear easing gives each character an equal share of the time: 20 characters over 2 seconds
  // come one every 0.1 seconds. The on-complete replaces the count with -1; a kill without
  // completion skips that and leaves the count reached so far.
  tween.SetEase(Ease::Linear).OnComplete([p] { p->maxVisibleCharacters = -1; });
  return tween;
}

}  // namespace Engine
