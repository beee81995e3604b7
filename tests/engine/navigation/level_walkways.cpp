/*
 * Loads a scene into a rendered world and paints its navigation mesh over the drawn frame. Load
 * fixes the scale that ToPixel uses, so it must run before anything is converted to pixels.
 * SaveMeshPicture draws the frame, has Overlay fill and outline the triangles on a copy, and
 * returns both images so that a test can compare single pixels.
 */
#include "tests/engine/navigation/level_walkways.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"

namespace Testing {
namespace {

// Pixels outside the image are dropped here, so callers need not clip. With alpha 0.35, a channel
// of 100 under 200 becomes 135.
void Blend(Engine::Image& image, int x, int y, Engine::Color32 c, float alpha) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
  const Engine::Color32 under = image.At(x, y);
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a * (1 - alpha) + b * alpha));
  };
  image.Set(x, y, {mix(under.r, c.r), mix(under.g, c.g), mix(under.b, c.b), 255});
}

// Twice the signed area of the triangle p, q, r: zero when the three lie on one line, with a sign
// that depends on their winding.
float Edge(glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); }

}  // namespace

void LevelWalkways::Load(const std::string& address, float viewHeight) {
  UseRenderer(540, 960);
  WorldSystems systems;
  systems.physics = true;
  systems.navigation.emplace();
  // The levels' people and enemies are skeletons.
  systems.animation = true;
  Assemble(std::move(systems));
  UseAssets().LoadSceneNow(address);
  _pixelsPerUnit = 960.0f / viewHeight;
}

// Takes the world's origin as the frame's centre and turns y over, as pixel rows count downwards.
// At a view height of 21.6 a unit is 44.4 pixels, so (-2.5, -4) lands near (158.9, 657.8).
glm::vec2 LevelWalkways::ToPixel(glm::vec2 world) const {
  return {270.0f + world.x * _pixelsPerUnit, 480.0f - world.y * _pixelsPerUnit};
}

void LevelWalkways::Overlay(Engine::Image& image, const std::vector<glm::vec2>& triangles) const {
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const glm::vec2 a = ToPixel(triangles[t]), b = ToPixel(triangles[t + 1]), c = ToPixel(triangles[t + 2]);
    const float area = Edge(a, b, c);
    // A triangle without area would make the weights below divide by zero.
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
    const int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
    const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p{x + 0.5f, y + 0.5f};
        // Dividing by the signed area makes the weights positive inside for either winding.
        const float w0 = Edge(b, c, p) / area, w1 = Edge(c, a, p) / area, w2 = Edge(a, b, p) / area;
        if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(image, x, y, kJade, 0.35f);
      }
    }
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      // The added one keeps steps above zero and the samples less than a pixel apart.
      const int steps = static_cast<int>(glm::length(q - p)) + 1;
      for (int i = 0; i <= steps; ++i) {
        const glm::vec2 at = p + (q - p) * (static_cast<float>(i) / steps);
        Blend(image, static_cast<int>(at.x), static_cast<int>(at.y), kVermilion, 0.8f);
      }
    }
  }
}

std::pair<Engine::Image, Engine::Image> LevelWalkways::SaveMeshPicture(const std::string& name) {
  const Engine::NavigationMesh* mesh = Navigation().Mesh(0);
  Engine::Image level = DrawFrame();
  Engine::Image painted = level;
  // Without a mesh for agent 0 the two images stay equal.
  if (mesh) Overlay(painted, mesh->Triangles());
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  painted.SavePng(folder / (name + ".png"));
  return {std::move(level), std::move(painted)};
}

}  // namespace Testing
