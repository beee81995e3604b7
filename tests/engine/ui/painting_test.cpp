/*
 * Draws whole frames and compares single pixels with the expected colours, covering image types,
 * group alpha, masks and the canvas render modes. SetUp gives each test a camera and an empty
 * canvas; a test adds its images, calls DrawFrame() and probes the result. Probes through At() use
 * reference points, two to a window pixel here, while direct calls of frame.At() use window
 * pixels. Both count from the top-left corner.
 */
#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "tests/support/ui_fixture.h"

namespace {

using Engine::Color;

class Painting : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    AddCamera();  // clears to paper
    canvas = &AddCanvas();
  }
  /// The frame's pixel at a reference point from the top-left corner.
  Engine::Color32 At(const Engine::Image& frame, glm::vec2 reference) {
    // The cast drops fractions: reference x 243 is 121.5 in the window and reads pixel 121. Probes
    // therefore keep a few units away from the edges they test.
    const glm::vec2 p = WindowPoint(reference);
    return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Engine::Canvas* canvas = nullptr;
};

TEST_F(Painting, AFilledImageShowsOnlyItsShareFromTheLeft) {
  // Reference x 340..740 at the screen's middle.
  auto& bar = AddImage(canvas->GetEntity(), "Bar", {0, 0}, {400, 100}, Color::Hex(0xc8372d));
  bar.type = Engine::ImageType::Filled;
  bar.SetFillAmount(0.25f);
  const auto frame = DrawFrame();
  // A quarter of 400 is 100, so the fill ends at reference x 440, between the probes at 430 and
  // 460.
  EXPECT_EQ(At(frame, {360, 960}), kVermilion);
  EXPECT_EQ(At(frame, {430, 960}), kVermilion);
  EXPECT_EQ(At(frame, {460, 960}), kPaper);
  EXPECT_EQ(At(frame, {700, 960}), kPaper);
  // A share above 1 is clamped when it is set, so the getter gives 1 and not 2.
  bar.SetFillAmount(2);
  EXPECT_EQ(bar.FillAmount(), 1);
}

TEST_F(Painting, ASlicedImageKeepsItsBordersWhateverItsSize) {
  auto border = FlatSprite(32, kJade, 8, kInk);
  // Copies the sprite, so the slice borders are set on this copy and the one FlatSprite returned
  // keeps its own.
  auto sprite = std::make_shared<Engine::Sprite>(*border);
  sprite->border = {8, 8, 8, 8};
  auto& panel = AddImage(canvas->GetEntity(), "Panel", {0, 0}, {600, 300}, Color::White());
  panel.sprite = sprite;
  panel.type = Engine::ImageType::Sliced;
  const auto frame = DrawFrame();
  // 8 reference pixels of ink at each edge (4 window pixels), jade inside.
  EXPECT_TRUE(Near(At(frame, {243, 960}), kInk));
  // The panel spans x 240 to 840 and y 810 to 1110. The ink probes lie 3 units inside the left and
  // top edges; this one lies 60 inside, where borders that grew with the panel could show ink.
  EXPECT_TRUE(Near(At(frame, {300, 960}), kJade));
  EXPECT_TRUE(Near(At(frame, {540, 813}), kInk));
  EXPECT_TRUE(Near(At(frame, {540, 960}), kJade));
}

TEST_F(Painting, AGroupsAlphaFadesItsWholeSubtreeAndAMaskClipsIt) {
  auto& holder = AddElement(canvas->GetEntity(), "Holder", {0, 0}, {400, 400});
  auto& group = holder.GetEntity().AddComponent<Engine::CanvasGroup>();
  group.alpha = 0.5f;
  AddImage(holder.GetEntity(), "Ink", {0, 0}, {200, 200}, Color::Hex(0x1e1e1e));
  const auto half = DrawFrame();
  const Engine::Color32 blended = At(half, {540, 960});
  // Half of ink's 30 and half of the paper beneath make the expected colour, with 8 of tolerance
  // for rounding and blending. The cast to int prints the channel as a number if the check fails.
  EXPECT_TRUE(Near(blended, {136, 131, 122, 255}, 8)) << int(blended.r);

  group.alpha = 1;
  holder.GetEntity().AddComponent<Engine::RectMask>();
  // The mask now spans reference x 490 to 590, while the bar would reach from 140 to 940. So 580
  // still shows the bar and 620 shows paper. The bar is a later sibling than the ink square and
  // covers it at the centre.
  holder.sizeDelta = {100, 100};
  AddImage(holder.GetEntity(), "Wide", {0, 0}, {800, 50}, Color::Hex(0xc8372d));
  const auto clipped = DrawFrame();
  EXPECT_EQ(At(clipped, {540, 960}), kVermilion);
  EXPECT_EQ(At(clipped, {580, 960}), kVermilion);
  EXPECT_EQ(At(clipped, {620, 960}), kPaper);
  EXPECT_EQ(At(clipped, {300, 960}), kPaper);
}

TEST_F(Painting, ACanvasBoundToTheCameraCoversItsViewInWorldUnits) {
  auto& camera = *World().FindFirst<Engine::Camera>();
  auto& root = World().CreateEntity("Hud");
  root.AddComponent<Engine::RectTransform>();
  auto& hud = root.AddComponent<Engine::Canvas>();
  hud.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
  hud.worldCamera = &camera;
  // One world unit square at the top-right corner of the view.
  auto& corner = AddImage(root, "Corner", {0, 0}, {1, 1}, Color::Hex(0xd4a017));
  auto& rect = *Engine::RectOf(corner.GetEntity());
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.SetAnchoredPosition({0, 0});
  RunFrames(1);
  // The view is 10 units high, which over 960 pixels gives the 96 to a unit used below.
  EXPECT_FLOAT_EQ(Engine::RectOf(root)->Size().y, 10);
  const auto frame = DrawFrame();
  // 96 pixels to the unit on 540 × 960.
  EXPECT_EQ(frame.At(540 - 48, 48), kGold);
  // The square covers window x 444 to 540, so 440 is just outside it.
  EXPECT_EQ(frame.At(540 - 100, 48), kPaper);
  // The camera moves but the square stays at the same pixel, because a canvas bound to a camera
  // follows its view.
  camera.GetEntity().SetPosition({3, 2, -10});
  const auto moved = DrawFrame();
  EXPECT_EQ(moved.At(540 - 48, 48), kGold);
}

TEST_F(Painting, AWorldCanvasShowsAndIsHitOnlyInsideItsCamerasView) {
  auto& camera = *World().FindFirst<Engine::Camera>();
  camera.viewportRect = {0, 0, 0.5f, 1};  // the left half of the window
  auto& root = World().CreateEntity("Banner");
  root.AddComponent<Engine::RectTransform>();
  auto& banner = root.AddComponent<Engine::Canvas>();
  banner.renderMode = Engine::CanvasRenderMode::WorldSpace;
  // At 20 units the banner is far wider than the view, so it is the viewport that ends it at pixel
  // 270, not its own edge.
  Engine::RectOf(root)->sizeDelta = {20, 1};
  root.AddComponent<Engine::UiImage>().color = Color::Hex(0xd4a017);
  const auto frame = DrawFrame();
  EXPECT_EQ(frame.At(135, 480), kGold);
  EXPECT_NE(frame.At(400, 480), kGold);
  // The same two points are tested for hits as for colour. The canvas from SetUp is empty and
  // cannot answer in the banner's place.
  EXPECT_NE(Ui().Raycast({135, 480}), nullptr);
  EXPECT_EQ(Ui().Raycast({400, 480}), nullptr);
}

}  // namespace
