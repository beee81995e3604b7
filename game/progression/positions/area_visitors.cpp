/*
 * Turns collider contacts into visits by body: Enter compares the newcomer's body with the bodies
 * of the colliders still listed, and Exit takes its collider off the list again.
 */
#include "game/progression/positions/area_visitors.h"

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "engine/scene/entity.h"

namespace Components {

const Engine::Entity* AreaVisitors::BodyOf(const Engine::Collider& collider) {
  if (const Engine::RigidBody* body = collider.AttachedBody()) return &body->GetEntity();
  return &collider.GetEntity();
}

void AreaVisitors::ForgetGone() {
  std::erase_if(_inside, [](const Engine::Ref<Engine::Collider>& c) { return !c; });
}

bool AreaVisitors::Enter(Engine::Collider& collider) {
  // Has to come first: the search below dereferences every listed ref, and the ref of a destroyed
  // collider is empty.
  ForgetGone();
  const Engine::Entity* body = BodyOf(collider);
  const bool first = std::none_of(_inside.begin(), _inside.end(),
                                  [&](const Engine::Ref<Engine::Collider>& c) { return BodyOf(*c) == body; });
  _inside.emplace_back(&collider);
  return first;
}

void AreaVisitors::Exit(Engine::Collider& collider) {
  std::erase_if(_inside, [&](const Engine::Ref<Engine::Collider>& c) { return !c || c.Raw() == &collider; });
}

}  // namespace Components
