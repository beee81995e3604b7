#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

class Component;
class ContentErrors;
class Template;
class World;
struct TypeInfo;

/// What the content checker asks of a level that has a NavigationSurface: that its walkable area bakes,
/// and that every point the game needs to walk to (enemy spawn points, waypoints, portal targets, as the
/// game declares their types) lies on the mesh of agent 0. Each error names the file, the line and the point.
namespace NavigationContentRule {

/// The points of a component that must lie on the mesh, in world units.
using PointsOf = std::function<std::vector<glm::vec2>(const Component&)>;

/// Declares that an entity carrying a component of `type` (or derived from it) stands on the mesh; with
/// `points`, that those points of the component lie on it instead.
void RequireOnMesh(const TypeInfo& type, PointsOf points = {});

/// Adds the rule to the content checker; once, however often it is called.
void Add();

/// Checks one scene in `world` (nothing of it wakes) and adds what it finds.
void CheckScene(World& world, const Template& scene, ContentErrors& errors);

}  // namespace NavigationContentRule
}  // namespace Engine
