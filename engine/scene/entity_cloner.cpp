/*
 * Clones a tree in two passes, because a field can point at an entity or component that is copied
 * later. CopyTree builds the entities and components first and maps each original to its copy;
 * CloneTree then copies fields through that finished map and runs the after-load hooks.
 */
#include "engine/scene/entity_cloner.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

struct CloneState {
  World& world;
  CloneMap remap;
  std::vector<std::pair<const Component*, Component*>> byFields;
  std::vector<Component*> made;
};

Entity& CopyTree(const Entity& original, Entity* parent, CloneState& state) {
  Entity& copy =
      parent ? parent->CreateChild(original.Name()) : state.world.ActiveScene().CreateEntity(original.Name());
  state.remap.emplace(&original, &copy);
  copy.SetTag(original.Tag());
  copy.SetLayer(original.Layer());
  // Runs before any component is attached, so it triggers no component hooks on the copy.
  copy.SetActive(original.ActiveSelf());
  if (parent) {
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
  } else {
    copy.SetPosition(original.Position());
    copy.SetRotation(original.Rotation());
    // Rotated, unevenly scaled ancestors can shear the original, which LossyScale cannot carry
    // over.
    copy.SetLocalScale(original.LossyScale());
  }
  for (Component* component : original.Components()) {
    const TypeInfo* type = component->Type();
    std::unique_ptr<Component> made;
    if (type && type->copyFields && type->create) {
      made = type->create();
      made->SetEnabled(component->Enabled());
      // The raw pointer stays valid after the move into Attach, since only ownership passes.
      state.byFields.emplace_back(component, made.get());
    } else if (type && type->copy) {
      made = type->copy(*component);
    } else {
      throw std::logic_error(
          fmt::format("{} cannot be cloned: its type is not registered as copyable", component->LogName()));
    }
    Component& attached = copy.Attach(std::move(made));
    state.remap.emplace(component, &attached);
    state.made.push_back(&attached);
  }
  for (Entity* child : original.Children()) CopyTree(*child, &copy, state);
  return copy;
}

}  // namespace

Entity& CloneTree(const Entity& original, Entity* parent) {
  World& world = original.GetWorld();
  Entity* root = nullptr;
  // Attach awakens components whose fields are still blank; Build holds the waking back until they
  // are filled.
  world.Build([&] {
    CloneState state{world, {}, {}, {}};
    root = &CopyTree(original, parent, state);
    for (auto [from, to] : state.byFields) from->Type()->copyFields(*from, *to, state.remap);
    for (Component* component : state.made) RunAfterLoad(*component);
  });
  return *root;
}

}  // namespace Engine
