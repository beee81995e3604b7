#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// How far a path goes: to the target, to the point of the mesh nearest a target beside it, or nowhere.
enum class PathStatus { Complete, Partial, None };

/// A path over the navigation mesh: its status and its corners in the level's plane, from the start to its
/// end. Reused by its holder, so that a walker that asks again each second does not allocate once warm.
struct NavigationPath {
  PathStatus status = PathStatus::None;
  std::vector<glm::vec2> corners;
};

}  // namespace Engine
