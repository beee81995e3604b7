#include "engine/graphics/sprite_renderer.h"

#include <gtest/gtest.h>

#include "tests/support/drawing_fixture.h"

namespace {

using Testing::DrawingFixture;

struct PlacementCase {
  const char* name;
  int width, height;
  glm::vec2 cameraAt;
  float orthographicSize;
  glm::vec3 spriteAt;
  bool flipX, flipY;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class SpritePlacement : public DrawingFixture, public ::testing::WithParamInterface<PlacementCase> {};

// The quarter under each corner of the sprite, as the camera maps the corner's world point, is the
// quarter the flips put there.
TEST_P(SpritePlacement, EachQuarterLandsOnThePixelTheCameraMapsItTo) {
  const PlacementCase& c = GetParam();
  UseRenderer(c.width, c.height);
  auto& camera = AddCamera(c.cameraAt, c.orthographicSize);
  auto& sprite = AddSprite(QuarterSprite(64), c.spriteAt);
  sprite.flipX = c.flipX;
  sprite.flipY = c.flipY;
  const Engine::Image frame = DrawFrame();

  const float q = 0.16f;  // a quarter of the 0.64-unit sprite: the middle of each quarter
  struct Corner {
    glm::vec2 offset;
    Engine::Color32 unflipped;
  } corners[] = {{{-q, q}, kVermilion}, {{q, q}, kJade}, {{-q, -q}, kGold}, {{q, -q}, kInk}};
  for (const Corner& corner : corners) {
    // Flipping mirrors the picture about its pivot: what is drawn at an offset is what was at the mirror.
    glm::vec2 source = corner.offset;
    if (c.flipX) source.x = -source.x;
    if (c.flipY) source.y = -source.y;
    Engine::Color32 expected{};
    for (const Corner& other : corners) {
      if (other.offset == source) expected = other.unflipped;
    }
    const glm::vec3 screen = camera.WorldToScreenPoint(c.spriteAt + glm::vec3(corner.offset, 0));
    EXPECT_TRUE(Near(PixelAt(frame, screen), expected))
        << c.name << ": at offset (" << corner.offset.x << ", " << corner.offset.y << ") found "
        << testing::PrintToString(PixelAt(frame, screen)) << ", wanted " << testing::PrintToString(expected);
  }
  // Just outside the sprite lies the background.
  const glm::vec3 outside = camera.WorldToScreenPoint(c.spriteAt + glm::vec3(0.4f, 0, 0));
  EXPECT_TRUE(Near(PixelAt(frame, outside), kPaper)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(PlacementCase{"centre", 540, 960, {0, 0}, 5, {0, 0, 0}, false, false},
                      PlacementCase{"flipX", 540, 960, {0, 0}, 5, {1.2f, -2.1f, 0}, true, false},
                      PlacementCase{"flipY", 540, 960, {0, 0}, 5, {-1.5f, 3.3f, 0}, false, true},
                      PlacementCase{"bothFlips", 540, 960, {0, 0}, 5, {2.0f, 2.0f, 0}, true, true},
                      PlacementCase{"movedCamera", 540, 960, {10, -4}, 3, {10.7f, -3.2f, 0}, false, false},
                      PlacementCase{"largeScreen", 1080, 1920, {0, 0}, 5, {1.2f, -2.1f, 0}, false, false},
                      PlacementCase{"largeScreenFlipX", 1080, 1920, {0, 0}, 5, {-1.5f, 3.3f, 0}, true, false},
                      PlacementCase{"largeScreenBothFlips", 1080, 1920, {3, 1}, 8, {4.1f, 0.2f, 0}, true, true}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class SpriteDrawing : public DrawingFixture {};

TEST_F(SpriteDrawing, AnEntitysScaleAndRotationCarryTheSprite) {
  UseRenderer();
  auto& camera = AddCamera();
  auto& sprite = AddSprite(QuarterSprite(64), {1, 1, 0});
  sprite.GetEntity().SetLocalScale({2, 2, 1});
  sprite.GetEntity().SetLocalEulerAngles({0, 0, 90});
  const Engine::Image frame = DrawFrame();
  // Turned a quarter counter-clockwise, the top-left (vermilion) quarter now lies at the bottom-left.
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1 - 0.32f, 1 - 0.32f, 0})), kVermilion));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({1 + 0.32f, 1 + 0.32f, 0})), kInk));
}

TEST_F(SpriteDrawing, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
  UseRenderer();
  auto& camera = AddCamera();
  auto& sprite = AddSprite(FlatSprite(32, {255, 255, 255, 255}), {0, 0, 0});
  sprite.color = {1, 0, 0, 0.5f};
  const Engine::Image frame = DrawFrame();
  const Engine::Color32 mixed{static_cast<std::uint8_t>((255 + kPaper.r) / 2), static_cast<std::uint8_t>(kPaper.g / 2),
                              static_cast<std::uint8_t>(kPaper.b / 2), 255};
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})), mixed))
      << testing::PrintToString(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})));
}

TEST_F(SpriteDrawing, NineSlicingKeepsTheBordersAndStretchesTheMiddle) {
  UseRenderer();
  auto& camera = AddCamera();
  // 40 px with a 10 px jade border: 0.1 world units of border whatever the size.
  auto& panel = AddSprite(FlatSprite(40, kVermilion, 10, kJade), {0, 0, 0});
  panel.drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
  panel.size = {4, 1};
  const Engine::Image frame = DrawFrame();
  const float ppu = camera.PixelsPerUnit();
  auto at = [&](float x, float y) { return PixelAt(frame, camera.WorldToScreenPoint({x, y, 0})); };
  EXPECT_TRUE(Near(at(-2 + 0.05f, 0), kJade));  // left border, as thin as in the picture
  EXPECT_TRUE(Near(at(-2 + 0.3f, 0), kVermilion));
  EXPECT_TRUE(Near(at(2 - 0.05f, 0.2f), kJade));
  EXPECT_TRUE(Near(at(0, 0.5f - 0.05f), kJade));  // top border
  EXPECT_TRUE(Near(at(1.5f, 0.3f), kVermilion));  // the stretched middle
  EXPECT_TRUE(Near(at(2 + 2 / ppu, 0), kPaper));  // the size is the size asked for
  EXPECT_EQ(panel.DrawnSize(), glm::vec2(4, 1));
}

TEST_F(SpriteDrawing, ATextureOffsetScrollsThePictureAndWrapsAround) {
  UseRenderer();
  auto& camera = AddCamera();
  auto& sprite = AddSprite(QuarterSprite(64), {0, 0, 0});
  sprite.textureOffset = {0.5f, 0};
  const Engine::Image frame = DrawFrame();
  // Half a width along, the right half shows on the left and the left half wraps round to the right.
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({-0.16f, 0.16f, 0})), kJade));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0.16f, 0.16f, 0})), kVermilion));
  sprite.textureOffset = {2.0f, 0.5f};  // whole turns count for nothing
  const Engine::Image moved = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(moved, camera.WorldToScreenPoint({-0.16f, 0.16f, 0})), kGold));
}

TEST_F(SpriteDrawing, NothingIsDrawnWithoutASpriteOrWhenInvisible) {
  UseRenderer();
  AddCamera();
  auto& empty = AddSprite(QuarterSprite(), {0, 0, 0});
  empty.sprite = nullptr;
  auto& clear = AddSprite(QuarterSprite(), {1, 0, 0});
  clear.color.a = 0;
  DrawFrame();
  EXPECT_EQ(Renderer().Stats().vertices, 0);
}

}  // namespace
