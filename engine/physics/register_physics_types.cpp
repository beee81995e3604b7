/*
 * Enters the rigid body, the collider base and the concrete colliders into the type catalogue,
 * each under its namespaced name.
 */
#include "engine/physics/register_physics_types.h"

#include "engine/content/field_kinds.h"
#include "engine/content/type_catalogue.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_fields.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

void RegisterPhysicsTypes() {
  auto& types = TypeCatalogue::Get();
  types.Register<RigidBody>("Engine::RigidBody");
  types.Register<Collider>("Engine::Collider");
  // The concrete colliders name Collider as second type argument, and it is registered ahead of
  // them.
  types.Register<BoxCollider, Collider>("Engine::BoxCollider");
  types.Register<CircleCollider, Collider>("Engine::CircleCollider");
  types.Register<PolygonCollider, Collider>("Engine::PolygonCollider");
  types.Register<EdgeCollider, Collider>("Engine::EdgeCollider");
  types.Register<ChainCollider, Collider>("Engine::ChainCollider");
}

}  // namespace Engine
