#include "engine/graphics/sprite_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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
  const std::vector<Engine::AtlasEntry> entries{
      {"Hero", {2, 2, 96, 128}, {0.5f, 0.08f}, {0, 0, 0, 0}, 0, {10, 4, 80, 120}},
      {"Panel", {100, 2, 96, 96}, {0.5f, 0.5f}, {24, 20, 24, 16}, 0x1EF, {}, Engine::Color32{169, 191, 143, 255}}};
  const auto read = Engine::ParseAtlasIndex(Engine::WriteAtlasIndex(entries), "test.atlas");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].name, "Panel");
  EXPECT_EQ(read[1].rect, (Engine::RectInt{100, 2, 96, 96}));
  EXPECT_EQ(read[1].border, glm::vec4(24, 20, 24, 16));
  EXPECT_EQ(read[1].opaqueSlices, 0x1EF);
  EXPECT_EQ(read[0].pivot, glm::vec2(0.5f, 0.08f));
  EXPECT_EQ(read[0].opaqueSlices, 0);
  EXPECT_EQ(read[0].shown, (Engine::RectInt{10, 4, 80, 120}));
  EXPECT_EQ(read[0].flatMiddle, std::nullopt);
  EXPECT_EQ(read[1].shown, read[1].rect);  // written whole when left empty
  EXPECT_EQ(read[1].flatMiddle, (Engine::Color32{169, 191, 143, 255}));
  // An index without the opaque slices reads none as opaque.
  EXPECT_EQ(Engine::ParseAtlasIndex("Hero 1 2 3 4 0.5 0.5 0 0 0 0\n", "Old.atlas").at(0).opaqueSlices, 0);
  // Bad numbers, a shown part reaching out of the rectangle or empty, a colour of 6 digits or not hex.
  for (const char* bad :
       {"Hero 1 2 three 4 0.5 0.5 0 0 0 0", "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511",
        "Hero 1 2 3 4 0.5 0.5 0 0 0 0 512 1 2 3 4 -", "Hero 1 2 3 4 0.5 0.5 0 0 0 0 -1 1 2 3 4 -",
        "Hero 1 2 3 4 0.5 0.5 0 0 0 0 all 1 2 3 4 -", "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 1 2 3 4 - more",
        "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 0 2 3 4 -", "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 1 2 4 4 -",
        "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 1 2 0 4 -", "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 1 2 3 4 a9bf8f",
        "Hero 1 2 3 4 0.5 0.5 0 0 0 0 511 1 2 3 4 a9bf8fzz"}) {
    try {
      Engine::ParseAtlasIndex("# comment\n" + std::string(bad) + "\n", "Demo.atlas");
      ADD_FAILURE() << "a bad line was taken: " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Demo.atlas:2:"), std::string::npos) << e.what();
    }
  }
}

// The pixels of an atlas reach the device when one of its sprites is first drawn, and what the index says
// is opaque is what the pixels say.
TEST_F(Atlases, AnAtlasImageIsReadWhenItsArtIsFirstDrawnAndTheIndexKnowsItsOpaqueSlices) {
  auto& renderer = UseRenderer();
  auto coin = renderer.GetSprite("Assets/Arts/Demo/Coin");
  EXPECT_FALSE(coin->texture->OnDevice());
  AddCamera();
  DrawFrame();
  EXPECT_FALSE(coin->texture->OnDevice()) << "nothing drew the coin yet";
  AddSprite(coin, {0, 0, 0});
  DrawFrame();
  EXPECT_TRUE(coin->texture->OnDevice());

  for (const char* folder : {"Assets/Arts/Demo", "Assets/Arts/Scenes/Town"}) {
    const Engine::Image pixels =
        Engine::Image::LoadPng(std::filesystem::path(MOXIA_BAKED_DIR) / (std::string(folder) + ".png"));
    const Engine::SpriteAtlas& atlas = renderer.GetAtlas(folder);
    EXPECT_EQ(glm::ivec2(atlas.Get(atlas.Names().front())->texture->Width(),
                         atlas.Get(atlas.Names().front())->texture->Height()),
              glm::ivec2(pixels.Width(), pixels.Height()))
        << folder;
    for (const std::string& name : atlas.Names()) {
      const auto sprite = atlas.Get(name);
      EXPECT_EQ(sprite->opaqueSlices, Engine::OpaqueSlices(pixels, sprite->rect, sprite->border))
          << folder << "/" << name;
    }
  }
}

// A baked folder whose image is damaged: no PNG at all is an error when the atlas loads; a PNG cut off
// after its header is found when it is first drawn, said once, and its sprites are left out of the frame.
TEST_F(Atlases, ADamagedAtlasImageIsAnErrorOnLoadingOrLeftOutOfTheFrameOnce) {
  const std::filesystem::path baked = std::filesystem::path(::testing::TempDir()) / "damaged-art";
  const std::filesystem::path folder = baked / "Assets" / "Arts";
  std::filesystem::remove_all(baked);
  std::filesystem::create_directories(folder);
  const std::filesystem::path source = std::filesystem::path(MOXIA_BAKED_DIR) / "Assets" / "Arts";
  for (const char* name : {"Demo", "Cut"})
    std::filesystem::copy_file(source / "Demo.atlas", folder / (std::string(name) + ".atlas"));
  std::ofstream(folder / "Demo.png") << "not a picture";
  {
    std::ifstream whole(source / "Demo.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    std::ofstream(folder / "Cut.png", std::ios::binary) << bytes.substr(0, 64);
  }
  Engine::RendererOptions options;
  options.bakedDir = baked;
  auto& renderer = UseRenderer(options);
  try {
    renderer.GetAtlas("Assets/Arts/Demo");
    ADD_FAILURE() << "an image that is no PNG was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Demo.png: not a PNG file"), std::string::npos) << e.what();
  }

  ExpectLog(Engine::LogType::Error, "Cut.png");
  auto& camera = AddCamera();
  AddSprite(renderer.GetSprite("Assets/Arts/Cut/Coin"), {0, 0, 0});
  for (int i = 0; i < 3; ++i) {
    const Engine::Image frame = DrawFrame();
    EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0.18f, 0, 0})), kPaper)) << "frame " << i;
  }
  int said = 0;
  for (const auto& line : Logs().Lines()) said += line.text.find("Cut.png") != std::string::npos;
  EXPECT_EQ(said, 1);
  std::filesystem::remove_all(baked);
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

struct OpacityCase {
  const char* name;
  Engine::RectInt rect;
  glm::vec4 border;
  std::vector<glm::ivec2> clear;  // pixels of the image made transparent
  std::uint16_t opaque;
};

// The image is 40 × 40 and opaque but for the listed pixels; slices count the pixel around them that
// filtering reads, but nothing outside the sprite's own rectangle.
TEST(SpriteOpacity, ASliceIsOpaqueWhenEveryPixelItAndItsFilteringReadIs) {
  const OpacityCase cases[] = {
      {"all opaque", {4, 4, 32, 32}, {8, 8, 8, 8}, {}, 0x1FF},
      {"no borders: all middle", {4, 4, 32, 32}, {0, 0, 0, 0}, {}, 0x1FF},
      {"no borders, one hole", {4, 4, 32, 32}, {0, 0, 0, 0}, {{20, 20}}, 0x1FF & ~(1 << 4)},
      // Image rows go down: the top-left pixel is in the top row's left slice (6).
      {"a soft top-left corner", {4, 4, 32, 32}, {8, 8, 8, 8}, {{4, 4}}, 0x1FF & ~(1 << 6)},
      {"a soft bottom-right corner", {4, 4, 32, 32}, {8, 8, 8, 8}, {{35, 35}}, 0x1FF & ~(1 << 2)},
      // The middle's first column is x = 12; the left edge slice reads it too, and the middle reads x = 11.
      {"a hole on a slice edge", {4, 4, 32, 32}, {8, 8, 8, 8}, {{12, 20}}, 0x1FF & ~(1 << 3 | 1 << 4)},
      {"a hole outside the sprite", {4, 4, 32, 32}, {8, 8, 8, 8}, {{3, 20}, {36, 36}}, 0x1FF},
      {"a sprite outside the image", {30, 30, 32, 32}, {0, 0, 0, 0}, {}, 0},
  };
  for (const OpacityCase& c : cases) {
    Engine::Image image(40, 40, {90, 90, 90, 255});
    for (const glm::ivec2& p : c.clear) image.Set(p.x, p.y, {90, 90, 90, 0});
    EXPECT_EQ(Engine::OpaqueSlices(image, c.rect, c.border), c.opaque) << c.name;
  }
}

struct ShownCase {
  const char* name;
  Engine::RectInt rect;
  glm::vec4 border;
  std::vector<glm::ivec2> shown;  // pixels of the transparent image given a colour
  Engine::RectInt shownPart;
  std::optional<Engine::Color32> flat;
};

// The image is 40 × 40 and wholly transparent but for the listed pixels, which are grey: what shows grows by
// the one texel that filtering reads, within the sprite; a middle is flat when it and the texel around it
// are one opaque colour.
TEST(SpriteShownPart, WhatShowsIsItsTexelsAndOneMoreAndAFlatMiddleIsOneOpaqueColour) {
  constexpr Engine::Color32 grey{90, 90, 90, 255};
  std::vector<glm::ivec2> block;  // the rectangle 10..29 × 10..29
  for (int y = 10; y < 30; ++y) {
    for (int x = 10; x < 30; ++x) block.push_back({x, y});
  }
  const ShownCase cases[] = {
      {"one texel", {4, 4, 32, 32}, {}, {{20, 20}}, {19, 19, 3, 3}, std::nullopt},
      {"at the sprite's edge", {4, 4, 32, 32}, {}, {{4, 35}}, {4, 34, 2, 2}, std::nullopt},
      {"outside the sprite", {4, 4, 32, 32}, {}, {{2, 2}, {20, 20}}, {19, 19, 3, 3}, std::nullopt},
      {"nothing shows", {4, 4, 32, 32}, {}, {}, {4, 4, 32, 32}, std::nullopt},
      {"a flat block, no borders", {10, 10, 20, 20}, {}, block, {10, 10, 20, 20}, grey},
      {"its middle of a sliced block", {10, 10, 20, 20}, {5, 5, 5, 5}, block, {10, 10, 20, 20}, grey},
      {"a middle whose margin is clear", {8, 8, 24, 24}, {2, 2, 2, 2}, block, {9, 9, 22, 22}, std::nullopt},
      {"outside the image", {30, 30, 32, 32}, {}, {}, {30, 30, 32, 32}, std::nullopt},
  };
  for (const ShownCase& c : cases) {
    Engine::Image image(40, 40, {90, 90, 90, 0});
    for (const glm::ivec2& p : c.shown) image.Set(p.x, p.y, grey);
    EXPECT_EQ(Engine::ShownPart(image, c.rect), c.shownPart) << c.name;
    EXPECT_EQ(Engine::FlatMiddle(image, c.rect, c.border), c.flat) << c.name;
  }
  // One texel of another colour in a middle is no flat middle.
  Engine::Image image(40, 40, grey);
  image.Set(20, 21, {91, 90, 90, 255});
  EXPECT_EQ(Engine::FlatMiddle(image, {10, 10, 20, 20}, {4, 4, 4, 4}), std::nullopt);
}

TEST_F(Atlases, TheTownsGroundIsOpaqueAndItsHousesAreNot) {
  auto& renderer = UseRenderer();
  EXPECT_TRUE(renderer.GetSprite("Assets/Arts/Scenes/Town/Ground")->Opaque());
  EXPECT_FALSE(renderer.GetSprite("Assets/Arts/Scenes/Town/House")->Opaque());
  // The wall's rounded corners are soft; its middle is stone.
  auto wall = renderer.GetSprite("Assets/Arts/Scenes/Town/Wall");
  EXPECT_TRUE(wall->SliceOpaque(4));
  EXPECT_FALSE(wall->SliceOpaque(0));
}

}  // namespace
