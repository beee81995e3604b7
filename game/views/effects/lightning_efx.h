#pragma once

#include <functional>

#include "engine/physics/contact_handler.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// One bolt of a shaman's lightning: its trigger reports the hero walking into it, but only once it is
/// armed; it ends itself with its flash.
class LightningEfx final : public Zorvek::Runtime::Core::ZorvekBehaviour, public Engine::ContactHandler {
 public:
  bool Ready() const { return _ready; }
  void SetReady(bool ready) { _ready = ready; }
  std::function<void()> OnHitAction;

  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  bool _ready = false;
};

}  // namespace Components
