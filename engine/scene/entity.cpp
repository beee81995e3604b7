/*
 * Keeps the scene tree, its cached world matrices and its active flags in step while game code
 * edits entities. A pose setter writes the local values, marks the subtree dirty and then tells
 * the watcher; the matrix is rebuilt when LocalToWorld is next read. Active changes run down the
 * tree and hand components to the World to awaken or deactivate. Destroy only flags the tree and
 * queues its top, so child searches skip flagged entities that still sit in the lists.
 */
#include "engine/scene/entity.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/entity_cloner.h"
#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Round-off just below a whole turn reads as 0.
  if (wrapped >= 359.9999f) wrapped = 0;
  // fmod keeps the sign of a negative zero, which would be written as "-0".
  return wrapped + 0.0f;
}

/// Splits a matrix without shear into translation, rotation and scale.
void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
  position = glm::vec3(m[3]);
  glm::vec3 axes[3] = {glm::vec3(m[0]), glm::vec3(m[1]), glm::vec3(m[2])};
  scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // A mirrored matrix has a negative determinant, which no rotation can produce, so the flip is
  // put on x. A scale of (2, -3, 1) comes back as (-2, 3, 1) with a half turn about z, which is
  // the same matrix.
  if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0) scale.x = -scale.x;
  glm::mat3 basis(1.0f);
  for (int i = 0; i < 3; ++i) {
    // An axis scaled to zero keeps its identity column, avoiding a division by zero.
    if (scale[i] != 0) basis[i] = axes[i] / scale[i];
  }
  rotation = glm::normalize(glm::quat_cast(basis));
}

}  // namespace

glm::quat EulerToRotation(glm::vec3 degrees) {
  const glm::quat x = glm::angleAxis(degrees.x * kRadians, glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(degrees.y * kRadians, glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(degrees.z * kRadians, glm::vec3(0, 0, 1));
  return y * x * z;
}

glm::vec3 RotationToEuler(glm::quat rotation) {
  // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) = sin y cos x, R(2,2) = cos y cos x,
  // R(1,0) = cos x sin z, R(1,1) = cos x cos z (row, column).
  const glm::mat3 r = glm::mat3_cast(glm::normalize(rotation));
  // glm indexes [column][row]. Round-off can push the sine just past 1, where asin would return
  // NaN.
  const float sinX = std::clamp(-r[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(r[2][0], r[2][2]);
    z = std::atan2(r[0][1], r[1][1]);
  } else {
    // Near x = ±90 degrees the y and z turns share one axis and only their combination is defined,
    // so y takes it all: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-r[0][2], r[0][0]);
    z = 0;
  }
  // asin keeps x within 90 degrees of zero, so other angles can come back for the same rotation:
  // (100, 0, 0) reads as (80, 180, 180).
  return {Wrap360(x * kDegrees), Wrap360(y * kDegrees), Wrap360(z * kDegrees)};
}

Entity::Entity(World& world, Scene& scene, std::string name) : _world(&world), _scene(&scene), _name(std::move(name)) {}

Entity::~Entity() = default;

void Entity::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range(fmt::format("layer {} is not in 0..31", layer));
  if (_layer == layer) return;
  _layer = layer;
  if (_watcher) _watcher->OnLayerWritten(*this);
}

void Entity::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (auto& child : _children) child->SetLayerRecursively(layer);
}

void Entity::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
}

void Entity::UpdateActiveInHierarchy() {
  const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  // An unchanged flag ends the descent, because the children take nothing else from above. The
  // parent's flag must already be settled when this runs.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Hooks may add components or children; walk by index and re-check.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    Component& c = *_components[i];
    if (c.IsDestroyed()) continue;
    if (now) {
      _world->Awaken(c);
    } else {
      _world->Deactivate(c);
    }
    if (_activeInHierarchy != now) return;  // a hook flipped it back
  }
  for (Entity* child : Children()) child->UpdateActiveInHierarchy();
}

void Entity::Destroy() {
  if (_destroying) return;
  std::vector<Entity*> stack{this};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    e->_destroying = true;
    for (auto& c : e->_components) _world->RefreshFrameHooks(*c);
    for (auto& child : e->_children) stack.push_back(child.get());
  }
  // Only the top is queued, since freeing it frees the children and components it owns.
  _world->QueueDestroy(*this);
}

void Entity::KeepAcrossLoads() {
  Entity& root = Root();
  Scene& persistent = _world->PersistentScene();
  if (root._scene == &persistent) return;
  // Detaching must precede MoveToScene: a root is looked up in the list of the scene that _scene
  // names.
  auto owned = root.DetachFromParent();
  persistent._roots.push_back(std::move(owned));
  root.MoveToScene(persistent);
}

Entity& Entity::Root() {
  Entity* e = this;
  while (e->_parent) e = e->_parent;
  return *e;
}

std::vector<Entity*> Entity::Children() const {
  std::vector<Entity*> children;
  children.reserve(_children.size());
  for (auto& child : _children) {
    if (!child->_destroying) children.push_back(child.get());
  }
  return children;
}

Entity& Entity::CreateChild(std::string name) {
  auto child = std::make_unique<Entity>(*_world, *_scene, std::move(name));
  child->_parent = this;
  // Set directly, since a new child has no components to wake. Under a destroyed parent it starts
  // flagged, which keeps Attach from awakening what is added to it.
  child->_activeInHierarchy = _activeInHierarchy;
  child->_destroying = _destroying;
  _children.push_back(std::move(child));
  return *_children.back();
}

std::vector<std::unique_ptr<Entity>>& Entity::SiblingList() { return _parent ? _parent->_children : _scene->_roots; }

// Expects the entity to be in the list that _parent and _scene select, so call it before changing
// either. Both links stay as they were; the caller must store the returned owner in a list again.
std::unique_ptr<Entity> Entity::DetachFromParent() {
  auto& siblings = SiblingList();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& e) { return e.get() == this; });
  std::unique_ptr<Entity> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void Entity::MoveToScene(Scene& scene) {
  _scene = &scene;
  for (auto& child : _children) child->MoveToScene(scene);
}

void Entity::SetParent(Entity* parent, bool keepWorldPose) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    throw std::logic_error(fmt::format("{} cannot become a child of its own descendant {}", Path(), parent->Path()));
  }
  // Read before relinking, while the old parent still defines the pose. With an unrotated,
  // unscaled new parent at x 10, a world x of 12 becomes a local x of 2.
  const glm::mat4 world = LocalToWorld();
  auto self = DetachFromParent();
  _parent = parent;
  if (parent) {
    parent->_children.push_back(std::move(self));
    MoveToScene(*parent->_scene);
  } else {
    _scene->_roots.push_back(std::move(self));
  }
  if (keepWorldPose) {
    const glm::mat4 local = parent ? glm::inverse(parent->LocalToWorld()) * world : world;
    Decompose(local, _localPosition, _localRotation, _localScale);
  }
  MarkPoseDirty();
  if (_watcher) _watcher->OnParentChanged(*this);
  UpdateActiveInHierarchy();
}

int Entity::SiblingIndex() const {
  auto& siblings = const_cast<Entity*>(this)->SiblingList();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

// The index counts the siblings left after removal: moving A to 1 in [A, B, C] gives [B, A, C]. A
// negative or too large index means last.
void Entity::SetSiblingIndex(int index) {
  auto& siblings = SiblingList();
  auto self = DetachFromParent();
  if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, std::move(self));
}

bool Entity::IsChildOf(const Entity& ancestor) const {
  for (const Entity* e = _parent; e; e = e->_parent) {
    if (e == &ancestor) return true;
  }
  return false;
}

// An empty path gives this entity itself. Each step takes the first live child of that name and
// does not try a later namesake if the rest of the path fails.
Entity* Entity::Find(std::string_view path) const {
  const Entity* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    const Entity* next = nullptr;
    for (auto& child : at->_children) {
      if (!child->_destroying && child->_name == name) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Entity*>(at);
}

std::string Entity::Path() const {
  std::string path = _name;
  for (const Entity* e = _parent; e; e = e->_parent) path = e->_name + "/" + path;
  return path;
}

Entity& Entity::Clone(Entity* parent) const { return CloneTree(*this, parent); }

// A dirty entity has only dirty descendants, so MarkPoseDirty can stop at one; repeated moves
// between reads walk the tree once.
void Entity::MarkTreePoseDirty() {
  _poseDirty = true;
  for (auto& child : _children) child->MarkPoseDirty();
}

void Entity::SetLocalPosition(glm::vec3 position) {
  _localPosition = position;
  MarkPoseDirty();
  // Comes after the dirtying, so that a watcher reading LocalToWorld gets the new pose.
  TransformWritten();
}

void Entity::SetLocalRotation(glm::quat rotation) {
  _localRotation = rotation;
  MarkPoseDirty();
  TransformWritten();
}

glm::vec3 Entity::LocalEulerAngles() const { return RotationToEuler(_localRotation); }
void Entity::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToRotation(degrees)); }

void Entity::SetLocalScale(glm::vec3 scale) {
  _localScale = scale;
  MarkPoseDirty();
  TransformWritten();
}

void Entity::SetPosition(glm::vec3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Entity::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Entity::SetRotation(glm::quat rotation) {
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Entity::EulerAngles() const { return RotationToEuler(Rotation()); }
void Entity::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToRotation(degrees)); }

// Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), an unscaled child
// turned 90 degrees about z still reports (2, 1, 1), although its x axis is not stretched.
glm::vec3 Entity::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

// Scale acts first, then rotation, then translation. Reading the parent through LocalToWorld
// cleans it too, so a clean entity never sits under a dirty one, as MarkTreePoseDirty needs.
void Entity::UpdateLocalToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
  local = glm::scale(local, _localScale);
  _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
  _poseDirty = false;
}

glm::mat4 Entity::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Entity::TransformPoint(glm::vec3 point) const { return glm::vec3(LocalToWorld() * glm::vec4(point, 1.0f)); }

glm::vec3 Entity::InverseTransformPoint(glm::vec3 point) const {
  return glm::vec3(WorldToLocal() * glm::vec4(point, 1.0f));
}

glm::vec3 Entity::TransformDirection(glm::vec3 direction) const { return Rotation() * direction; }

Component& Entity::AddComponent(const TypeInfo& type) {
  if (!type.create) throw std::logic_error(fmt::format("{} cannot be created: it is abstract", type.fullName));
  return Attach(type.create());
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  // Set before Register and Awaken, so that code they run can reach the entity. On an inactive
  // entity the component waits for UpdateActiveInHierarchy.
  added._entity = this;
  _components.push_back(std::move(component));
  _world->Register(added);
  if (_activeInHierarchy && !_destroying) _world->Awaken(added);
  return added;
}

Component* Entity::GetComponent(const TypeInfo& type) const {
  for (auto& c : _components) {
    if (c->IsDestroyed()) continue;
    if (auto* t = c->Type(); t && t->IsA(type)) return c.get();
  }
  return nullptr;
}

Component* Entity::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (auto* own = GetComponent(type)) return own;
  for (auto& child : _children) {
    if (child->_destroying) continue;
    if (auto* found = child->GetComponentInChildren(type, includeInactive)) return found;
  }
  return nullptr;
}

Component* Entity::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
  for (const Entity* e = this; e; e = e->_parent) {
    // An inactive entity can have active ancestors, so the climb goes on.
    if (!includeInactive && !e->_activeInHierarchy) continue;
    if (auto* found = e->GetComponent(type)) return found;
  }
  return nullptr;
}

std::vector<Component*> Entity::Components() const {
  std::vector<Component*> out;
  for (auto& c : _components) {
    if (!c->IsDestroyed()) out.push_back(c.get());
  }
  return out;
}

}  // namespace Engine
