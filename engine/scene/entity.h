#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Component;
class Entity;
class Scene;
class World;
struct TypeInfo;

/// Hears at once of the changes to an entity that a system must follow before anyone reads them again:
/// physics moves a body whose transform was written (a teleport) and refilters a collider whose layer
/// changed. At most one watcher is set on an entity.
class EntityWatcher {
 public:
  virtual ~EntityWatcher() = default;
  /// The entity's local position, rotation or scale was written.
  virtual void OnTransformWritten(Entity& entity) = 0;
  /// The entity moved to another parent (its world pose may have changed too).
  virtual void OnParentChanged(Entity& entity) = 0;
  virtual void OnLayerWritten(Entity& entity) = 0;
};

/// An object in a scene: a name, tag and layer, an active flag, a place in the tree and a transform.
/// The scene owns its entities; an entity owns its children and its components.
class alignas(64) Entity final : public Object {
 public:
  Entity(World& world, Scene& scene, std::string name);
  ~Entity() override;
  Entity(const Entity&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  /// Sets the layer of this entity and every descendant, inactive ones included.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// Destroy was called on it or an ancestor: it is gone from queries, and at the end of the frame for good.
  bool IsDestroyed() const { return _destroying; }
  void Destroy();

  World& GetWorld() const { return *_world; }
  Scene& GetScene() const { return *_scene; }
  /// Marks the entity's tree to survive scene loads by moving its root into the persistent scene.
  void KeepAcrossLoads();

  // The tree.
  Entity* Parent() const { return _parent; }
  Entity& Root();
  std::size_t ChildCount() const { return _children.size(); }
  Entity& Child(std::size_t index) const { return *_children.at(index); }
  /// A snapshot of the children, safe to walk while the tree changes.
  std::vector<Entity*> Children() const;
  /// Makes a child entity, active, in this entity's scene.
  Entity& CreateChild(std::string name);
  /// Moves under a new parent (nullptr: a root of this scene), keeping the world pose unless told not to.
  void SetParent(Entity* parent, bool keepWorldPose = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const Entity& ancestor) const;
  /// The descendant at a path of names separated by '/', or nullptr.
  Entity* Find(std::string_view path) const;
  /// "Root/Child/Name".
  std::string Path() const;
  /// Copies this entity's tree under `parent` (or as a root of the active scene, at this entity's world
  /// pose). The copy wakes inside this call.
  Entity& Clone(Entity* parent = nullptr) const;

  // The transform. Rotations are Euler angles in degrees, applied about z, then x, then y.
  glm::vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(glm::vec3 scale);
  glm::vec3 Position() const { return glm::vec3(LocalToWorld()[3]); }
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  glm::vec3 LossyScale() const;
  const glm::mat4& LocalToWorld() const {
    if (_poseDirty) UpdateLocalToWorld();
    return _localToWorld;
  }
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 point) const;
  glm::vec3 InverseTransformPoint(glm::vec3 point) const;
  glm::vec3 TransformDirection(glm::vec3 direction) const;

  EntityWatcher* Watcher() const { return _watcher; }
  void SetWatcher(EntityWatcher* watcher) { _watcher = watcher; }

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  /// Adds a component of a registered type by its factory.
  Component& AddComponent(const TypeInfo& type);
  /// Takes ownership of a made component and wakes it when this entity is active.
  Component& Attach(std::unique_ptr<Component> component);

  /// The first component that is a T (derived classes and interfaces match).
  template <typename T>
  T* GetComponent() const {
    for (auto& c : _components) {
      if (auto* match = Match<T>(c.get())) return match;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    CollectOwn(out);
    return out;
  }
  Component* GetComponent(const TypeInfo& type) const;
  /// Searches this entity and its descendants, depth first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (auto& child : _children) {
      if (child->_destroying) continue;
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// Searches this entity and its ancestors, nearest first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Entity* e = this; e; e = e->_parent) {
      if (!includeInactive && !e->_activeInHierarchy) continue;
      if (auto* found = e->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  Component* GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
  /// Every component of the entity, destroyed ones left out.
  std::vector<Component*> Components() const;

 private:
  friend class World;
  friend class Scene;

  template <typename T>
  static T* Match(Component* c);
  template <typename T>
  void CollectOwn(std::vector<T*>& out) const {
    for (auto& c : _components) {
      if (auto* match = Match<T>(c.get())) out.push_back(match);
    }
  }
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    CollectOwn(out);
    for (auto& child : _children) {
      if (!child->_destroying) child->CollectInChildren(out, includeInactive);
    }
  }

  void UpdateActiveInHierarchy();
  void MarkPoseDirty() {
    if (!_poseDirty) MarkTreePoseDirty();
  }
  void MarkTreePoseDirty();
  void UpdateLocalToWorld() const;
  void TransformWritten() {
    if (_watcher) _watcher->OnTransformWritten(*this);
  }
  void MoveToScene(Scene& scene);
  std::unique_ptr<Entity> DetachFromParent();
  std::vector<std::unique_ptr<Entity>>& SiblingList();

  // What the walks of the tree and the pose read first, in the first cache line: the links of the tree, the
  // flags, then the world matrix, then the local pose.
  Entity* _parent = nullptr;
  std::vector<std::unique_ptr<Entity>> _children;
  mutable bool _poseDirty = true;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroying = false;
  int _layer = 0;
  mutable glm::mat4 _localToWorld{1.0f};
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  EntityWatcher* _watcher = nullptr;
  World* _world;
  Scene* _scene;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _name;
  std::string _tag = "Untagged";
};

/// Euler angles in degrees (z, then x, then y) to a rotation, and back into [0, 360).
glm::quat EulerToRotation(glm::vec3 degrees);
glm::vec3 RotationToEuler(glm::quat rotation);

}  // namespace Engine

#include "engine/scene/component.h"

namespace Engine {
template <typename T>
T* Entity::Match(Component* c) {
  if (c->IsDestroyed()) return nullptr;
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace Engine
