/*
 * Passes a collider's switching on, switching off and refreshing to the world's Physics, and turns
 * the fields of each kind into a ShapeOutline in the entity's own space. Physics owns the state
 * behind _state and sets the pointer while the collider is registered, so a null one means there
 * is nothing to remove or rebuild. The offset is already added to the outline, so its reader must
 * not add it again.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/physics_fields.h"
#include "engine/physics/physics_state.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

void Corners(ShapeOutline& outline, glm::vec2 center, glm::vec2 size) {
  // The absolute value keeps the corners counterclockwise when a size is negative: (2, -4) gives
  // the half size (1, 2), just as (2, 4) does.
  const glm::vec2 half = glm::abs(size) * 0.5f;
  outline.points = {center + glm::vec2(-half.x, -half.y), center + glm::vec2(half.x, -half.y),
                    center + glm::vec2(half.x, half.y), center + glm::vec2(-half.x, half.y)};
}

}  // namespace

void Collider::Describe(Fields<Collider>& fields) {
  fields.Add("isTrigger", &Collider::isTrigger).Add("offset", &Collider::offset);
}

void Collider::OnEnable() { Physics::Of(GetWorld()).AddCollider(*this); }

void Collider::OnDisable() {
  // The destructor of Physics clears _state, and Of would throw in a world that no longer has the
  // system.
  if (_state) Physics::Of(GetWorld()).RemoveCollider(*this);
}

// A lone collider has a body state too, but one whose component is null, so it also gives nullptr.
RigidBody* Collider::AttachedBody() const { return _state && _state->body ? _state->body->component : nullptr; }

void Collider::Refresh() {
  if (_state) Physics::Of(GetWorld()).RefreshCollider(*this);
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) { fields.Add("size", &BoxCollider::size); }

void BoxCollider::Outline(ShapeOutline& outline) const {
  outline.kind = ShapeOutline::Kind::Polygon;
  outline.loop = false;
  Corners(outline, offset, size);
}

void CircleCollider::Describe(Fields<CircleCollider>& fields) { fields.Add("radius", &CircleCollider::radius); }

void CircleCollider::Outline(ShapeOutline& outline) const {
  outline.kind = ShapeOutline::Kind::Circle;
  // Physics reuses one outline for its rebuilds, so points of an earlier shape may still be in it.
  outline.points.clear();
  outline.center = offset;
  outline.radius = radius;
}

void PolygonCollider::Describe(Fields<PolygonCollider>& fields) { fields.Add("points", &PolygonCollider::points); }

void PolygonCollider::Outline(ShapeOutline& outline) const {
  outline.kind = ShapeOutline::Kind::Polygon;
  outline.points.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) outline.points[i] = points[i] + offset;
}

void EdgeCollider::Describe(Fields<EdgeCollider>& fields) {
  fields.Add("start", &EdgeCollider::start).Add("end", &EdgeCollider::end);
}

void EdgeCollider::Outline(ShapeOutline& outline) const {
  outline.kind = ShapeOutline::Kind::Segments;
  outline.loop = false;
  outline.points = {start + offset, end + offset};
}

void ChainCollider::Describe(Fields<ChainCollider>& fields) {
  fields.Add("points", &ChainCollider::points).Add("loop", &ChainCollider::loop);
}

void ChainCollider::Outline(ShapeOutline& outline) const {
  outline.kind = ShapeOutline::Kind::Segments;
  outline.loop = loop;
  outline.points.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) outline.points[i] = points[i] + offset;
}

}  // namespace Engine
