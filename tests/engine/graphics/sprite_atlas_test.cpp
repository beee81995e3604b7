#include "engine/graphics/sprite_atlas.h"

#include <gtest/gtest.h>

#include "tests/support/drawing_fixture.h"

namespace {

class Atlases : public Testing::DrawingFixture {};

TEST_F(Atlases, PackedRectanglesNeitherOverlapNorLeaveTheImage) {
  const std::vector<glm::ivec2> sizes{{96, 128}, {128, 160}, {64, 96}, {48, 48}, {300, 20}, {48, 48}, {1, 1}};
  glm::ivec2 image;
  const auto places = Engine::PackRects(sizes, 2, 400, image);
  ASSERT_EQ(places.size(), sizes.size());
  EXPECT_LE(image.x, 400);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Engine::RectInt& a = places[i];
    EXPECT_EQ(glm::ivec2(a.width, a.height), sizes[i]);
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width + 2, image.x);
    EXPECT_LE(a.y + a.height + 2, image.y);
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      const Engine::RectInt& b = places[j];
      // Apart by the padding at least.
      const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
  glm::ivec2 unused;
  EXPECT_THROW(Engine::PackRects(std::vector<glm::ivec2>{{500, 10}}, 2, 400, unused), std::invalid_argument);
}

TEST_F(Atlases, AnIndexReadsBackWhatWasWrittenAndABadLineIsNamed) {
  const std::vector<Engine::AtlasEntry> entries{{"Hero", {2, 2, 96, 128}, {0.5f, 0.08f}, {0, 0, 0, 0}},
                                                {"Panel", {100, 2, 96, 96}, {0.5f, 0.5f}, {24, 20, 24, 16}}};
  const auto read = Engine::ParseAtlasIndex(Engine::WriteAtlasIndex(entries), "test.atlas");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].name, "Panel");
  EXPECT_EQ(read[1].rect, (Engine::RectInt{100, 2, 96, 96}));
  EXPECT_EQ(read[1].border, glm::vec4(24, 20, 24, 16));
  EXPECT_EQ(read[0].pivot, glm::vec2(0.5f, 0.08f));
  try {
    Engine::ParseAtlasIndex("# comment\nHero 1 2 three 4 0.5 0.5 0 0 0 0\n", "Demo.atlas");
    FAIL() << "a bad line was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Demo.atlas:2:"), std::string::npos) << e.what();
  }
}

TEST_F(Atlases, TheBakedDemoAtlasHasItsSpritesWithTheirAuthoredPivotsAndBorders) {
  auto& renderer = UseRenderer();
  const Engine::SpriteAtlas& atlas = renderer.GetAtlas("Assets/Arts/Demo");
  EXPECT_EQ(atlas.Names(), (std::vector<std::string>{"Coin", "Hero", "Lantern", "Panel", "Pine", "Waves"}));
  auto hero = renderer.GetSprite("Assets/Arts/Demo/Hero");
  EXPECT_EQ(glm::ivec2(hero->rect.width, hero->rect.height), glm::ivec2(96, 128));
  EXPECT_EQ(hero->pivot, glm::vec2(0.5f, 0.08f));
  EXPECT_EQ(hero->Size(), glm::vec2(0.96f, 1.28f));
  EXPECT_EQ(renderer.GetSprite("Assets/Arts/Demo/Panel")->border, glm::vec4(24));
  // The same atlas is loaded once.
  EXPECT_EQ(&renderer.GetAtlas("Assets/Arts/Demo"), &atlas);
  EXPECT_EQ(renderer.GetSprite("Assets/Arts/Demo/Hero"), hero);
}

TEST_F(Atlases, ABakedSpriteDrawsItsOwnPicture) {
  auto& camera = AddCamera();
  AddSprite(UseRenderer().GetSprite("Assets/Arts/Demo/Coin"), {0, 0, 0});
  const Engine::Image frame = DrawFrame();
  // The coin's square hole shows the paper-coloured fill, its rim the gold.
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})), kPaper, 12));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0.18f, 0, 0})), kGold, 12));
}

TEST_F(Atlases, MissingArtIsAnErrorThatSaysWhatWasLookedFor) {
  auto& renderer = UseRenderer();
  EXPECT_THROW(
      {
        try {
          renderer.GetAtlas("Assets/Arts/Nowhere");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("Assets/Arts/Nowhere.atlas"), std::string::npos) << e.what();
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(renderer.GetSprite("Assets/Arts/Demo/Dragon"), std::out_of_range);
  EXPECT_THROW(renderer.GetSprite("Hero"), std::invalid_argument);
}

}  // namespace
