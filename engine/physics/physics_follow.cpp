// Bodies and colliders that follow their entities' transforms, layers and parents, and bodies drawn between steps.
#include <box2d/box2d.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/physics/contact_handler.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_state.h"
#include "engine/scene/world.h"

namespace Engine {

using namespace PhysicsDetail;

void Physics::OnTransformWritten(Entity& entity) {
  State& s = *_state;
  // Following a write made during syncing would set `previous` to the new pose and lose the
  // interpolation.
  if (s.syncing) return;
  Follow(entity, false);
}

void Physics::OnParentChanged(Entity& entity) { Follow(entity, true); }

void Physics::Follow(Entity& root, bool reparented) {
  State& s = *_state;
  // Box2D allows neither moving a body nor changing fixtures while it steps.
  RequireUnlocked(s);
  auto collect = [&] {
    s.walk.clear();
    s.walkBodies.clear();
    s.walkColliders.clear();
    s.walk.push_back(&root);
    while (!s.walk.empty()) {
      Entity* e = s.walk.back();
      s.walk.pop_back();
      if (e->Watcher() == this) {
        auto found = s.links.find(e);
        if (found != s.links.end()) {
          if (found->second.body) s.walkBodies.push_back(found->second.body);
          for (ColliderState* c : found->second.colliders) s.walkColliders.push_back(c);
          if (reparented) Watch(*e, this);
        }
      }
      // Children are walked even below an entity without links, since bodies and colliders may lie
      // deeper.
      for (std::size_t i = 0; i < e->ChildCount(); ++i) s.walk.push_back(&e->Child(i));
    }
  };
  collect();
  if (reparented) {
    // Colliders whose nearest body changed go to it (or stand alone), and the bodies are gathered again.
    const std::vector<ColliderState*> moved = s.walkColliders;
    for (ColliderState* c : moved) {
      if (!c->body) continue;
      BodyState* nearest = NearestBody(*c->component);
      const bool lone = !c->body->component;
      // With a body above it, the collider moves only if that is a different one. With none, it
      // moves only if it still hangs on a body that has a component; a lone one stays as it is.
      if (nearest ? nearest != c->body : !lone) {
        Detach(*c);
        Attach(*c);
      }
    }
    collect();
  }
  for (BodyState* body : s.walkBodies) {
    const Pose2D pose = PoseOf(*body->entity);
    // Raycast and the overlap queries compare this version with their grid's and rebuild it when
    // they differ. A body without colliders moves no shape.
    if (!body->colliders.empty()) ++s.shapesVersion;
    body->body->SetTransform(ToB2(pose.position), pose.angle);
    // Both poses are set, so a written transform shows at once instead of sliding from the old
    // place.
    body->previous = body->current = pose;
    WakeAround(*s.world, *body);
  }
  // A collider below `root` may belong to a body above it that has not moved, so its shapes are
  // rebuilt as well.
  for (ColliderState* c : s.walkColliders) {
    if (c->body) Rebuild(*c);
  }
  Drain();
}

void Physics::OnLayerWritten(Entity& entity) {
  State& s = *_state;
  auto found = s.links.find(&entity);
  if (found == s.links.end()) return;
  ++s.shapesVersion;
  for (ColliderState* c : found->second.colliders) {
    c->layer = entity.Layer();
    for (b2Fixture* fixture : c->fixtures) fixture->Refilter();
    // Box2D does not update contacts between sleeping bodies, so a newly allowed pair would not
    // begin touching until something woke it.
    if (c->body) WakeAround(*s.world, *c->body);
  }
}

// ---- Drawing between steps.

glm::mat4 Physics::DrawLocalToWorld(const Entity& entity, float alpha) const {
  const State& s = *_state;
  if (s.interpolated == 0) return entity.LocalToWorld();
  for (const Entity* e = &entity; e; e = e->Parent()) {
    if (e->Watcher() != this) continue;
    auto found = s.links.find(e);
    if (found == s.links.end() || !found->second.body || !found->second.body->component) continue;
    const BodyState& body = *found->second.body;
    // The nearest body decides alone; bodies further up are not asked.
    if (!body.interpolates) return entity.LocalToWorld();
    const glm::vec2 at = glm::mix(body.previous.position, body.current.position, alpha);
    // The turn back from the current angle: from 10 to 30 degrees at alpha 0.25 it is -20 * 0.75 =
    // -15, which draws the body at 15.
    const float turn = (body.previous.angle - body.current.angle) * (1.0f - alpha);
    // From where the body stands to where it is drawn, applied to the whole entity below it.
    glm::mat4 shift = glm::translate(glm::mat4(1.0f), glm::vec3(at, 0.0f));
    shift = glm::rotate(shift, turn, glm::vec3(0, 0, 1));
    // Applied first, this brings the body's position to the origin, so that children swing round
    // the body and not round the world's origin.
    shift = glm::translate(shift, glm::vec3(-body.current.position, 0.0f));
    return shift * entity.LocalToWorld();
  }
  return entity.LocalToWorld();
}

}  // namespace Engine
