// Makes entities from a Template held in memory: entities and components first, then every field (so that
// references find their targets), then the after-load hooks; wakes wait for the end of the World::Build.
#include <unordered_map>

#include "engine/content/template.h"
#include "engine/content/type_catalogue.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// Makes one instance in two steps: Make builds the tree and notes each id and component, then
// Finish fills the fields, using this object to turn (scope, id) into live entities. Make must
// have run for the whole tree first, or references to later entities would find nothing.
class Instancer final : public RefLookup {
 public:
  Instancer(const Template& made) : _template(made), _ids(static_cast<std::size_t>(made.ScopeCount())) {}

  Target Find(int scope, std::string_view id) const override {
    if (scope < 0 || static_cast<std::size_t>(scope) >= _ids.size()) return {};
    auto it = _ids[scope].find(id);
    if (it == _ids[scope].end()) return {};
    return {true, it->second, {}};
  }

  // Needs a parent or a scene; the scene is ignored when there is a parent. Children are placed by
  // local pose whatever `worldPose` says for the top.
  Entity& Make(const TemplateNode& node, Entity* parent, Scene* scene, bool worldPose) {
    Entity& entity = parent ? parent->CreateChild(node.name) : scene->CreateEntity(node.name);
    if (!parent) _roots.push_back(&entity);
    if (node.tag != "Untagged") entity.SetTag(node.tag);
    if (node.layer != 0) entity.SetLayer(node.layer);
    if (!node.active) entity.SetActive(false);
    const glm::quat rotation = EulerToRotation(node.rotation);
    if (worldPose) {
      entity.SetPosition(node.position);
      entity.SetRotation(rotation);
    } else {
      entity.SetLocalPosition(node.position);
      entity.SetLocalRotation(rotation);
    }
    entity.SetLocalScale(node.scale);
    // The map keys are views of the id strings in the template, which has to outlive this object.
    for (const auto& [scope, id] : node.ids) _ids[scope][id] = &entity;
    for (const auto& component : node.components) {
      std::unique_ptr<Component> made = component.type->create();
      if (!component.enabled) made->SetEnabled(false);
      Component& attached = entity.Attach(std::move(made));
      _made.emplace_back(&component, &attached);
    }
    for (const auto& child : node.children) Make(child, &entity, nullptr, false);
    return entity;
  }

  /// Sets every field and runs the after-load hooks; a value that no longer reads (a reference whose
  /// target lost its component) undoes the whole instance.
  void Finish(Entity* root) {
    ContentErrors errors;
    for (auto [authored, component] : _made) {
      const FieldPath top{nullptr, authored->type->simpleName};
      for (const auto& field : authored->fields) {
        const ReadContext context{&errors, this, nullptr, field.scope, &component->GetWorld()};
        field.field->kind->Read(*field.value, field.field->In(FieldOwner(*component)), context,
                                top.Child(field.field->name));
      }
    }
    // Checked after all fields and before any hook, so no after-load code runs on an instance that
    // is about to be undone.
    if (!errors.Empty()) {
      for (Entity* made : _roots) made->Destroy();
      if (root) root->Destroy();
      throw ContentError(_template.Address(), errors.Messages());
    }
    // A loop of its own, so that each hook sees the fields of all the instance's components set,
    // not just its own.
    for (auto [authored, component] : _made) RunAfterLoad(*component);
  }

 private:
  const Template& _template;
  std::vector<std::unordered_map<std::string_view, Entity*>> _ids;
  std::vector<std::pair<const TemplateComponent*, Component*>> _made;
  std::vector<Entity*> _roots;
};

}  // namespace

Entity& Template::Instantiate(World& world, Entity* parent, bool worldSpace) const {
  Entity* root = nullptr;
  world.Build([&] {
    Instancer instancer(*this);
    // The holder isn't made by Make and so isn't among its roots; passing it to Finish lets a
    // failure remove it with everything below.
    if (_scene) {
      // A scene instantiated as a template: its entities under one holder named after the scene.
      root = parent ? &parent->CreateChild(_root.name) : &world.ActiveScene().CreateEntity(_root.name);
      for (const auto& child : _root.children) instancer.Make(child, root, nullptr, false);
    } else {
      // Without a parent the authored pose is a world pose in any case, so `worldSpace` matters
      // only under a parent.
      root = &instancer.Make(_root, parent, &world.ActiveScene(), worldSpace || !parent);
    }
    instancer.Finish(root);
  });
  return *root;
}

void Template::InstantiateInto(World& world, Scene& scene) const {
  world.Build([&] {
    Instancer instancer(*this);
    std::vector<Entity*> roots;
    if (_scene) {
      for (const auto& child : _root.children) roots.push_back(&instancer.Make(child, nullptr, &scene, true));
    } else {
      roots.push_back(&instancer.Make(_root, nullptr, &scene, true));
    }
    instancer.Finish(nullptr);
    // roots[i] belongs to child i because both were filled in the same order. Entities are moved
    // after Finish, so a failed load moves none.
    for (std::size_t i = 0; _scene && i < _root.children.size(); ++i) {
      if (_root.children[i].keepAcrossLoads) roots[i]->KeepAcrossLoads();
    }
  });
}

}  // namespace Engine
