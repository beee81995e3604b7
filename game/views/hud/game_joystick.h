#pragma once

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace Components {

/// The floating movement stick: it appears where the finger touches its area, and its value (inside the
/// stick's radius in proportion, outside a unit vector) is the direction the hero walks. A scene load
/// releases it.
class GameJoystick final : public Engine::Component,
                           public Engine::PointerDownHandler,
                           public Engine::PointerUpHandler,
                           public Engine::DragHandler {
 public:
  static void Describe(Engine::Fields<GameJoystick>& fields) {
    fields.Add("joystick", &GameJoystick::joystick, Engine::Required)
        .Add("handle", &GameJoystick::handle, Engine::Required);
  }

  void OnPointerDown(Engine::PointerEventData& event) override;
  void OnDrag(Engine::PointerEventData& event) override;
  void OnPointerUp(Engine::PointerEventData& event) override;
  /// Hides the stick and stops the hero.
  void Release();

  glm::vec2 Input() const { return _input; }
  bool IsDragging() const { return _isDrag; }

  /// The stick's base and its knob.
  Engine::Ref<Engine::RectTransform> joystick;
  Engine::Ref<Engine::RectTransform> handle;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void Drag(glm::vec2 windowPoint);
  void Write(glm::vec2 value);

  static constexpr glm::vec2 _center{0.5f, 0.5f};
  Engine::Ref<Engine::RectTransform> _baseRect;
  glm::vec2 _input{0.0f};
  bool _isDrag = false;
};

}  // namespace Components
