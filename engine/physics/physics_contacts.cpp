// Contacts counted per pair of colliders, and the hooks sent after the step.
#include <box2d/box2d.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/contact_handler.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_state.h"
#include "engine/scene/world.h"

namespace Engine {
namespace PhysicsDetail {

/// Box2D's filter bits are 16 wide; our 32 layers and their matrix decide here instead. Contacts that begin
/// or end are counted per pair of colliders and become events.
struct Listener final : b2ContactFilter, b2ContactListener {
  explicit Listener(State& state) : state(state) {}

  // Only the row of a's layer is read, so `ignore` must hold each pair in both rows for the answer
  // not to depend on fixture order. With layers 3 and 9, bit 9 of ignore[3] decides.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const ColliderState* ca = ColliderOf(a);
    const ColliderState* cb = ColliderOf(b);
    return (state.ignore[ca->layer] & (1u << cb->layer)) == 0;
  }
  static bool IsTrigger(b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  }
  void BeginContact(b2Contact* contact) override { Count(contact, 1); }
  void EndContact(b2Contact* contact) override { Count(contact, -1); }

  // Two colliders can share several contacts, one for each pair of their fixtures or chain
  // segments, so only the first begin and the last end become events. A box sliding onto two
  // segments of one chain counts 1, then 2, and sends one enter; leaving them counts 1, then 0,
  // and sends one exit.
  void Count(b2Contact* contact, int delta) {
    ColliderState* ca = ColliderOf(contact->GetFixtureA());
    ColliderState* cb = ColliderOf(contact->GetFixtureB());
    // Box2D may hand over the fixtures in either order; the lower id goes first so that a pair has
    // a single key.
    const bool flipped = ca->id > cb->id;
    if (flipped) std::swap(ca, cb);
    const std::pair key{ca->id, cb->id};
    auto found = state.touches.find(key);
    if (delta > 0) {
      if (found == state.touches.end()) {
        found = state.touches.emplace(key, Touch{ca->component, cb->component, 0, IsTrigger(contact)}).first;
      }
      if (++found->second.contacts != 1) return;
    } else {
      // An end without a counted begin sends nothing.
      if (found == state.touches.end()) return;
      if (--found->second.contacts > 0) return;
      // A pair stays in `touches` only while it has contacts, which the stay events rely on.
      state.touches.erase(found);
    }
    ContactEvent event;
    const bool trigger = IsTrigger(contact);
    event.kind = trigger ? (delta > 0 ? EventKind::TriggerEnter : EventKind::TriggerExit)
                         : (delta > 0 ? EventKind::CollisionEnter : EventKind::CollisionExit);
    event.a = ca->component;
    event.b = cb->component;
    event.bodyA = ca->body->entity;
    event.bodyB = cb->body->entity;
    event.key = key;
    if (!trigger && delta > 0) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      const glm::vec2 normal(manifold.normal.x, manifold.normal.y);
      event.point = {manifold.points[0].x, manifold.points[0].y};
      // Box2D's normal points from fixture A to fixture B; after a swap it is turned round so that
      // it still points from event.a to event.b.
      event.normal = flipped ? -normal : normal;
    }
    (state.stepping ? state.stepEvents : state.queue).push_back(std::move(event));
  }

  State& state;
};

}  // namespace PhysicsDetail

using namespace PhysicsDetail;

namespace {

// An exception must not leave here: it would unwind through Drain, leave `dispatching` set, and no
// contact event would be sent again.
void Call(Component& receiver, const char* hook, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception, fmt::format("{} of {}: {}", hook, receiver.LogName(), e.what()));
  } catch (...) {
    Log::Write(LogType::Exception, fmt::format("{} of {}: unknown exception", hook, receiver.LogName()));
  }
}

/// Sends one side of an event to the live ContactHandlers of an entity.
void SendTo(Entity& entity, const ContactEvent& event, Collider& own, Collider& other, glm::vec2 normal) {
  for (ContactHandler* handler : entity.GetComponents<ContactHandler>()) {
    auto* receiver = dynamic_cast<Component*>(handler);
    // Checked right before each call, so a handler that an earlier hook switched off is passed
    // over.
    if (!receiver || !receiver->IsActiveAndEnabled()) continue;
    switch (event.kind) {
      case EventKind::TriggerEnter:
        Call(*receiver, "OnTriggerEnter", [&] { handler->OnTriggerEnter(other); });
        break;
      case EventKind::TriggerStay:
        Call(*receiver, "OnTriggerStay", [&] { handler->OnTriggerStay(other); });
        break;
      case EventKind::TriggerExit:
        Call(*receiver, "OnTriggerExit", [&] { handler->OnTriggerExit(other); });
        break;
      case EventKind::CollisionEnter:
        Call(*receiver, "OnCollisionEnter", [&] { handler->OnCollisionEnter({own, other, event.point, normal}); });
        break;
      case EventKind::CollisionExit:
        Call(*receiver, "OnCollisionExit", [&] { handler->OnCollisionExit({own, other}); });
        break;
    }
  }
}

void Deliver(State& state, const ContactEvent& event) {
  if (!event.a || !event.b) return;
  const bool leaving = event.kind == EventKind::TriggerExit || event.kind == EventKind::CollisionExit;
  // An earlier hook may have parted the pair since the stay was queued.
  if (event.kind == EventKind::TriggerStay && !state.touches.contains(event.key)) return;
  if (!leaving && (event.a->IsDestroyed() || event.b->IsDestroyed())) return;
  // A destroyed collider's own side hears nothing more; the other side hears it leave.
  auto side = [&](Collider& own, Collider& other, const Ref<Entity>& body, glm::vec2 normal) {
    if (own.IsDestroyed()) return;
    Entity& entity = own.GetEntity();
    SendTo(entity, event, own, other, normal);
    // A body on another entity than its collider hears the event as well; when both sit on one
    // entity, the handlers are called once.
    if (Entity* live = Live(body); live && live != &entity) SendTo(*live, event, own, other, normal);
  };
  // event.normal points from a to b, so each side is given the normal that points towards itself.
  side(*event.a, *event.b, event.bodyA, -event.normal);
  // The hooks of the first side have run by now, so both references are tested again.
  if (event.a && event.b) side(*event.b, *event.a, event.bodyB, event.normal);
}

}  // namespace

namespace PhysicsDetail {

Listener* MakeListener(State& state) { return new Listener(state); }
void DeleteListener(Listener* listener) { delete listener; }
// The world keeps plain pointers to the listener and does not own it, so the listener has to
// outlive its use by the world.
void Listen(b2World& world, Listener& listener) {
  world.SetContactFilter(&listener);
  world.SetContactListener(&listener);
}

void QueueStepEvents(State& s) {
  // Trigger enters, stays and exits, then collision enters and exits.
  auto take = [&](EventKind kind) {
    for (const ContactEvent& event : s.stepEvents) {
      if (event.kind == kind) s.queue.push_back(event);
    }
  };
  take(EventKind::TriggerEnter);
  // `touches` already holds the pairs that began in this step, so a new trigger pair gets its
  // enter and its first stay together, in that order.
  for (auto& [key, touch] : s.touches) {
    if (!touch.trigger) continue;
    ContactEvent stay;
    stay.kind = EventKind::TriggerStay;
    stay.a = touch.a;
    stay.b = touch.b;
    stay.key = key;
    s.queue.push_back(std::move(stay));
  }
  take(EventKind::TriggerExit);
  take(EventKind::CollisionEnter);
  take(EventKind::CollisionExit);
  s.stepEvents.clear();
}

}  // namespace PhysicsDetail

void Physics::Drain() {
  State& s = *_state;
  // A hook that moves or reparents an entity comes back here through Follow. The inner call
  // returns at once and the outer loop sends whatever was added.
  if (s.dispatching || s.stepping) return;
  s.dispatching = true;
  for (std::size_t i = 0; i < s.queue.size(); ++i) {
    // The event is copied and the size read anew each round, because hooks can append to the queue
    // and reallocate it; a reference into it would dangle.
    const ContactEvent event = s.queue[i];
    Deliver(s, event);
  }
  s.queue.clear();
  s.dispatching = false;
}

}  // namespace Engine
