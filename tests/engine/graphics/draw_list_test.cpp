#include "engine/graphics/draw_list.h"

#include <gtest/gtest.h>

#include "tests/support/drawing_fixture.h"

namespace {

class Batching : public Testing::DrawingFixture {};

TEST_F(Batching, SpritesOfOneAtlasDrawInOneBatchWhateverTheirOrder) {
  AddCamera();
  const char* names[] = {"Coin", "Hero", "Lantern", "Pine", "Panel"};
  for (int i = 0; i < 50; ++i) {
    AddSprite(UseRenderer().GetSprite(std::string("Assets/Arts/Demo/") + names[i % 5]),
              {static_cast<float>(i % 5) - 2, static_cast<float>(i / 5) - 4, 0}, i % 3, i % 7);
  }
  DrawFrame();
  EXPECT_EQ(Renderer().Stats().drawables, 50);
  EXPECT_EQ(Renderer().Stats().batches, 1);
  EXPECT_EQ(Renderer().Stats().vertices, 200);
}

TEST_F(Batching, ATextureChangeStartsABatchOnlyWhereTheDrawingOrderNeedsIt) {
  AddCamera();
  auto jade = FlatSprite(8, kJade);
  auto gold = FlatSprite(8, kGold);
  // Ordered jade, gold, jade, gold: four batches. Then two more jades above: still one more batch.
  for (int i = 0; i < 4; ++i) AddSprite(i % 2 ? gold : jade, {0, 0, 0}, 1, i);
  for (int i = 0; i < 2; ++i) AddSprite(jade, {0.5f, 0, 0}, 1, 10 + i);
  DrawFrame();
  EXPECT_EQ(Renderer().Stats().batches, 5);
}

TEST_F(Batching, WhatLiesOutsideTheViewAddsNoGeometry) {
  AddCamera();
  AddSprite(FlatSprite(8, kJade), {40, 0, 0});
  AddSprite(FlatSprite(8, kJade), {0, -40, 0});
  auto& edge = AddSprite(FlatSprite(64, kJade), {2.9f, 0, 0});  // half in view at x = 2.81
  DrawFrame();
  EXPECT_EQ(Renderer().Stats().drawables, 3);
  EXPECT_EQ(Renderer().Stats().vertices, 4);
  (void)edge;
}

TEST(DrawList, QuadsOfOneTextureAndClipShareABatchAndAPassStartsAnother) {
  Engine::DrawList list;
  list.BeginPass({0, 0, 100, 100}, nullptr);
  const glm::vec2 corners[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const glm::vec2 uv[4] = {};
  list.AddQuad(nullptr, corners, uv, {});
  list.AddQuad(nullptr, corners, uv, {});
  ASSERT_EQ(list.Commands().size(), 1u);
  EXPECT_EQ(list.Commands()[0].indexCount, 12);
  EXPECT_EQ(list.Indices()[6], 4);
  const Engine::Color red{1, 0, 0, 1};
  list.BeginPass({0, 0, 50, 50}, &red);
  list.AddQuad(nullptr, corners, uv, {});
  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[1].kind, Engine::DrawList::Command::Kind::Clear);
  EXPECT_EQ(list.Commands()[2].clip, (Engine::RectInt{0, 0, 50, 50}));
  EXPECT_EQ(list.BatchCount(), 2);
}

}  // namespace
