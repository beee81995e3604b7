// The scene the program boots into loads from Assets/ and draws.
#include <gtest/gtest.h>

#include "demo_components.h"
#include "engine/content/asset_catalogue.h"
#include "engine/graphics/follow_camera.h"
#include "engine/graphics/text_renderer.h"
#include "tests/support/drawing_fixture.h"
#include "world_assembly.h"

namespace {

class DemoScene : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer();
    UseAssets();
  }
};

TEST_F(DemoScene, LoadsWithEverySpriteResolvedAndItsReferencesInPlace) {
  auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
  Engine::Scene& scene = catalogue.LoadSceneNow("Assets/Scenes/Demo.scene");
  EXPECT_EQ(&World().ActiveScene(), &scene);
  const auto sprites = World().FindAll<Engine::SpriteRenderer>();
  EXPECT_EQ(sprites.size(), 7u + 3u + 1u + 5u + 1u + 1u);  // waves, pines, lantern, coins, hero, panel
  for (auto* sprite : sprites) {
    ASSERT_NE(sprite->sprite, nullptr) << sprite->GetEntity().Path();
    EXPECT_NE(sprite->sprite->texture, nullptr) << sprite->GetEntity().Path();
  }
  auto* follow = World().FindFirst<Engine::FollowCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->followTarget.Raw(), scene.Find("Hero"));
  auto* aim = World().FindFirst<Demo::Aim>();
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->to.Raw(), scene.Find("Lantern"));
}

TEST_F(DemoScene, DrawsItsTextAndItsWorld) {
  World().GetSystem<Engine::AssetCatalogue>()->LoadSceneNow("Assets/Scenes/Demo.scene");
  RunFrames(10);
  const Engine::Image frame = DrawFrame();
  // The agreement panel's text sits in the top quarter, the river near the bottom.
  EXPECT_GT(CountInk(frame, {60, 60, 420, 120}, kPaper), 500);
  EXPECT_GT(CountInk(frame, {0, 760, 540, 80}, kPaper), 5000);
}

}  // namespace
