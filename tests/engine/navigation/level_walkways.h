#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/navigation/navigation.h"
#include "tests/support/drawing_fixture.h"

namespace Testing {

/// A level of the game's content loaded with physics and navigation, drawn offscreen at 540 × 960, with its
/// walkable area painted over the frame for a person to look at.
class LevelWalkways : public DrawingFixture {
 protected:
  /// Loads the scene; `viewHeight` is how many units its camera shows from top to bottom.
  void Load(const std::string& address, float viewHeight);
  Engine::Navigation& Navigation() { return Engine::Navigation::Of(World()); }

  glm::vec2 ToPixel(glm::vec2 world) const;
  /// Paints the mesh's triangles in translucent jade with vermilion edges over the frame.
  void Overlay(Engine::Image& image, const std::vector<glm::vec2>& triangles) const;
  /// Draws the level, paints its mesh over it and writes build/<preset>/screenshots/<name>.png; returns
  /// the frame before and after the painting.
  std::pair<Engine::Image, Engine::Image> SaveMeshPicture(const std::string& name);

 private:
  float _pixelsPerUnit = 1;
};

}  // namespace Testing
