#pragma once

#include <glm/vec3.hpp>

#include "engine/content/fields.h"
#include "engine/physics/contact_handler.h"
#include "framework/core/zorvek_behaviour.h"
#include "framework/services/event_manager.h"
#include "game/progression/positions/area_visitors.h"
#include "game/progression/positions/position_manager.h"

namespace Components {

/// A placed map point: what a dialogue area or a quest knows it by.
class IPosition {
 public:
  virtual ~IPosition() = default;
  virtual int Id() const = 0;
};

/// A scene object that quests show or hide by its point id: it starts as its saved state says (or as
/// authored when none is saved) and follows every later change, also while hidden.
class PositionShowCtrlComponent : public Zorvek::Runtime::Core::ZorvekBehaviour,
                                  public Zorvek::Runtime::Managers::IEventObserver<Managers::PositionShowEventArgs> {
 public:
  static void Describe(Engine::Fields<PositionShowCtrlComponent>& fields) {
    fields.Add("disableAfterAwake", &PositionShowCtrlComponent::disableAfterAwake);
  }

  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender, const Managers::PositionShowEventArgs& e) override;
  virtual int GetId() const = 0;
  /// Whether the object is to be seen: as saved when a state is saved, else as authored.
  bool ShouldShow() const;

  /// The object starts hidden when no state is saved for it.
  bool disableAfterAwake = false;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
};

/// A fixed point of a scene: an NPC's talk spot, a portal's place. It stays registered while hidden.
class Position : public PositionShowCtrlComponent, public IPosition {
 public:
  static void Describe(Engine::Fields<Position>& fields) { fields.Add("id", &Position::id); }
  int GetId() const override { return id; }
  int Id() const override { return id; }

  int id = 0;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// An area that tells the quests each time the hero walks into it.
class Trigger final : public Zorvek::Runtime::Core::ZorvekBehaviour, public IPosition, public Engine::ContactHandler {
 public:
  static void Describe(Engine::Fields<Trigger>& fields) { fields.Add("id", &Trigger::id); }
  int Id() const override { return id; }
  /// Once per body that walks in, however many colliders it has.
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  int id = 0;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  int _playerLayer = -1;
  AreaVisitors _visitors;
};

}  // namespace Components

namespace Components::Positions {

/// A waypoint: registered a little off its object by `offset`.
class Anchor final : public Zorvek::Runtime::Core::ZorvekBehaviour, public IPosition {
 public:
  static void Describe(Engine::Fields<Anchor>& fields) {
    fields.Add("id", &Anchor::id);
    fields.Add("offset", &Anchor::offset);
  }
  int Id() const override { return id; }

  int id = 0;
  glm::vec3 offset{0.0f};

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace Components::Positions
