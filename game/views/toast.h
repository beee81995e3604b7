/*
 * Declares the notice and the stack that owns the layout. Code calls the static Add; the item
 * reports its end through OnDismissAction, so it needs no knowledge of the stack.
 */
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/singleton_behaviour.h"

namespace Components {

/// One short notice of the toast stack: fades in, stands 2.4 s of real time, then shrinks and fades out.
class ToastItem final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<ToastItem>& fields) {
    fields.Add("textTip", &ToastItem::textTip, Engine::Required)
        .Add("canvasGroup", &ToastItem::canvasGroup, Engine::Required);
  }

  // Seconds for the fade in, and again for the shrink and fade out.
  static constexpr float Duration = 0.1f;
  static constexpr float kShowSeconds = 2.4f;
  static inline const glm::vec3 DismissScale{0.6f, 0.6f, 0.6f};

  Engine::Ref<Engine::Text> textTip;
  Engine::Ref<Engine::CanvasGroup> canvasGroup;

  float Height() const { return _height; }
  // Called once the fade out is over; the stack destroys the item in it, so nothing should use the
  // item afterwards.
  std::function<void(ToastItem&)> OnDismissAction;

  void Show(const std::string& text);
  void Dismiss();
  void UpdatePositionY(float posY, float duration);
  bool HasDismissed() const { return _hasDismissed; }

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  static Engine::Routine AutoDismissCoroutine(Engine::Ref<ToastItem> self);
  static Engine::Routine DismissCoroutine(Engine::Ref<ToastItem> self);

  // Kept so that OnDestroy can stop tweens still acting on this item.
  std::vector<Engine::Tween> _tweenAnimations;
  // Stays null when the entity has no rect transform; the height is then 0 and position updates do
  // nothing.
  Engine::RectTransform* _trans = nullptr;
  float _height = 0;
  bool _hasDismissed = false;
};

/// The stack of short notices under the top of the screen; any code calls Toast::Add with the text.
class Toast final : public Zorvek::Runtime::Core::SingletonBehaviour<Toast> {
 public:
  static void Describe(Engine::Fields<Toast>& fields) {
    fields.Add("toastNode", &Toast::toastNode, Engine::Required)
        .Add("toastItemSample", &Toast::toastItemSample, Engine::Required);
  }

  // Reaching this number pushes out the oldest, so at most five stay laid out after an add.
  static constexpr int MaxToastCount = 6;
  // Anchored height of the newest item; older ones go further down, into the negative.
  static constexpr float kTopY = -250;
  static constexpr float kGap = 20;

  Engine::Ref<Engine::Entity> toastNode;
  Engine::Ref<ToastItem> toastItemSample;

  static void Add(const std::string& text);
  void AddToast(const std::string& text);
  void UpdateToastPositions();
  void OnToastDismissed(ToastItem& item);
  /// The items laid out now, oldest first.
  const std::vector<Engine::Ref<ToastItem>>& Items() const { return _toastList; }

 private:
  // Oldest first. An item that times out stays listed, and keeps its place, until its fade ends.
  std::vector<Engine::Ref<ToastItem>> _toastList;
};

}  // namespace Components
