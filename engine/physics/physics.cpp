/*
 * Keeps a Box2D world and the entities in agreement. Components that are switched on get a
 * BodyState or ColliderState, owned by the lists in State and reached by raw pointers from
 * components, links and Box2D's user data, so those pointers must be cleared along with the state.
 * Adding, removing or refreshing a component bumps shapesVersion, is refused during a step and
 * finishes with Drain. Moves and forces on dynamic bodies are gathered in pendingMoves;
 * OnPhysicsStep feeds the moves to the solver, writes the resulting poses back to the entities and
 * then queues the step's events.
 */
#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/contact_handler.h"
#include "engine/physics/physics_state.h"
#include "engine/scene/world.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

b2BodyType ToB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

/// Puts the entity at a point of the plane, keeping its depth; a root entity without a matrix to work out.
void Place(Entity& entity, glm::vec2 at) {
  if (!entity.Parent()) {
    entity.SetLocalPosition({at, entity.LocalPosition().z});
  } else {
    entity.SetPosition({at, entity.Position().z});
  }
}

bool Interpolates(const BodyState& body) {
  return body.component && body.component->interpolation == BodyInterpolation::Interpolate &&
         body.component->bodyType != BodyType::Static;
}

template <typename List, typename T>
void SwapRemove(List& list, T* item) {
  // Removal takes constant time and does not keep the order: the last item fills the gap and takes
  // over its index. The list owns its items, so pop_back frees the removed one and the caller's
  // pointer to it is dead afterwards.
  const std::size_t at = item->index;
  if (at >= list.size() || list[at].get() != item) return;
  std::swap(list[at], list.back());
  list[at]->index = at;
  list.pop_back();
}

}  // namespace

Physics::Physics() : _state(std::make_unique<State>()) {
  _state->listener = MakeListener(*_state);
  _state->rayHits.reserve(64);
  _state->queue.reserve(64);
  _state->stepEvents.reserve(64);
}

Physics::~Physics() {
  State& s = *_state;
  for (auto& [entity, links] : s.links) const_cast<Entity*>(entity)->SetWatcher(nullptr);
  // A component may outlive Physics; a null _state tells its later calls that it is no longer
  // registered.
  for (auto& body : s.bodies) {
    if (body->component) body->component->_state = nullptr;
  }
  for (auto& collider : s.colliders) collider->component->_state = nullptr;
  delete s.world;
  DeleteListener(s.listener);
}

Physics& Physics::Of(const World& world) {
  Physics* physics = world.GetSystem<Physics>();
  if (!physics) throw std::logic_error("this world has no physics: add the Physics system to it");
  return *physics;
}

void Physics::SetGravity(glm::vec2 gravity) {
  _gravity = gravity;
  if (_state->world) _state->world->SetGravity(ToB2(gravity));
}

int Physics::BodyCount() const {
  int count = 0;
  // Static bodies made by Attach for lone colliders have no component and are not counted.
  for (auto& body : _state->bodies) count += body->component != nullptr;
  return count;
}

int Physics::ColliderCount() const { return static_cast<int>(_state->colliders.size()); }

// ---- Layers.

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
    throw std::out_of_range(fmt::format("layers {} and {} are not both in 0..31", layerA, layerB));
  }
  State& s = *_state;
  if (IsLayerCollisionIgnored(layerA, layerB) == ignore) return;
  // Both rows change together, so the table stays symmetric: ignoring layers 3 and 5 sets bit 5 in
  // row 3 and bit 3 in row 5. Equal layers touch the same bit twice.
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  if (ignore) {
    s.ignore[layerA] |= bitB;
    s.ignore[layerB] |= bitA;
  } else {
    s.ignore[layerA] &= ~bitB;
    s.ignore[layerB] &= ~bitA;
  }
  for (auto& collider : s.colliders) {
    if (collider->layer != layerA && collider->layer != layerB) continue;
    // When layers begin to touch again, Refilter lets Box2D pair the fixtures anew, but a contact
    // is updated only while one of its bodies is awake, hence WakeAround.
    for (b2Fixture* fixture : collider->fixtures) fixture->Refilter();
    WakeAround(*s.world, *collider->body);
  }
}

bool Physics::IsLayerCollisionIgnored(int layerA, int layerB) const {
  return (_state->ignore[layerA & 31] & (1u << (layerB & 31))) != 0;
}

// ---- Bodies and colliders.

void Physics::EnsureWorld() {
  State& s = *_state;
  if (s.world) return;
  s.world = new b2World(ToB2(_gravity));
  Listen(*s.world, *s.listener);
}

namespace PhysicsDetail {

void RequireUnlocked(const State& state) {
  if (state.stepping || (state.world && state.world->IsLocked())) {
    throw std::logic_error("the physics world refuses changes while it steps");
  }
}

void Watch(Entity& entity, EntityWatcher* watcher) {
  // Ancestors are watched too, since moving or turning one carries the entity along.
  for (Entity* e = &entity; e; e = e->Parent()) e->SetWatcher(watcher);
}

void WakeAround(b2World& world, BodyState& body) {
  if (body.body->GetType() != b2_staticBody) {
    body.body->SetAwake(true);
    return;
  }
  // A static body has no sleep of its own to end, so bodies whose bounding boxes overlap those of
  // its fixtures are woken instead: one asleep on it would not notice the change otherwise.
  // Returning true keeps the query going past the first hit.
  struct Waker final : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      b2Body* other = fixture->GetBody();
      if (other->GetType() != b2_staticBody) other->SetAwake(true);
      return true;
    }
  } waker;
  for (b2Fixture* f = body.body->GetFixtureList(); f; f = f->GetNext()) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) world.QueryAABB(&waker, f->GetAABB(child));
  }
}

}  // namespace PhysicsDetail

BodyState* Physics::NearestBody(const Collider& collider) {
  for (Entity* e = &collider.GetEntity(); e; e = e->Parent()) {
    for (RigidBody* body : e->GetComponents<RigidBody>()) {
      // A body counts once it has a state, so AddBody sets _state before it asks here, and
      // RemoveBody clears it before it attaches the orphans.
      if (body->IsActiveAndEnabled() && body->_state) return body->_state;
    }
  }
  return nullptr;
}

void Physics::AddBody(RigidBody& component) {
  State& s = *_state;
  ++s.shapesVersion;
  RequireUnlocked(s);
  EnsureWorld();
  Entity& entity = component.GetEntity();
  auto made = std::make_unique<BodyState>();
  BodyState& body = *made;
  body.component = &component;
  body.entity = &entity;
  body.current = body.previous = PoseOf(entity);
  b2BodyDef def;
  def.type = ToB2(component.bodyType);
  def.position = ToB2(body.current.position);
  def.angle = body.current.angle;
  def.linearDamping = component.linearDamping;
  def.gravityScale = component.gravityScale;
  def.fixedRotation = component.fixedRotation;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
  body.body = s.world->CreateBody(&def);
  body.index = s.bodies.size();
  s.bodies.push_back(std::move(made));
  component._state = &body;
  // This may replace the static body that the entity's lone colliders stood on. Detach below drops
  // that one with its last collider, and DropBody leaves this link alone because it no longer
  // names the dropped body.
  s.links[&entity].body = &body;
  Watch(entity, this);
  if (component.bodyType != BodyType::Static) s.moving.push_back(&body);
  body.interpolates = Interpolates(body);
  s.interpolated += body.interpolates;
  ApplyMass(body);

  // Colliders below whose nearest body this now is become its shapes.
  for (Collider* collider : entity.GetComponentsInChildren<Collider>()) {
    ColliderState* c = collider->_state;
    // A collider with a nearer body, on an entity in between, is left where it is.
    if (c && c->body != &body && NearestBody(*collider) == &body) {
      Detach(*c);
      Attach(*c);
    }
  }
  Drain();
}

void Physics::RemoveBody(RigidBody& component) {
  State& s = *_state;
  BodyState* body = component._state;
  if (!body) return;
  ++s.shapesVersion;
  RequireUnlocked(s);
  std::vector<ColliderState*> shapes = std::move(body->colliders);
  body->colliders.clear();
  for (ColliderState* c : shapes) {
    // DestroyBody would free the fixtures with the body and leave c->fixtures dangling, so they go
    // first.
    DestroyFixtures(*c);
    c->body = nullptr;
  }
  s.interpolated -= body->interpolates;
  // Both lists hold raw pointers, which the next step would follow after DropBody has freed the
  // state.
  std::erase(s.moving, body);
  std::erase(s.pendingMoves, body);
  DropBody(*body);
  component._state = nullptr;
  // Its colliders go to the next body above, or stand alone; those being destroyed go with it.
  for (ColliderState* c : shapes) {
    if (!c->component->IsDestroyed()) Attach(*c);
  }
  Drain();
}

void Physics::RefreshBody(RigidBody& component) {
  State& s = *_state;
  BodyState* body = component._state;
  if (!body) return;
  ++s.shapesVersion;
  RequireUnlocked(s);
  const b2BodyType type = ToB2(component.bodyType);
  if (body->body->GetType() != type) body->body->SetType(type);
  body->body->SetLinearDamping(component.linearDamping);
  body->body->SetGravityScale(component.gravityScale);
  body->body->SetFixedRotation(component.fixedRotation);
  std::erase(s.moving, body);
  if (component.bodyType != BodyType::Static) s.moving.push_back(body);
  s.interpolated -= body->interpolates;
  body->interpolates = Interpolates(*body);
  s.interpolated += body->interpolates;
  // Box2D works the mass out from the fixtures here and overwrites what was set before, so
  // ApplyMass has to follow.
  body->body->ResetMassData();
  ApplyMass(*body);
  body->body->SetAwake(type != b2_staticBody);
  Drain();
}

void Physics::AddCollider(Collider& component) {
  State& s = *_state;
  ++s.shapesVersion;
  RequireUnlocked(s);
  EnsureWorld();
  auto made = std::make_unique<ColliderState>();
  ColliderState& c = *made;
  c.component = &component;
  c.id = s.nextColliderId++;
  c.layer = component.GetEntity().Layer();
  c.index = s.colliders.size();
  s.colliders.push_back(std::move(made));
  component._state = &c;
  s.links[&component.GetEntity()].colliders.push_back(&c);
  Watch(component.GetEntity(), this);
  Attach(c);
  Drain();
}

void Physics::RemoveCollider(Collider& component) {
  State& s = *_state;
  ColliderState* c = component._state;
  if (!c) return;
  ++s.shapesVersion;
  RequireUnlocked(s);
  // Detach may drop the entity's static body, but DropBody keeps the link entry while this
  // collider is still listed in it; the entry goes below, once it holds neither body nor
  // colliders.
  Detach(*c);
  auto links = s.links.find(&component.GetEntity());
  if (links != s.links.end()) {
    std::erase(links->second.colliders, c);
    if (!links->second.body && links->second.colliders.empty()) s.links.erase(links);
  }
  component._state = nullptr;
  SwapRemove(s.colliders, c);
  Drain();
}

void Physics::RefreshCollider(Collider& component) {
  ColliderState* c = component._state;
  if (!c) return;
  RequireUnlocked(*_state);
  // A trigger that becomes solid, or the reverse, starts its contacts again.
  if (!c->fixtures.empty() && c->fixtures.front()->IsSensor() != component.isTrigger) DestroyFixtures(*c);
  Rebuild(*c);
  Drain();
}

void Physics::Attach(ColliderState& c) {
  State& s = *_state;
  BodyState* body = NearestBody(*c.component);
  EntityLinks& links = s.links[&c.component->GetEntity()];
  // The entity's lone colliders share one static body. A linked body that has a component is not
  // taken, as NearestBody has just passed it over.
  if (!body && links.body && !links.body->component) body = links.body;
  if (!body) {
    // Lone colliders stand on a static body of their entity's, placed where it stands.
    auto made = std::make_unique<BodyState>();
    body = made.get();
    body->entity = &c.component->GetEntity();
    body->current = body->previous = PoseOf(*body->entity);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(body->current.position);
    def.angle = body->current.angle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    body->body = s.world->CreateBody(&def);
    body->index = s.bodies.size();
    s.bodies.push_back(std::move(made));
    links.body = body;
  }
  c.body = body;
  body->colliders.push_back(&c);
  Rebuild(c);
}

void Physics::Detach(ColliderState& c) {
  // A collider destroyed together with its body was left without one by RemoveBody, which has
  // already taken its fixtures.
  if (!c.body) return;
  ++_state->shapesVersion;
  DestroyFixtures(c);
  BodyState* body = c.body;
  std::erase(body->colliders, &c);
  c.body = nullptr;
  // A static body made for lone colliders goes with the last of them; a component's body stays
  // until RemoveBody.
  if (!body->component && body->colliders.empty()) DropBody(*body);
}

void Physics::DropBody(BodyState& body) {
  State& s = *_state;
  ++s.shapesVersion;
  s.world->DestroyBody(body.body);
  auto links = s.links.find(body.entity);
  if (links != s.links.end() && links->second.body == &body) {
    links->second.body = nullptr;
    if (links->second.colliders.empty()) s.links.erase(links);
  }
  SwapRemove(s.bodies, &body);
}

void Physics::Rebuild(ColliderState& c) {
  State& s = *_state;
  ++s.shapesVersion;
  if (!BodyShape(c, s.outline, s.shape)) {
    // The collider stays registered without a shape, so that a later rebuild can bring it back.
    if (c.hasShape || !c.fixtures.empty()) DestroyFixtures(c);
    return;
  }
  const bool had = c.hasShape;
  BuildFixtures(c, s.shape);
  if (!had) WakeAround(*s.world, *c.body);
}

// ---- Moves.

void Physics::MoveBody(RigidBody& component, glm::vec2 position) {
  State& s = *_state;
  BodyState* body = component._state;
  if (!body) {
    const glm::vec3 at = component.GetEntity().Position();
    component.GetEntity().SetPosition({position, at.z});
    return;
  }
  if (component.bodyType == BodyType::Dynamic) {
    // The body's position does not change until the step, so calls add up: from (0, 0), going to
    // (1, 0) and then to (0, 1) leaves a move of (1, 1).
    body->move += position - FromB2(body->body->GetPosition());
    // The flag is shared with PushBody and keeps a body in pendingMoves once, however often it is
    // moved or pushed.
    if (!body->moving) {
      body->moving = true;
      s.pendingMoves.push_back(body);
    }
    body->body->SetAwake(true);
    return;
  }
  RequireUnlocked(s);
  if (!body->colliders.empty()) ++s.shapesVersion;
  body->body->SetTransform(ToB2(position), body->body->GetAngle());
  // With both poses at the new place, interpolation has no distance to glide over: a jump is shown
  // as a jump.
  body->previous = body->current = {position, body->body->GetAngle()};
  Entity& entity = *body->entity;
  s.syncing = true;
  Place(entity, position);
  s.syncing = false;
  if (component.bodyType == BodyType::Static) WakeAround(*s.world, *body);
}

void Physics::PushBody(RigidBody& component, glm::vec2 force) {
  State& s = *_state;
  BodyState* body = component._state;
  if (!body || component.bodyType != BodyType::Dynamic) return;
  // Box2D gets the force below for its own solving; this sum is kept for OnPhysicsStep, which
  // needs it to work out the velocity without the walk.
  body->force += force;
  body->body->ApplyForceToCenter(ToB2(force), true);
  if (!body->moving) {
    body->moving = true;
    s.pendingMoves.push_back(body);
  }
}

// ---- The step.

void Physics::OnPhysicsStep(World&, float step) {
  State& s = *_state;
  if (!s.world || s.bodies.empty()) return;
  ++_steps;
  const glm::vec2 gravity = _gravity;

  // A walking body travels its displacement inside the step, through the solver, so that it stops at
  // colliders; what forces and gravity give it is kept apart and handed back after.
  auto& walks = s.walks;
  walks.clear();
  for (BodyState* body : s.pendingMoves) {
    b2Body& b = *body->body;
    const glm::vec2 v0 = FromB2(b.GetLinearVelocity());
    const float mass = b.GetMass();
    const float damping = 1.0f + step * b.GetLinearDamping();
    const glm::vec2 acceleration = b.GetGravityScale() * gravity + (mass > 0 ? body->force / mass : glm::vec2(0.0f));
    // This mirrors how Box2D advances a velocity: from rest, with gravity (0, -10) at scale 1, a
    // step of 0.02 and linear damping 5, it is (0, -0.2) / 1.1, about (0, -0.18).
    const glm::vec2 free = (v0 + step * acceleration) / damping;
    if (body->move != glm::vec2(0.0f)) {
      // Box2D damps the whole velocity after adding the forces; the walk is set so that it comes out whole.
      b.SetLinearVelocity(ToB2(v0 + body->move / step * damping));
      walks.push_back({body, free});
    }
  }

  // A ray cast from a contact's callback sees the bodies where the step has them; the grid it builds then
  // is stale once the step ends.
  ++s.shapesVersion;
  s.stepping = true;
  s.world->Step(step, 8, 3);
  s.stepping = false;
  ++s.shapesVersion;

  for (const auto& [walker, free] : walks) {
    b2Body& b = *walker->body;
    // The solver's velocity still holds the walk, so the body gets its free one back, less what
    // pushes into the solid shapes it touches. With v (3, -2) on a floor whose normal is (0, 1),
    // into is -2 and v becomes (3, 0); without this, a walker on the floor would gain falling
    // speed with each step.
    glm::vec2 v = free;
    for (b2ContactEdge* edge = b.GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      if (!contact->IsTouching() || !contact->IsEnabled() || contact->GetFixtureA()->IsSensor() ||
          contact->GetFixtureB()->IsSensor()) {
        continue;
      }
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      glm::vec2 n = FromB2(manifold.normal);
      if (contact->GetFixtureA()->GetBody() == &b) n = -n;  // now from the other towards this body
      const float into = v.x * n.x + v.y * n.y;
      if (into < 0) v -= into * n;
    }
    b.SetLinearVelocity(ToB2(v));
  }
  for (BodyState* body : s.pendingMoves) {
    body->move = {0.0f, 0.0f};
    body->force = {0.0f, 0.0f};
    body->moving = false;
  }
  s.pendingMoves.clear();

  s.syncing = true;
  for (BodyState* body : s.moving) {
    // Set before the early continue: a body that has stopped then has equal poses, and
    // interpolation does not replay its last stretch.
    body->previous = body->current;
    const b2Vec2 p = body->body->GetPosition();
    const float angle = body->body->GetAngle();
    if (p.x == body->current.position.x && p.y == body->current.position.y && angle == body->current.angle) continue;
    const bool turned = angle != body->current.angle;
    body->current = {{p.x, p.y}, angle};
    Entity& entity = *body->entity;
    Place(entity, {p.x, p.y});
    if (turned && !body->component->fixedRotation) {
      const glm::quat rotation = entity.Rotation();
      if (rotation.x == 0 && rotation.y == 0) {
        entity.SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
      } else {
        // Turned about x or y too (mirrored): only the turn about z is the body's.
        glm::vec3 euler = entity.EulerAngles();
        euler.z = glm::degrees(angle);
        entity.SetEulerAngles(euler);
      }
    }
  }
  s.syncing = false;

  // Entities have their new places and pendingMoves is empty by now, so what follows sees the
  // finished step.
  QueueStepEvents(s);
  Drain();
}

}  // namespace Engine

// Box2D times every step, and every island of every step, for a profile (b2World::GetProfile) that we never
// read. Its clock is gettimeofday, and a fight of 150 walking enemies, each an island of its own, asks it
// about a thousand times a frame: a twentieth of the frame on our machines. These definitions take the place
// of the library's: Box2D calls its timer through its procedure linkage table, which the dynamic linker
// binds to the program's definitions first. Its profile reads 0.
b2Timer::b2Timer() { Reset(); }

// No clock is read: a timer starts at zero and, with GetMilliseconds constant, measures nothing.
void b2Timer::Reset() {
  m_start_sec = 0;
  m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const { return 0.0f; }
