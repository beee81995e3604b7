// The town's walkable area as the game ships it: every landmark's front reaches every other, the buildings
// stay solid, and the mesh is drawn over the town for a person to look at.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/navigation/navigation.h"
#include "tests/support/drawing_fixture.h"

namespace {

constexpr const char* kTown = "Assets/Scenes/Parts/Part1/Main.scene";

class TownWalkways : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer(540, 960);
    WorldSystems systems;
    systems.physics = true;
    systems.navigation.emplace();
    Assemble(std::move(systems));
    UseAssets().LoadSceneNow(kTown);
  }
  Engine::Navigation& Navigation() { return Engine::Navigation::Of(World()); }

  /// The town's camera shows 14.8 units from top to bottom round the origin.
  static glm::vec2 ToPixel(glm::vec2 world) {
    constexpr float kPixelsPerUnit = 960.0f / 14.8f;
    return {270.0f + world.x * kPixelsPerUnit, 480.0f - world.y * kPixelsPerUnit};
  }
  static void Blend(Engine::Image& image, int x, int y, Engine::Color32 c, float alpha) {
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
    const Engine::Color32 under = image.At(x, y);
    const auto mix = [&](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a * (1 - alpha) + b * alpha));
    };
    image.Set(x, y, {mix(under.r, c.r), mix(under.g, c.g), mix(under.b, c.b), 255});
  }
  /// Paints the mesh's triangles in translucent jade with vermilion edges over the frame.
  static void Overlay(Engine::Image& image, const std::vector<glm::vec2>& triangles) {
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const glm::vec2 a = ToPixel(triangles[t]), b = ToPixel(triangles[t + 1]), c = ToPixel(triangles[t + 2]);
      const auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
      };
      const float area = edge(a, b, c);
      if (std::abs(area) < 1e-6f) continue;
      const int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
      const int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
      const int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
      const int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          const glm::vec2 p{x + 0.5f, y + 0.5f};
          const float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
          if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(image, x, y, kJade, 0.35f);
        }
      }
      for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        const int steps = static_cast<int>(glm::length(q - p)) + 1;
        for (int i = 0; i <= steps; ++i) {
          const glm::vec2 at = p + (q - p) * (static_cast<float>(i) / steps);
          Blend(image, static_cast<int>(at.x), static_cast<int>(at.y), kVermilion, 0.8f);
        }
      }
    }
  }
};

TEST_F(TownWalkways, EveryLandmarksFrontReachesEveryOther) {
  struct Place {
    const char* name;
    glm::vec2 at;
  };
  const Place places[] = {
      {"inside the north gate", {0, 6.0f}},       {"inside the south gate", {0, -6.3f}},
      {"before the smithy", {-2.2f, 2.9f}},       {"before the inn", {2.2f, 2.9f}},
      {"before the market stall", {2.3f, -4.0f}}, {"beside the well", {-1.0f, -1.0f}},
      {"before the waypoint", {1.5f, -1.4f}},     {"the north-east corner", {3.2f, 6.0f}},
  };
  for (const Place& from : places) {
    for (const Place& to : places) {
      if (&from == &to) continue;
      EXPECT_TRUE(Navigation().IsReachable(from.at, to.at)) << from.name << " to " << to.name;
    }
  }
  EXPECT_EQ(Navigation().BakeCount(), 1);
}

TEST_F(TownWalkways, BuildingsTreesAndWallsAreNotWalkedOn) {
  const glm::vec2 solid[] = {{-2.2f, 3.9f},  {2.2f, 3.9f}, {2.3f, -3.25f}, {-1.9f, -0.8f},
                             {1.5f, -0.75f}, {-3.95f, 0},  {3.95f, 2},     {-2.45f, 6.85f}};
  for (glm::vec2 p : solid) EXPECT_FALSE(Navigation().SamplePosition(p, 0.05f)) << p.x << ", " << p.y;
  // The gates let one through between their pillars.
  EXPECT_TRUE(Navigation().SamplePosition({0, 6.75f}, 0.01f));
  EXPECT_TRUE(Navigation().SamplePosition({0, -6.7f}, 0.01f));
}

TEST_F(TownWalkways, TheMeshDrawnOverTheTown) {
  const Engine::NavigationMesh* mesh = Navigation().Mesh(0);
  ASSERT_TRUE(mesh);
  const Engine::Image town = DrawFrame();
  Engine::Image frame = town;
  Overlay(frame, mesh->Triangles());
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  frame.SavePng(folder / "town-navigation.png");
  // The square is painted over, the smithy is not.
  const auto at = [](glm::vec2 world) { return glm::ivec2(ToPixel(world)); };
  const glm::ivec2 square = at({0.6f, -0.3f}), smithy = at({-2.2f, 3.9f});
  EXPECT_FALSE(Near(frame.At(square.x, square.y), town.At(square.x, square.y), 2));
  EXPECT_TRUE(Near(frame.At(smithy.x, smithy.y), town.At(smithy.x, smithy.y), 0));
  EXPECT_GT(mesh->PolygonCount(), 10);
}

}  // namespace
