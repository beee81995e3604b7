/*
 * Ties placed scene objects to the position manager and the event bus. On wake a point registers
 * its id and place, and on destruction it takes them back; without a manager both steps are
 * skipped. Points that can be hidden also listen for show events, and areas turn the first contact
 * of a body on the player layer into an EnterArea quest event.
 */
#include "game/progression/positions/position_components.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_layers.h"
#include "framework/core/z_log.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/progression/quests/quest_event_args.h"

namespace Components {

using Managers::Event::EventExtensions;
using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

void PositionShowCtrlComponent::OnWake() {
  // Made at wake and kept while hidden, so that a hidden point still hears the event that shows it.
  if (EventExtensions::FindBus()) EventExtensions::Subscribe<Managers::PositionShowEventArgs>(*this);
}

// With nothing saved the pair is {false, false} and the authored flag decides, so
// disableAfterAwake = true gives hidden. A saved {true, true} shows the object in spite of that
// flag.
bool PositionShowCtrlComponent::ShouldShow() const {
  auto* positions = Managers::GameEntry::Position();
  const auto [saved, shown] = positions ? positions->ShowState(GetId()) : std::pair<bool, bool>{false, false};
  return saved ? shown : !disableAfterAwake;
}

void PositionShowCtrlComponent::OnStart() { SetActive(ShouldShow()); }

void PositionShowCtrlComponent::OnEvent(const EventSender&, const Managers::PositionShowEventArgs& e) {
  if (e.Id == GetId()) SetActive(e.Show);
}

void PositionShowCtrlComponent::OnDestroy() { EventExtensions::Unsubscribe<Managers::PositionShowEventArgs>(*this); }

void Position::OnWake() {
  // This override replaces the base's wake, so the subscription to show events is made only
  // through this explicit call.
  PositionShowCtrlComponent::OnWake();
  auto* positions = Managers::GameEntry::Position();
  // The manager refuses id 0, an id already registered and an id without a config row; the object
  // then stays in the scene and the error is logged.
  if (positions && !positions->Register(id, GetEntity().Position())) {
    ZLog::Error(fmt::format("[Position]Register failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Position::OnDestroy() {
  PositionShowCtrlComponent::OnDestroy();
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Unregister(id)) {
    ZLog::Error(fmt::format("[Position]Unregister failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Trigger::OnWake() {
  _playerLayer = Engine::PhysicsLayers::IdOf("Player");
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Register(id, GetEntity().Position())) {
    ZLog::Error(fmt::format("[Trigger]Register failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Trigger::OnDestroy() {
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Unregister(id)) {
    ZLog::Error(fmt::format("[Trigger]Unregister failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

// Exits are passed on whatever the layer, because Enter lists a collider before its layer is
// looked at; an entry left behind would keep the body's next visit from counting as first.
void Trigger::OnTriggerExit(Engine::Collider& other) { _visitors.Exit(other); }

void Trigger::OnTriggerEnter(Engine::Collider& other) {
  // The hero's feet and its hitbox are one visit, not two.
  if (!_visitors.Enter(other)) return;
  const int layer = other.GetEntity().Layer();
  ZLog::InfoFormat("Enter Area {0}, layer : {1}", id, layer);
  if (layer != _playerLayer) {
    ZLog::WarningFormat("layer : {0}, not player layer {1}", layer, _playerLayer);
    return;
  }
  if (auto* bus = EventExtensions::FindBus()) {
    bus->Trigger(EventSender(this), Managers::Quests::QuestEventArgs{Managers::Quests::EventType::EnterArea, id, {}},
                 TriggerMode::RightNow);
  }
}

}  // namespace Components

namespace Components::Positions {

using Zorvek::Runtime::Core::ZLog;

void Anchor::OnWake() {
  auto* positions = Managers::GameEntry::Position();
  // The offset is added once, at wake: an anchor at (4, 2, 0) with offset (0, -1, 0) is registered
  // at (4, 1, 0).
  if (positions && !positions->Register(id, GetEntity().Position() + offset)) {
    ZLog::Error(fmt::format("[Anchor]Register failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

void Anchor::OnDestroy() {
  auto* positions = Managers::GameEntry::Position();
  if (positions && !positions->Unregister(id)) {
    ZLog::Error(fmt::format("[Anchor]Unregister failed, id:{0}, {1}", id, GetEntity().Name()));
  }
}

}  // namespace Components::Positions
