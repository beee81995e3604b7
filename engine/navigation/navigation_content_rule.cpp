/*
 * Checks scenes for the content checker by building each one under an inactive holder, baking its
 * navigation surfaces and testing the points the game has declared against the result.
 * RequireOnMesh fills a list shared by the whole process, which CheckScene reads, so types have to
 * be declared before the checker runs. Entities are walked side by side with the template nodes
 * they came from, which is how an error about a live component can name a file and line.
 */
#include "engine/navigation/navigation_content_rule.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/content/content_error.h"
#include "engine/content/data_node.h"
#include "engine/content/template.h"
#include "engine/content/type_catalogue.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_bake_settings.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Engine::NavigationContentRule {
namespace {

// The type is held by pointer and must outlive the list. With empty `points` the entity's own
// position is tested.
struct Requirement {
  const TypeInfo* type = nullptr;
  PointsOf points;
};

// A local static is built at the first call, so declarations made while other statics are being
// initialised find the list ready.
std::vector<Requirement>& Requirements() {
  static std::vector<Requirement> requirements;
  return requirements;
}

std::string Where(const DataNode* at, const std::string& fallbackFile) {
  if (at && at->file) return fmt::format("{}:{}", *at->file, at->line);
  return fallbackFile + ":1";
}

/// The entity and the template node it was made from, walked together.
struct Pair {
  Entity* entity;
  const TemplateNode* node;
};

// Pairs the i-th child with the i-th child node, parents before their children, so it relies on
// instantiation keeping the template's order. Children beyond the shorter of the two lists are
// left out.
void Collect(Entity& entity, const TemplateNode& node, std::vector<Pair>& out) {
  out.push_back({&entity, &node});
  const std::size_t count = std::min(entity.ChildCount(), node.children.size());
  for (std::size_t i = 0; i < count; ++i) Collect(entity.Child(i), node.children[i], out);
}

/// The entity's path in its scene or template: names from below the made root, separated by '/'.
std::string PathBelow(const Entity& entity, const Entity& root) {
  std::string path;
  for (const Entity* at = &entity; at && at != &root; at = at->Parent()) {
    path = path.empty() ? at->Name() : at->Name() + "/" + path;
  }
  // Only the root itself ends with an empty path, given that entities have names; a Spawn under
  // Enemies under the root gives "Enemies/Spawn".
  return path.empty() ? root.Name() : path;
}

// Finds the first component of the type or one derived from it, and falls back to the node's own
// place when the component has none or nothing matches.
const DataNode* ComponentAt(const TemplateNode& node, const TypeInfo& type) {
  for (const TemplateComponent& component : node.components) {
    if (component.type && component.type->IsA(type)) return component.at ? component.at : node.at;
  }
  return node.at;
}

}  // namespace

void RequireOnMesh(const TypeInfo& type, PointsOf points) { Requirements().push_back({&type, std::move(points)}); }

void Add() {
  static bool added = false;
  if (added) return;
  added = true;
  ContentChecker::AddRule([](AssetCatalogue& catalogue, ContentErrors& errors) {
    World& world = *catalogue.ContentWorld();
    for (const std::string& address : catalogue.Addresses()) {
      if (!address.ends_with(".scene")) continue;
      std::shared_ptr<const Template> scene;
      // The shared pointer keeps the template alive through CheckScene, whose pairs point into its
      // nodes.
      try {
        scene = catalogue.GetTemplate(address);
      } catch (const ContentError&) {
        continue;  // reported where the files are checked
      }
      CheckScene(world, *scene, errors);
    }
  });
}

void CheckScene(World& world, const Template& scene, ContentErrors& errors) {
  const std::string file = scene.Address() + ".yaml";
  Entity& holder = world.CreateEntity("NavigationCheck");
  // Switched off before anything is built under it, so that the scene's entities never become
  // active in the world.
  holder.SetActive(false);
  Entity& root = scene.Instantiate(world, &holder);
  std::vector<Pair> pairs;
  Collect(root, scene.Root(), pairs);
  const TypeInfo* surfaceType = TypeCatalogue::Get().Find(typeid(NavigationSurface));
  for (const Pair& surfacePair : pairs) {
    const auto* surface = surfacePair.entity->GetComponent<NavigationSurface>();
    // The entity's own flag is asked, since the inactive holder makes everything under it inactive
    // in the hierarchy.
    if (!surface || !surfacePair.entity->ActiveSelf() || !surface->Enabled()) continue;
    const std::string at =
        Where(surfaceType ? ComponentAt(*surfacePair.node, *surfaceType) : surfacePair.node->at, file);
    const std::vector<Entity*> level = root.Children();
    NavigationBake bake;
    try {
      // No cache folder is given, so the check neither reads nor leaves cached meshes.
      bake = Navigation::Bake(*surface, level);
    } catch (const std::exception& e) {
      errors.Add(fmt::format("{}: NavigationSurface: expected a walkable area that bakes, found: {}", at, e.what()));
      continue;
    }
    const NavigationMesh* mesh = bake.Find(0);
    // Agent 0 is the one the points are checked for; a surface without it is judged by its first
    // agent.
    if (!mesh && !bake.meshes.empty()) mesh = bake.meshes.front().mesh.get();
    if (!mesh) {
      errors.Add(fmt::format("{}: NavigationSurface: expected at least one agent, found none", at));
      continue;
    }
    for (const Pair& pair : pairs) {
      for (const Requirement& requirement : Requirements()) {
        for (const Component* component : pair.entity->GetComponents<Component>()) {
          if (!requirement.type->matches || !requirement.type->matches(*component)) continue;
          const std::vector<glm::vec2> points = requirement.points
                                                    ? requirement.points(*component)
                                                    : std::vector<glm::vec2>{glm::vec2(pair.entity->Position())};
          for (glm::vec2 p : points) {
            // The search goes out to kReach but only a point within one cell, 0.05, passes. A
            // point 0.2 off the mesh therefore fails, yet the error can still say how far off it
            // is and where the mesh is nearest.
            const auto nearest = mesh->SamplePosition(p, NavigationMesh::kReach);
            if (nearest && glm::length(*nearest - p) <= NavigationBakeSettings::kCellSize) continue;
            errors.Add(fmt::format("{}: {} on {}: expected a point on the navigation mesh, found ({}, {}), {}",
                                   Where(ComponentAt(*pair.node, *requirement.type), file),
                                   requirement.type->simpleName, PathBelow(*pair.entity, root), p.x, p.y,
                                   nearest ? fmt::format("{:.2f} from its nearest point ({:.2f}, {:.2f})",
                                                         glm::length(*nearest - p), nearest->x, nearest->y)
                                           : fmt::format("with no mesh within {}", NavigationMesh::kReach)));
          }
        }
      }
    }
  }
  // The pairs hold plain pointers to the built entities, so the holder is destroyed only after the
  // last check.
  holder.Destroy();
  world.Frame();
}

}  // namespace Engine::NavigationContentRule
