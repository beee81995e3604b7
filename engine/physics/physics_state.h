#pragma once

// What the physics world keeps beside Box2D's objects. Only engine/physics/*.cpp include this; Box2D's
// types are declared, never included, so that its headers stay inside those .cpp files.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/entity.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Vec2;

namespace Engine {

class Entity;
class RigidBody;

namespace PhysicsDetail {

struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0;  // radians
};

struct ColliderState;

/// A Box2D body and what the engine keeps with it. A collider without a RigidBody above it gets a static
/// body of its own, placed where its entity stands.
struct BodyState {
  RigidBody* component = nullptr;  // null for a lone collider's static body
  Entity* entity = nullptr;
  b2Body* body = nullptr;
  /// The poses after the last two steps, for drawing in between.
  Pose2D previous;
  Pose2D current;
  /// The displacement asked for by MovePosition before the next step, and the force added for it.
  glm::vec2 move{0.0f};
  glm::vec2 force{0.0f};
  bool moving = false;
  /// Counted in State::interpolated.
  bool interpolates = false;
  std::vector<ColliderState*> colliders;
  std::size_t index = 0;  // in State::bodies
};

struct ColliderState {
  Collider* component = nullptr;
  BodyState* body = nullptr;
  std::vector<b2Fixture*> fixtures;
  int layer = 0;
  std::uint64_t id = 0;
  /// The shape last built, in the body's space, so that a transform write that does not change it costs
  /// no rebuild.
  ShapeOutline built;
  bool hasShape = false;
  std::size_t index = 0;  // in State::colliders
  /// The last overlap query that found this collider.
  std::uint32_t foundBy = 0;
};

/// What an entity carries for physics: at most one body, and its colliders.
struct EntityLinks {
  BodyState* body = nullptr;
  std::vector<ColliderState*> colliders;
};

/// Two colliders that touch, keyed by their ids (smaller first); several Box2D contacts (the segments of a
/// chain) may make one touch.
struct Touch {
  Ref<Collider> a;
  Ref<Collider> b;
  int contacts = 0;
  bool trigger = false;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct ContactEvent {
  EventKind kind = EventKind::TriggerEnter;
  Ref<Collider> a;
  Ref<Collider> b;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // from a towards b
  /// The entities of the two colliders' bodies, which hear of it too.
  Ref<Entity> bodyA;
  Ref<Entity> bodyB;
  std::pair<std::uint64_t, std::uint64_t> key;
};

struct Listener;

struct RayScratch {
  RaycastHit hit;
  std::uint64_t id = 0;
};

/// The colliders' bounds sorted into the cells of a grid, for rays: a short ray looks at the few shapes of
/// the cells it crosses instead of walking Box2D's tree from its root. Built again at the first ray after
/// anything moved or changed shape (`State::shapesVersion`).
struct RayGrid {
  struct Entry {
    b2Fixture* fixture = nullptr;
    ColliderState* collider = nullptr;
    int child = 0;
    glm::vec2 lower{0.0f};
    glm::vec2 upper{0.0f};
  };
  std::uint64_t builtFrom = ~std::uint64_t{0};
  glm::vec2 origin{0.0f};
  float cell = 1;
  int columns = 0;
  int rows = 0;
  std::vector<Entry> entries;
  /// Cell c's entries are items[starts[c]] .. items[starts[c + 1]].
  std::vector<int> starts;
  std::vector<int> items;
  /// The entries of each layer, for a query whose layers have few shapes.
  std::array<std::vector<int>, 32> layers;
  /// The last query that looked at each entry, so that an entry in several cells is tested once.
  std::vector<std::uint32_t> seen;
  std::uint32_t ray = 0;
};

struct State {
  b2World* world = nullptr;
  Listener* listener = nullptr;  // owned: MakeListener, DeleteListener
  std::vector<std::unique_ptr<BodyState>> bodies;
  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::unordered_map<const Entity*, EntityLinks> links;
  /// Bodies that move by themselves (dynamic and kinematic), whose poses are written back after a step.
  std::vector<BodyState*> moving;
  std::vector<BodyState*> pendingMoves;
  /// The walking bodies of the step being taken, with the velocity that forces alone give them.
  std::vector<std::pair<BodyState*, glm::vec2>> walks;
  int interpolated = 0;
  std::uint64_t nextColliderId = 1;
  std::uint32_t ignore[32] = {};
  std::map<std::pair<std::uint64_t, std::uint64_t>, Touch> touches;
  /// Contacts that began or ended inside the world's step, sent after it.
  std::vector<ContactEvent> stepEvents;
  /// Events being sent; those that arise while sending are appended and sent in the same pass.
  std::vector<ContactEvent> queue;
  bool stepping = false;
  bool dispatching = false;
  /// Set while physics writes poses into entities, whose watcher then has nothing to do.
  bool syncing = false;
  /// Counts the changes to where shapes stand: steps, teleports, shapes made, rebuilt or removed.
  std::uint64_t shapesVersion = 0;
  RayGrid rayGrid;
  bool rayGridUsable = false;
  std::vector<int> rayGridFill;
  std::uint32_t overlaps = 0;
  std::vector<RayScratch> rayCheck;
  std::vector<Collider*> overlapCheck;
  // Reused buffers, so that queries, teleports and rebuilds do not allocate once warm.
  std::vector<RayScratch> rayHits;
  std::vector<Entity*> walk;
  std::vector<BodyState*> walkBodies;
  std::vector<ColliderState*> walkColliders;
  ShapeOutline outline;
  ShapeOutline shape;
};

b2Vec2 ToB2(glm::vec2 v);
glm::vec2 FromB2(const b2Vec2& v);
/// Throws while the world steps: it refuses changes then.
void RequireUnlocked(const State& state);
/// Sets the watcher on the entity and every entity above it, so that moving any of them moves the body.
void Watch(Entity& entity, EntityWatcher* watcher);
/// Wakes the bodies that the body's shapes overlap, so that a static shape moved, made or refiltered over a
/// sleeping body is seen by it (Box2D updates no contact between two resting bodies).
void WakeAround(b2World& world, BodyState& body);
/// Our contact filter and listener, for a world of this state.
Listener* MakeListener(State& state);
void DeleteListener(Listener* listener);
void Listen(b2World& world, Listener& listener);
/// Queues what the last step's contacts send, in their order, with a stay for every overlapping pair.
void QueueStepEvents(State& state);

/// The entity's pose in the plane: its world position and its rotation about z.
Pose2D PoseOf(const Entity& entity);
ColliderState* ColliderOf(const b2Fixture* fixture);
/// Fills `shape` with the collider's outline in its body's space; false when its scale leaves it no size.
bool BodyShape(const ColliderState& collider, ShapeOutline& outline, ShapeOutline& shape);
/// Makes the collider's fixtures for `shape`, or changes the ones it has in place when the shape keeps its
/// kind and count, so that a collider that turns or grows keeps its contacts.
void BuildFixtures(ColliderState& collider, const ShapeOutline& shape);
void DestroyFixtures(ColliderState& collider);
/// Gives a dynamic body its authored mass, spread as its shapes spread it.
void ApplyMass(BodyState& body);

}  // namespace PhysicsDetail
}  // namespace Engine
