/*
 * Turns a tree of live entities into DataNodes, leaving out values that equal their defaults. A
 * Writer first gives every entity in the tree an id, then writes the tree twice: the first pass
 * only records which entities are referred to, and after Finalise the second adds an id to exactly
 * those. Both public functions follow that order, and the entities must not change between the
 * passes.
 */
#include "engine/content/content_writer.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/content/type_catalogue.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

class Writer {
 public:
  // Walks the trees depth first in authored order; roots and children are pushed in reverse so
  // that the first comes off the stack first. The order fixes the ids: of three entities named
  // "Wolf", the first met is "Wolf", then "Wolf#2" and "Wolf#3". The same tree therefore gets the
  // same ids each time.
  explicit Writer(const std::vector<const Entity*>& roots) {
    std::unordered_map<std::string, int> used;
    std::vector<const Entity*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
      const Entity* entity = stack.back();
      stack.pop_back();
      const int count = ++used[entity->Name()];
      _ids[entity] = count == 1 ? entity->Name() : fmt::format("{}#{}", entity->Name(), count);
      for (auto* component : entity->Components()) _owners[component] = entity;
      const auto children = entity->Children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    // The lambda holds `this`, so a Writer has to stay where it was made; a copy's context would
    // still call back into the first one.
    _context.idOf = [this](const Object& object) -> std::string {
      const Entity* entity = dynamic_cast<const Entity*>(&object);
      if (!entity) {
        // A reference to a component is written as the id of the entity that owns it. An object
        // that is neither gives a null key, which is not in the map.
        auto owner = _owners.find(dynamic_cast<const Component*>(&object));
        entity = owner == _owners.end() ? nullptr : owner->second;
      }
      auto it = entity ? _ids.find(entity) : _ids.end();
      // An object outside the written trees has no id, so the reference gets an empty text and
      // nothing is marked.
      if (it == _ids.end()) return {};
      _referenced.insert(entity);
      return it->second;
    };
  }

  DataNode Write(const Entity& entity) {
    DataNode node = DataNode::Map();
    node.Set("name", DataNode::Scalar(entity.Name()));
    // Only the final pass knows every reference; an entity written early may be named by one
    // written much later.
    if (_final && _referenced.contains(&entity)) node.Set("id", DataNode::Scalar(_ids.at(&entity)));
    if (entity.Tag() != "Untagged") node.Set("tag", DataNode::Scalar(entity.Tag()));
    if (entity.Layer() != 0) node.Set("layer", DataNode::Scalar(fmt::format("{}", entity.Layer())));
    if (!entity.ActiveSelf()) node.Set("active", DataNode::Scalar("false"));
    const glm::vec3 position = entity.LocalPosition();
    if (position != glm::vec3(0.0f)) node.Set("position", KindOf<glm::vec3>().Write(&position, _context));
    // Euler angles are rounded so that a round trip through a rotation settles on the same text.
    glm::vec3 euler = entity.LocalEulerAngles();
    // Keeps three decimals: 89.99997 becomes 90, and 0.0002 becomes 0, which then counts as no
    // rotation and is left out.
    for (int i = 0; i < 3; ++i) euler[i] = std::round(euler[i] * 1000.0f) / 1000.0f;
    if (euler != glm::vec3(0.0f)) node.Set("rotation", KindOf<glm::vec3>().Write(&euler, _context));
    const glm::vec3 scale = entity.LocalScale();
    if (scale != glm::vec3(1.0f)) node.Set("scale", KindOf<glm::vec3>().Write(&scale, _context));
    DataNode components = DataNode::Map();
    for (const Component* component : entity.Components()) {
      const TypeInfo* type = component->Type();
      if (!type) continue;
      // The short name is used only when looking it up leads back to this very type; otherwise the
      // full name keeps the component from loading as another type.
      const bool unique = TypeCatalogue::Get().FindByName(type->simpleName) == type;
      DataNode fields = type->fields ? type->fields->Write(FieldOwner(*component), _context) : DataNode::Map();
      // A type with its own "enabled" field has already had it handled by its field table, and
      // setting it here would overwrite that value.
      const bool ownEnabled = type->fields && type->fields->Find("enabled");
      if (!component->Enabled() && !ownEnabled) fields.Set("enabled", DataNode::Scalar("false"));
      components.Set(unique ? type->simpleName : type->fullName, std::move(fields));
    }
    if (!components.items.empty()) node.Set("components", std::move(components));
    const auto children = entity.Children();
    if (!children.empty()) {
      DataNode list = DataNode::List();
      for (const Entity* child : children) list.Push(Write(*child));
      node.Set("children", std::move(list));
    }
    return node;
  }

  /// The first pass finds which entities are referenced, the second writes them with their ids.
  void Finalise() { _final = true; }

 private:
  std::unordered_map<const Entity*, std::string> _ids;
  std::unordered_map<const Component*, const Entity*> _owners;
  std::unordered_set<const Entity*> _referenced;
  WriteContext _context;
  bool _final = false;
};

}  // namespace

DataNode ContentWriter::WriteTemplate(const Entity& root) {
  Writer writer({&root});
  writer.Write(root);
  writer.Finalise();
  return writer.Write(root);
}

DataNode ContentWriter::WriteScene(std::string_view name, const std::vector<Entity*>& roots,
                                   const std::vector<bool>& keepAcrossLoads) {
  std::vector<const Entity*> constRoots(roots.begin(), roots.end());
  Writer writer(constRoots);
  // Every root goes through the first pass before Finalise, since an entity under one root may
  // refer to one under a later root.
  for (const Entity* root : roots) writer.Write(*root);
  writer.Finalise();
  DataNode scene = DataNode::Map();
  scene.Set("name", DataNode::Scalar(std::string(name)));
  DataNode children = DataNode::List();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    DataNode root = writer.Write(*roots[i]);
    // A list shorter than the roots, such as the empty default, leaves the remaining roots
    // unmarked.
    if (i < keepAcrossLoads.size() && keepAcrossLoads[i]) root.Set("keepAcrossLoads", DataNode::Scalar("true"));
    children.Push(std::move(root));
  }
  scene.Set("children", std::move(children));
  return scene;
}

}  // namespace Engine
