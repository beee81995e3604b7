/*
 * Checks how cameras map points between world, screen and viewport, how several cameras share a
 * frame, and how a follow camera trails its target. The conversion cases run once for each listed
 * view and compare points with positions worked out from the window size and viewport. The drawing
 * cases render a frame and read single pixels at places the camera itself computes, so drawing and
 * conversion must agree. The follow cases move a target, run frames and read the camera's
 * position. A renderer has to be set up before cameras are added in all of them.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include "engine/graphics/follow_camera.h"
#include "tests/support/drawing_fixture.h"

namespace {

using Testing::DrawingFixture;

struct ViewCase {
  const char* name;
  int width, height;
  glm::vec3 cameraAt;
  float orthographicSize;
  // Position and size as fractions of the window, measured from the bottom left: {0.5, 0, 0.5, 1}
  // is the right half. The cases that give {} use the default.
  Engine::Rect viewport;
};
// The test framework finds this by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class CameraConversions : public DrawingFixture, public ::testing::WithParamInterface<ViewCase> {
 protected:
  Engine::Camera& Make() {
    const ViewCase& c = GetParam();
    UseRenderer(c.width, c.height);
    auto& camera = AddCamera({c.cameraAt.x, c.cameraAt.y}, c.orthographicSize);
    // AddCamera takes only x and y, so the position is set again here to give the camera the
    // case's z.
    camera.GetEntity().SetPosition(c.cameraAt);
    camera.viewportRect = c.viewport;
    return camera;
  }
};

// Some points lie far outside the view, such as (1000, 1000), so the conversions must not clamp to
// the viewport. The z of a screen point is its distance in front of the camera, which is what lets
// the way back recover the world z.
TEST_P(CameraConversions, WorldScreenAndViewportPointsRoundTrip) {
  auto& camera = Make();
  for (glm::vec3 world :
       {glm::vec3(0, 0, 0), glm::vec3(3.25f, -7.5f, 0), glm::vec3(-120.5f, 44, 2), glm::vec3(1e3f, 1e3f, -4)}) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f) << GetParam().name;
    EXPECT_NEAR(back.y, world.y, 1e-3f) << GetParam().name;
    EXPECT_NEAR(back.z, world.z, 1e-4f) << GetParam().name;
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    const glm::vec3 again = camera.ViewportToWorldPoint(viewport);
    EXPECT_NEAR(again.x, world.x, 1e-3f) << GetParam().name;
    EXPECT_NEAR(again.y, world.y, 1e-3f) << GetParam().name;
    const glm::vec3 fromScreen = camera.ScreenToViewportPoint(screen);
    EXPECT_NEAR(fromScreen.x, viewport.x, 1e-5f);
    EXPECT_NEAR(fromScreen.y, viewport.y, 1e-5f);
  }
}

TEST_P(CameraConversions, TheViewportsCornersAndCentreAreWhereTheyShouldBe) {
  const ViewCase& c = GetParam();
  auto& camera = Make();
  const glm::vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
  // The camera's own position is the middle of its viewport.
  const glm::vec3 middle = camera.WorldToScreenPoint(c.cameraAt);
  // For minimapCorner the middle is at x = (0.66 + 0.16) × 540 = 442.8 and y = (0.02 + 0.1) × 960
  // = 115.2.
  EXPECT_NEAR(middle.x, (c.viewport.x + c.viewport.width / 2) * screen.x, 1e-3f);
  EXPECT_NEAR(middle.y, (c.viewport.y + c.viewport.height / 2) * screen.y, 1e-3f);
  EXPECT_NEAR(middle.z, 0, 1e-6f);
  // The viewport is 2 × orthographicSize high in world units, and as wide as its shape says.
  const glm::vec3 bottomLeft = camera.ViewportToWorldPoint({0, 0, 10});
  const glm::vec3 topRight = camera.ViewportToWorldPoint({1, 1, 10});
  EXPECT_NEAR(topRight.y - bottomLeft.y, 2 * c.orthographicSize, 1e-3f);
  // For minimapCorner the viewport is 172.8 × 192 pixels, a shape of 0.9, so a height of 16 units
  // gives a width of 14.4.
  EXPECT_NEAR(topRight.x - bottomLeft.x, 2 * c.orthographicSize * camera.Aspect(), 1e-3f);
  EXPECT_NEAR(bottomLeft.z, c.cameraAt.z + 10, 1e-5f);
  const glm::vec3 corner = camera.ViewportToScreenPoint({1, 1, 0});
  EXPECT_NEAR(corner.x, (c.viewport.x + c.viewport.width) * screen.x, 1e-3f);
  EXPECT_NEAR(corner.y, (c.viewport.y + c.viewport.height) * screen.y, 1e-3f);
}

// Each case's name becomes part of its test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraConversions,
                         ::testing::Values(ViewCase{"portrait", 540, 960, {0, 0, -10}, 5, {}},
                                           ViewCase{"movedAndZoomed", 540, 960, {12.5f, -3, -10}, 2.5f, {}},
                                           ViewCase{"largeScreen", 1080, 1920, {-4, 8, -10}, 9.6f, {}},
                                           ViewCase{
                                               "minimapCorner", 540, 960, {1, 2, -10}, 8, {0.66f, 0.02f, 0.32f, 0.2f}},
                                           ViewCase{"landscape", 960, 540, {0, 0, -5}, 3, {0.5f, 0, 0.5f, 1}}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

class Cameras : public DrawingFixture {};

// Cameras draw in order of depth, not of creation. The minimap covers x from 270 and y from 480 in
// a 540 × 960 frame, so (100, 100) lies outside it and (300, 600) inside.
TEST_F(Cameras, ADeeperCameraDrawsOverAnotherOnlyInsideItsViewport) {
  UseRenderer();
  auto& game = AddCamera({0, 0}, 5);
  auto& minimap = AddCamera({50, 0}, 5);
  minimap.depth = 2;
  minimap.viewportRect = {0.5f, 0.5f, 0.5f, 0.5f};
  minimap.backgroundColor = Engine::Color::Hex(0x3a9a7a);
  // Made last but shallower: it draws first and the others cover it.
  auto& ui = AddCamera({-50, 0}, 5);
  ui.depth = -1;
  ui.backgroundColor = Engine::Color::Hex(0xc8372d);
  AddSprite(FlatSprite(64, kGold), {50, 0, 0});
  const Engine::Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, {100, 100, 0}), kPaper));  // the game camera's paper, not the red
  EXPECT_TRUE(Near(PixelAt(frame, {300, 600, 0}), kJade));   // the minimap's own background
  // The sprite at the minimap's centre shows in the middle of the minimap's quarter.
  EXPECT_TRUE(Near(PixelAt(frame, minimap.WorldToScreenPoint({50, 0, 0})), kGold));
  // The middle of the right half: 0.75 × 540 = 405.
  EXPECT_NEAR(minimap.WorldToScreenPoint({50, 0, 0}).x, 405, 1e-3f);
  // The shallowest camera counts too, although the game camera covers all it drew.
  EXPECT_EQ(Renderer().Stats().cameras, 3);
  (void)game;
}

TEST_F(Cameras, ACameraThatDoesNotClearDrawsOverTheOneBelow) {
  UseRenderer();
  auto& game = AddCamera({0, 0}, 5);
  AddSprite(FlatSprite(64, kJade), {0, 0, 0});
  // The cameras stand 100 units apart and see less than 3 units to either side, so neither shows
  // the other's sprite.
  auto& ui = AddCamera({100, 0}, 5);
  ui.depth = 1;
  ui.clearFlags = Engine::Camera::ClearFlags::Nothing;
  AddSprite(FlatSprite(32, kVermilion), {101, 0, 0});
  const Engine::Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, game.WorldToScreenPoint({0, 0, 0})), kJade));
  // At 96 pixels a unit, the sprite one unit right of this camera's centre appears at x = 270 + 96
  // = 366.
  EXPECT_TRUE(Near(PixelAt(frame, ui.WorldToScreenPoint({101, 0, 0})), kVermilion));
  EXPECT_TRUE(Near(PixelAt(frame, {20, 20, 0}), kPaper));
}

class FollowCameras : public DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer();
    hero = &World().CreateEntity("Hero");
    auto& camera = AddCamera();
    follow = &camera.GetEntity().AddComponent<Engine::FollowCamera>();
    follow->SetFollow(hero);
    follow->xDamping = 0.5f;
    follow->yDamping = 1.0f;
    // Snap puts the camera on its target without damping, so each case starts from rest at (0, 0,
    // -10).
    follow->Snap();
  }
  glm::vec3 CameraAt() const { return follow->GetEntity().Position(); }

  // Both pointers are borrowed from the world, which owns the objects; hero must not be used after
  // it is destroyed.
  Engine::Entity* hero = nullptr;
  Engine::FollowCamera* follow = nullptr;
};

// One percent of a gap of 10 is 0.1, so an axis stands at 9.9 once its damping time is over: x
// after 0.5 seconds, y after 1. The camera keeps its own z.
TEST_F(FollowCameras, EachAxisClosesToOnePercentOfTheGapInItsDampingTime) {
  EXPECT_EQ(CameraAt(), glm::vec3(0, 0, -10));
  hero->SetPosition({10, 10, 0});
  RunSeconds(0.5);
  EXPECT_NEAR(CameraAt().x, 9.9f, 0.01f);
  EXPECT_GT(10 - CameraAt().y, 0.5f);  // y is slower
  RunSeconds(0.5);
  EXPECT_NEAR(CameraAt().y, 9.9f, 0.01f);
  EXPECT_NEAR(CameraAt().z, -10, 1e-4f);
}

TEST_F(FollowCameras, DampingSwitchedOffSnapsInTheSameFrameAndBackOnItSmoothsAsAuthored) {
  follow->SetDampingEnabled(false);
  hero->SetPosition({-30, 4, 0});
  RunFrames(1);
  EXPECT_EQ(CameraAt(), glm::vec3(-30, 4, -10));
  // Switching damping off must leave the authored values in place, or there would be nothing to
  // return to.
  follow->SetDampingEnabled(true);
  EXPECT_EQ(follow->xDamping, 0.5f);
  EXPECT_EQ(follow->yDamping, 1.0f);
  hero->SetPosition({-20, 4, 0});
  RunFrames(1);
  EXPECT_GT(CameraAt().x, -30);
  // One frame covers some of the 10 units but less than half, which tells smoothing from a snap.
  EXPECT_LT(CameraAt().x, -25);
}

TEST_F(FollowCameras, ItMovesBeforeTheLateUpdatesSoTheyReadWhereItIsThisFrame) {
  struct Reader final : Engine::Component {
    Engine::Ref<Engine::Entity> camera;
    glm::vec3 seen{0.0f};
    void OnLateUpdate() override { seen = camera->Position(); }
  };
  // Without damping the camera lands exactly on the target, so the reader's value can be compared
  // for equality.
  follow->SetDampingEnabled(false);
  auto& reader = World().CreateEntity("Reader").AddComponent<Reader>();
  reader.camera = &follow->GetEntity();
  hero->SetPosition({3, 3, 0});
  RunFrames(1);
  EXPECT_EQ(reader.seen, glm::vec3(3, 3, -10));
}

// With its target gone the camera must hold its last position, not drift or fall back to the
// origin.
TEST_F(FollowCameras, ALostTargetLeavesTheCameraWhereItIs) {
  hero->SetPosition({1, 1, 0});
  follow->Snap();
  hero->Destroy();
  RunFrames(2);
  EXPECT_EQ(CameraAt(), glm::vec3(1, 1, -10));
}

}  // namespace

namespace {

TEST_F(Cameras, AResizedWindowResizesTheFrameAndWhatCamerasMapTo) {
  UseRenderer(540, 960);
  auto& camera = AddCamera({0, 0}, 5);
  AddSprite(FlatSprite(32, kJade), {1, 1, 0});
  DrawFrame();
  Renderer().GetWindow().SetSize(720, 1280);
  const Engine::Image frame = DrawFrame();
  EXPECT_EQ(frame.Width(), 720);
  EXPECT_EQ(frame.Height(), 1280);
  EXPECT_EQ(Renderer().OutputSize(), glm::ivec2(720, 1280));
  // The view is 10 units high, so 1280 / 10 = 128 pixels a unit, up from 96 at a height of 960.
  EXPECT_NEAR(camera.PixelsPerUnit(), 128, 1e-3f);
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1, 1, 0})), kJade));
  // Window points count y down from the top and screen points count it up from the bottom, so y =
  // 0 becomes 1280, the new height.
  EXPECT_EQ(Renderer().WindowToScreenPoint({10, 0}), glm::vec2(10, 1280));
}

}  // namespace
