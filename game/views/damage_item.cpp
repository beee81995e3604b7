/*
 * Shows one floating number and animates it with three tweens: a rise, a short growth and a fade.
 * UpdateView resets text, colour, place, scale and opacity each time, so an item can be shown
 * again, and the end of the rise despawns it.
 */
#include "game/views/damage_item.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/scene/live.h"
#include "engine/tween/tweens.h"

namespace Components {
namespace {

// Ink for a plain hit, vermilion for a critical one, jade for healing, a pale ink wash for a miss.
constexpr Engine::Color kPlain = Engine::Color::Hex(0x2b2622);
constexpr Engine::Color kCritical = Engine::Color::Hex(0xd8402a);
constexpr Engine::Color kRecover = Engine::Color::Hex(0x2f9a64);
constexpr Engine::Color kMiss = Engine::Color::Hex(0x7d766c);

}  // namespace

void DamageItem::UpdateView(glm::vec3 position, float value, bool isCritical, bool isRecover, bool isMiss) {
  _value = value;
  _isCritical = isCritical;
  _isRecover = isRecover;
  _isMiss = isMiss;
  // Tweens left from an earlier showing would otherwise go on moving and fading the item against
  // the new ones.
  KillTweens();

  Engine::Text& text = *label;
  // A miss outranks healing, and healing outranks a critical hit, though the critical flag still
  // enlarges the item in each case.
  if (isMiss) {
    text.SetPlainText("闪避");
    text.color = kMiss;
  } else if (isRecover) {
    // Halves round away from zero, so 12.5 shows as "+13".
    text.SetPlainText(fmt::format("+{}", static_cast<long long>(std::lround(value))));
    text.color = kRecover;
  } else {
    text.SetPlainText(fmt::format("{}", static_cast<long long>(std::lround(value))));
    text.color = isCritical ? kCritical : kPlain;
  }

  Engine::Entity& entity = GetEntity();
  entity.SetPosition(position);
  const float scale = isCritical ? 1.35f : 1.0f;
  entity.SetLocalScale(glm::vec3(scale * 0.6f));
  group->alpha = 1;

  // The callback holds a reference that it checks first, so an item already gone isn't despawned.
  Engine::Ref<DamageItem> self(this);
  _tweens.push_back(
      Engine::MoveY(entity, position.y + kRiseHeight, kRiseSeconds).SetEase(Engine::Ease::OutCubic).OnComplete([self] {
        if (DamageItem* item = Engine::Live(self)) {
          item->OnDespawn();
        }
      }));
  _tweens.push_back(Engine::ScaleTo(entity, glm::vec3(scale), 0.15f).SetEase(Engine::Ease::OutCubic));
  // The delay of 0.7 - 0.3 = 0.4 seconds makes the fade end together with the rise.
  _tweens.push_back(Engine::FadeTo(*group, 0, 0.3f).SetDelay(kRiseSeconds - 0.3f).SetEase(Engine::Ease::InQuad));
}

void DamageItem::KillTweens() {
  for (Engine::Tween& tween : _tweens) tween.Kill();
  _tweens.clear();
}

void DamageItem::OnDestroy() { KillTweens(); }

}  // namespace Components
