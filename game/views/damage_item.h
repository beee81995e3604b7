#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/foundation/spawning/spawnable_object.h"

namespace Components {

/// A floating number over the world (a hit, a critical hit, a miss, a healing): it shows at a position,
/// rises and fades, and gives itself back to its pool when the rise ends.
class DamageItem final : public SpawnableObject {
 public:
  static void Describe(Engine::Fields<DamageItem>& fields) {
    fields.Add("label", &DamageItem::label, Engine::Required).Add("group", &DamageItem::group, Engine::Required);
  }

  static constexpr float kRiseSeconds = 0.7f;
  static constexpr float kRiseHeight = 0.9f;

  Engine::Ref<Engine::Text> label;
  Engine::Ref<Engine::CanvasGroup> group;

  /// Shows `value` at the world position, styled by the flags; a miss shows "闪避" instead of the value.
  void UpdateView(glm::vec3 position, float value, bool isCritical, bool isRecover, bool isMiss);

  // What the last UpdateView showed.
  float Value() const { return _value; }
  bool IsCritical() const { return _isCritical; }
  bool IsRecover() const { return _isRecover; }
  bool IsMiss() const { return _isMiss; }

 protected:
  void OnDestroy() override;

 private:
  void KillTweens();

  std::vector<Engine::Tween> _tweens;
  float _value = 0;
  bool _isCritical = false;
  bool _isRecover = false;
  bool _isMiss = false;
};

}  // namespace Components
