#pragma once

#include "engine/content/fields.h"

namespace Engine {

/// A kind of walker the level bakes a walkable area for, by its radius: the area keeps that far from walls
/// and water. The game asks by `id`; its characters use agent 0.
struct NavigationAgent {
  static void Describe(Fields<NavigationAgent>& fields) {
    fields.Add("id", &NavigationAgent::id).Add("radius", &NavigationAgent::radius);
  }
  int id = 0;
  float radius = 0.3f;
};

}  // namespace Engine
