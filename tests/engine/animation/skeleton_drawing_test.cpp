/*
 * Draws the test rig with flat white squares and reads single pixels back to see which part covers
 * a point and in what colour. White parts make the tints visible unmixed: a drawn colour is the
 * product of the tints that apply to it. World points are turned into window pixels through one
 * fixed camera, so the sample positions depend on that camera and on the rig's sizes. The last
 * test paints the same rig through a canvas, where no camera is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/content/content_error.h"
#include "tests/engine/animation/test_rig.h"
#include "tests/support/ui_fixture.h"

namespace {

using Engine::Color;
using Engine::Color32;
using Testing::DrawingFixture;

Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
// Multiplies channel by channel as fractions of 255, alpha included: 128 by 128 gives 64, and
// white leaves the other colour as it is.
Color32 Times(Color32 a, Color32 b) { return Color32::From(ToColor(a) * ToColor(b)); }

class SkeletonDrawing : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    UseAnimation();
  }
  /// The rig's parts drawn by a white square, at the origin, under a camera at (0, 1) of 96 pixels a unit.
  Engine::SkeletonAnimation& Spawn() {
    // Each call adds a camera as well, so a test calls this once and reuses the skeleton.
    AddCamera({0, 1}, 5);
    auto& skeleton = World().CreateEntity("Rig").AddComponent<Engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(Testing::TestRig(FlatSprite(50, {255, 255, 255, 255})));
    return skeleton;
  }
  /// The frame's pixel at a world point.
  static Color32 At(const Engine::Image& frame, float x, float y) {
    // The camera's centre (0, 1) falls on the middle of a 540 by 960 window, at (270, 480). The
    // point (1.1, 1) is therefore read at x = 270 + 105.6 = 375.6.
    return PixelAt(frame, {270 + 96 * x, 480 + 96 * (y - 1), 0});
  }
};

TEST_F(SkeletonDrawing, AComposedSkinDrawsItsPartsInSlotOrderWithTheirTints) {
  const struct {
    const char* name;
    Color global;
  } cases[] = {{"plain", Color::White()}, {"with a global tint", ToColor(DrawingFixture::kGold)}};
  auto& skeleton = Spawn();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cloak widens the back slot; the sword fills the hand; the front slot keeps the default skin.
    skeleton.SetSkin({{"skin/Cloak", ToColor(kVermilion)}, {"Weapon/Sword", Color::White()}}, c.global);
    const Engine::Image frame = DrawFrame();
    // The global colour multiplies the cloak's own tint but does not reach the white sword or the
    // untinted front slot, which are expected white in both cases.
    const Color32 cloak = c.global == Color::White() ? kVermilion : Times(kVermilion, kGold);
    EXPECT_PRED3(Near, At(frame, -0.4f, 1), cloak, 6) << "the cloak, tinted by its part and the global colour";
    EXPECT_PRED3(Near, At(frame, 0.1f, 1), (Color32{255, 255, 255, 255}), 6) << "the front slot over the back one";
    EXPECT_PRED3(Near, At(frame, 1.1f, 1), (Color32{255, 255, 255, 255}), 6) << "a white part keeps its colour";
    EXPECT_PRED3(Near, At(frame, 1.4f, 1), kPaper, 6);
  }
  // Without the parts the back slot is narrow again and the hand is empty.
  skeleton.SetSkin({});
  const Engine::Image frame = DrawFrame();
  EXPECT_PRED3(Near, At(frame, -0.4f, 1), kPaper, 6);
  EXPECT_PRED3(Near, At(frame, 1.1f, 1), kPaper, 6);
  // Still white after the gold case: an empty skin list drops the earlier tints along with the
  // parts.
  EXPECT_PRED3(Near, At(frame, -0.1f, 1), (Color32{255, 255, 255, 255}), 6);
}

TEST_F(SkeletonDrawing, SlotColoursAndTheSkeletonsTintMultiply) {
  auto& skeleton = Spawn();
  skeleton.SetSlotColors(ToColor(kJade));
  skeleton.color = ToColor(kGold);
  RunFrames(1);
  const Engine::Image frame = DrawFrame();
  // The default skin has no tint of its own, so only the slot colour and the skeleton's colour
  // enter the product.
  EXPECT_PRED3(Near, At(frame, -0.1f, 1), Times(kJade, kGold), 6);
}

TEST_F(SkeletonDrawing, AMirroredSkeletonDrawsOnTheOtherSide) {
  auto& skeleton = Spawn();
  skeleton.SetSkin({{"Weapon/Sword"}});
  skeleton.GetEntity().SetLocalScale({-1, 1, 1});
  const Engine::Image frame = DrawFrame();
  // The sword, drawn around x = 1.1 in the unmirrored rig, must appear at -1.1 and leave its old
  // place empty.
  EXPECT_PRED3(Near, At(frame, -1.1f, 1), (Color32{255, 255, 255, 255}), 6);
  EXPECT_PRED3(Near, At(frame, 1.1f, 1), kPaper, 6);
}

TEST_F(SkeletonDrawing, AuthoredRotationsOfBonesAndAttachmentsTurnWhatTheyCarry) {
  const struct {
    const char* name;
    float boneRotation;
    float attachmentRotation;
    bool upright;  // the part, three times as wide as it is tall, stands on its end
  } cases[] = {
      {"a bone's setup rotation", 90, 0, true},
      {"an attachment's rotation", 0, 90, true},
      {"both, adding up", 45, 45, true},
      {"turned back", 90, -90, false},
  };
  // Added once, outside the loop; only the skeletons are replaced from case to case.
  AddCamera({0, 1}, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        "atlas: Assets/Test\nbones:\n  - {name: root}\n  - {name: Body, parent: root, y: 1, rotation: " +
        std::to_string(c.boneRotation) +
        "}\nslots:\n  - {name: Back, bone: Body, attachment: Back}\nskins:\n  default:\n"
        "    Back: {Back: {sprite: Square, scaleX: 3, rotation: " +
        std::to_string(c.attachmentRotation) + "}}\n";
    Engine::ContentErrors errors;
    auto data = Testing::ReadRig(text, errors, FlatSprite(50, {255, 255, 255, 255}));
    ASSERT_TRUE(data) << (errors.Empty() ? "" : errors.Messages()[0]);
    auto& skeleton = World().CreateEntity("Rig").AddComponent<Engine::SkeletonAnimation>();
    skeleton.SetSkeletonData(data);
    RunFrames(1);
    const Engine::Image frame = DrawFrame();
    const Color32 white{255, 255, 255, 255};
    EXPECT_PRED3(Near, At(frame, 0, 1), white, 6);
    // The part reaches 0.75 units from its centre along its length and 0.25 across. A point 0.6
    // away is therefore covered in one direction only, and the two samples tell upright from flat.
    // The rotations add up: 45 + 45 stands it on end, 90 - 90 lays it flat.
    EXPECT_PRED3(Near, At(frame, 0, 1.6f), c.upright ? white : kPaper, 6);
    EXPECT_PRED3(Near, At(frame, 0.6f, 1), c.upright ? kPaper : white, 6);
    skeleton.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(SkeletonDrawing, ASkeletonPaintsOnAScreenCanvasAndMovesWhileTheGameIsPaused) {
  auto& canvas = AddCanvas();
  auto& element = AddElement(canvas.GetEntity(), "Hero", {0, 0}, {400, 400});
  auto& graphic = element.GetEntity().AddComponent<Engine::SkeletonGraphic>();
  graphic.SetSkeletonData(Testing::TestRig(FlatSprite(50, {255, 255, 255, 255})));
  // With the world's time scale at 0, only unscaled time can advance the entry; six frames bring
  // it to 0.1 s.
  graphic.unscaledTime = true;
  World().Time().SetTimeScale(0);
  auto entry = graphic.SetAnimation(0, "idle", true);
  RunFrames(6);
  EXPECT_NEAR(entry.Time(), 0.1, 1e-4);
  // The body's square, 100 reference pixels above the element's centre, 50 across: on a 540-pixel window,
  // 25 pixels across and 50 above the middle.
  // No camera: the overlay paints over black.
  const Engine::Image frame = DrawFrame();
  const Color32 black{0, 0, 0, 255};
  // The square spans about 257 to 282 across and 417 to 442 down, so this 16 by 16 area lies
  // inside it and nearly all its 256 pixels should be painted. The same area below the middle must
  // stay black, which shows that up is not flipped.
  EXPECT_GT(CountInk(frame, {262, 422, 16, 16}, black), 200);
  EXPECT_EQ(CountInk(frame, {262, 522, 16, 16}, black), 0);
}

}  // namespace
