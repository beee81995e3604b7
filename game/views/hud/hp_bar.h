#pragma once

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/reference_collector.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/views/hud/i_health.h"

namespace Components {

/// The bar over a character or a breakable object: its fill slides left out of its mask as health drops,
/// green for the hero and red for the others, with "current/max" beside it. Not shown in the town.
class HpBar final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<HpBar>& fields) { fields.Add("isPlayer", &HpBar::isPlayer); }

  /// Called by the owner on every change of its health.
  void Refresh();
  Engine::UiImage* Fill() const { return isPlayer ? _greenFill.TryGet() : _redFill.TryGet(); }
  float MaxWidth() const { return _maxWidth; }
  /// The health it shows, while its owner lives.
  const IHealth* Health() const;

  bool isPlayer = false;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Engine::Ref<Zorvek::Runtime::Core::ReferenceCollector> _rc;
  Engine::Ref<Engine::UiImage> _redFill;
  Engine::Ref<Engine::UiImage> _greenFill;
  Engine::Ref<Engine::Text> _hpNum;
  float _maxWidth = 0;
  /// The component above the bar that shows its health (a character, a chest).
  Engine::Ref<Engine::Component> _owner;
};

}  // namespace Components
