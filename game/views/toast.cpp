/*
 * Shows, stacks and removes notices. Toast clones the template for each text, lays the items out
 * and gives each a callback; the item runs its own timer and fade, then calls back so that the
 * stack destroys it and closes the gap. All waits and tweens use unscaled time.
 */
#include "game/views/toast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/entity.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Components {

void ToastItem::OnWake() {
  _trans = GetComponent<Engine::RectTransform>();
  // The height is read once, here, and the layout keeps using that value.
  _height = _trans ? _trans->sizeDelta.y : 0;
}

void ToastItem::OnDestroy() {
  for (Engine::Tween& tween : _tweenAnimations) tween.Kill(false);
  _tweenAnimations.clear();
}

void ToastItem::Show(const std::string& text) {
  textTip->SetPlainText(text);
  _tweenAnimations.push_back(Engine::FadeTo(*canvasGroup, 1, Duration).SetUnscaled());
  StartRoutine(AutoDismissCoroutine(Engine::Ref<ToastItem>(this)));
}

void ToastItem::Dismiss() {
  // An item pushed out by newer ones still has its timer running; this flag makes the later call
  // harmless.
  if (_hasDismissed) return;
  _hasDismissed = true;
  StartRoutine(DismissCoroutine(Engine::Ref<ToastItem>(this)));
}

void ToastItem::UpdatePositionY(float posY, float duration) {
  if (!_trans) return;
  // Without a duration, or less than one unit from the target, the item is placed at once and no
  // tween is made.
  if (duration <= 0 || std::abs(_trans->AnchoredPosition().y - posY) < 1) {
    _trans->SetAnchoredPosition({_trans->AnchoredPosition().x, posY});
    return;
  }
  _tweenAnimations.push_back(Engine::MoveAnchoredY(*_trans, posY, duration).SetUnscaled());
}

Engine::Routine ToastItem::AutoDismissCoroutine(Engine::Ref<ToastItem> self) {
  co_await Engine::WaitUnscaledSeconds(kShowSeconds);
  if (self) self->Dismiss();
}

Engine::Routine ToastItem::DismissCoroutine(Engine::Ref<ToastItem> self) {
  self->_tweenAnimations.push_back(Engine::ScaleTo(self->GetEntity(), DismissScale, Duration).SetUnscaled());
  Engine::Tween fade = Engine::FadeTo(*self->canvasGroup, 0, Duration).SetUnscaled();
  self->_tweenAnimations.push_back(fade);
  // The shrink lasts as long as the fade, so waiting for the fade covers both.
  co_await fade;
  if (self && self->OnDismissAction) self->OnDismissAction(*self);
}

void Toast::Add(const std::string& text) {
  if (auto toast = Instance()) toast->AddToast(text);
}

void Toast::AddToast(const std::string& text) {
  // A stack made on demand (a scene without the authored one) has no links and nowhere to show the notice.
  if (!toastItemSample || !toastNode) {
    Engine::Log::Warning("Toast: no toast template in this scene; not shown: {}", text);
    return;
  }
  Engine::Entity& clone = toastItemSample->GetEntity().Clone(toastNode.Raw());
  clone.SetActive(true);
  auto* item = clone.GetComponent<ToastItem>();
  _toastList.emplace_back(item);
  // The sixth item makes the size 6, so the oldest leaves the list at once and five are laid out
  // while it fades.
  if (static_cast<int>(_toastList.size()) >= MaxToastCount) {
    Engine::Ref<ToastItem> oldest = _toastList.front();
    _toastList.erase(_toastList.begin());
    if (oldest) oldest->Dismiss();
  }
  UpdateToastPositions();
  Engine::Ref<Toast> self(this);
  item->OnDismissAction = [self](ToastItem& dismissed) {
    if (self) self->OnToastDismissed(dismissed);
  };
  item->Show(text);
}

void Toast::UpdateToastPositions() {
  float target = kTopY;
  for (auto it = _toastList.rbegin(); it != _toastList.rend(); ++it) {
    if (!*it) continue;
    // Walks from newest to oldest, and in this reversed order the previous item is the newer one
    // above. With heights of 60 the targets are -250, -330 and -410.
    if (it != _toastList.rbegin()) target -= (*std::prev(it))->Height() + kGap;
    (*it)->UpdatePositionY(target, 0.2f);
  }
}

void Toast::OnToastDismissed(ToastItem& item) {
  item.GetEntity().Destroy();
  std::erase_if(_toastList, [&](const Engine::Ref<ToastItem>& each) { return each.Raw() == &item; });
  UpdateToastPositions();
}

}  // namespace Components
