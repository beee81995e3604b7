/*
 * Draws lines, meshes and sprites, then reads single pixels back from the frame. A world point is
 * turned into a pixel with the camera's WorldToScreenPoint, and where size or place matters a
 * second point just outside the shape must still be paper. DrawFrame is called after the scene is
 * set up and again after a change, because an image already returned shows the scene as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/pose_source.h"
#include "engine/scene/world.h"
#include "tests/support/drawing_fixture.h"

namespace {

class Shapes : public Testing::DrawingFixture {};

TEST_F(Shapes, ALineRunsBetweenItsPointsBlendingItsColours) {
  auto& camera = AddCamera();
  auto& line = World().CreateEntity("Line").AddComponent<Engine::LineRenderer>();
  line.SetPositions({-2, 1, 0}, {2, 1, 0});
  line.startWidth = line.endWidth = 0.2f;
  line.startColor = Engine::Color::Hex(0xc8372d);
  line.endColor = Engine::Color::Hex(0x3a9a7a);
  const Engine::Image frame = DrawFrame();
  // A width of 0.2 reaches 0.1 to each side, so y = 1.05 is inside the line and 1.2 outside.
  // Halfway along, red is about (200 + 58) / 2 = 129, from 0xc8 and 0x3a.
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({-1.98f, 1, 0})), kVermilion, 8));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1.98f, 1.05f, 0})), kJade, 8));
  const Engine::Color32 middle = PixelAt(frame, camera.WorldToScreenPoint({0, 1, 0}));
  EXPECT_NEAR(middle.r, (kVermilion.r + kJade.r) / 2, 8);
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 1.2f, 0})), kPaper));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({2.2f, 1, 0})), kPaper));
}

TEST_F(Shapes, ALineInLocalSpaceMovesWithItsEntity) {
  auto& camera = AddCamera();
  auto& entity = World().CreateEntity("Line");
  entity.SetPosition({0, -2, 0});
  auto& line = entity.AddComponent<Engine::LineRenderer>();
  line.useWorldSpace = false;
  line.SetPositions({0, 0, 0}, {1, 0, 0});
  line.startColor = line.endColor = Engine::Color::Hex(0x1e1e1e);
  const Engine::Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0.5f, -2, 0})), kInk));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0.5f, 0, 0})), kPaper));
}

// A disc as a fan of 362 vertices (the centre and 361 on the rim), rebuilt for every frame.
void BuildFan(Engine::Mesh& mesh, float radius) {
  // The old fan has to go first: the indices below count from vertex 0, so they would otherwise
  // point at the old vertices.
  mesh.Clear();
  mesh.vertices.push_back({0, 0, 0});
  for (int i = 0; i <= 360; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180;
    mesh.vertices.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    // The centre is vertex 0, so rim point i is vertex i + 1 and the triangle joins it to the
    // point before: i = 1 gives 0, 1, 2. Point 360 falls on point 0 and closes the disc.
    if (i > 0) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
  }
}

TEST_F(Shapes, AMeshRebuiltEachFrameDrawsItsLatestTriangles) {
  auto& camera = AddCamera();
  auto& entity = World().CreateEntity("Fan");
  entity.SetPosition({1, 1, 0});
  auto& fan = entity.AddComponent<Engine::MeshRenderer>();
  fan.color = Engine::Color::Hex(0x3a9a7a);
  BuildFan(fan.mesh, 1);
  ASSERT_EQ(fan.mesh.vertices.size(), 362u);
  Engine::Image frame = DrawFrame();
  EXPECT_EQ(Renderer().Stats().vertices, 362);
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1, 1, 0})), kJade));
  // Within the square around the disc but outside the disc itself: 0.75 * sqrt(2) is about 1.06,
  // more than the radius of 1.
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1 + 0.75f, 1 + 0.75f, 0})), kPaper));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1.95f, 1, 0})), kJade));
  BuildFan(fan.mesh, 0.5f);
  frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1.95f, 1, 0})), kPaper));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1.45f, 1, 0})), kJade));
}

TEST_F(Shapes, MeshColoursAreMixedAcrossEachTriangleAndBadTrianglesAreLeftOut) {
  auto& camera = AddCamera();
  auto& mesh = World().CreateEntity("Triangle").AddComponent<Engine::MeshRenderer>();
  mesh.mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
  mesh.mesh.colors = {Engine::Color::Hex(0xc8372d), Engine::Color::Hex(0xc8372d), Engine::Color::Hex(0x3a9a7a)};
  mesh.mesh.triangles = {0, 1, 2, 0, 1, 99, -1, 2, 1, 7};  // stray indices and a half triangle are harmless
  const Engine::Image frame = DrawFrame();
  // Of the 10 indices only 0, 1, 2 remain: 99 and -1 name no vertex, and the 7 at the end has no
  // partners.
  EXPECT_EQ(Renderer().BuildDrawList(World()).Indices().size(), 3u);
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, -0.95f, 0})), kVermilion, 10));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 0.9f, 0})), kJade, 10));
}

// Physics hands drawing a pose half-way between two steps.
class HalfWay final : public Engine::PoseSource {
 public:
  glm::mat4 DrawLocalToWorld(const Engine::Entity& entity, float alpha) const override {
    glm::mat4 pose = entity.LocalToWorld();
    // Column 3 of a glm matrix holds the translation, so only the place changes: the body at x = 1
    // is drawn at 0. The other sprite keeps its pose, and alpha plays no part.
    if (entity.Name() == "Body") pose[3].x -= 1.0f;  // last step stood one unit to the left
    return pose;
  }
};

TEST_F(Shapes, BodiesAreDrawnWhereThePoseSourcePutsThemBetweenSteps) {
  auto& camera = AddCamera();
  HalfWay halfWay;
  UseRenderer().SetPoseSource(&halfWay);
  auto& body = AddSprite(FlatSprite(32, kVermilion), {1, 0, 0});
  body.GetEntity().SetName("Body");
  AddSprite(FlatSprite(32, kJade), {1, 2, 0});
  Engine::Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})), kVermilion));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1, 0, 0})), kPaper));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1, 2, 0})), kJade));
  // halfWay is local to this test, so the renderer has to let go of it before the end. The body is
  // then drawn at its own x = 1 again.
  Renderer().SetPoseSource(nullptr);
  frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1, 0, 0})), kVermilion));
}

TEST_F(Shapes, AScreenshotIsTheFrameAsAPng) {
  AddCamera();
  AddSprite(QuarterSprite(), {0, 0, 0});
  const Engine::Image frame = DrawFrame();
  const auto path = std::filesystem::temp_directory_path() / ("moxia-shot-" + std::to_string(::getpid()) + ".png");
  Renderer().SaveScreenshot(path);
  const Engine::Image read = Engine::Image::LoadPng(path);
  // Removed before the checks, since a failing ASSERT leaves the test at once and the file would
  // stay behind.
  std::filesystem::remove(path);
  ASSERT_EQ(read.Width(), 540);
  ASSERT_EQ(read.Height(), 960);
  // Steps of 37 and 23 sample 26 rows by 24 columns, spread over the whole frame.
  for (int y = 0; y < read.Height(); y += 37) {
    for (int x = 0; x < read.Width(); x += 23) ASSERT_EQ(read.At(x, y), frame.At(x, y)) << x << ", " << y;
  }
  EXPECT_THROW(frame.SavePng("/nonexistent-folder/shot.png"), std::runtime_error);
}

TEST_F(Shapes, ADrawableThatThrowsIsLoggedAndTheRestIsDrawn) {
  struct Broken final : Engine::Drawable {
    void Draw(Engine::DrawContext&) override { throw std::runtime_error("no brush"); }
  };
  auto& camera = AddCamera();
  World().CreateEntity("Broken").AddComponent<Broken>();
  AddSprite(FlatSprite(32, kJade), {0, 0, 0});
  // Has to be announced before DrawFrame, which is when the exception is thrown and logged.
  ExpectLog(Engine::LogType::Exception, "no brush");
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), camera.WorldToScreenPoint({0, 0, 0})), kJade));
}

}  // namespace
