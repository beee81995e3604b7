/*
 * Checks how sprites and quads are grouped into draw commands, how much of a pass's clear remains
 * once its quads are known, and that these savings leave the picture unchanged. Tests on the
 * fixture build a scene, draw a frame, then read the renderer's counts or the pixels. The others
 * fill a DrawList by hand: BeginPass opens a pass, AddQuad adds to it, and Finish comes before the
 * remaining clears are read.
 */
#include "engine/graphics/draw_list.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/drawing_fixture.h"

namespace {

class Batching : public Testing::DrawingFixture {};

TEST_F(Batching, SpritesOfOneAtlasDrawInOneBatchWhateverTheirOrder) {
  AddCamera();
  const char* names[] = {"Coin", "Hero", "Lantern", "Pine", "Panel"};
  for (int i = 0; i < 50; ++i) {
    // The names repeat every 5 sprites and the last two arguments every 3 and 7, so the drawing
    // order mixes the pictures; they fit one batch only by sharing a texture. At 4 vertices each,
    // 50 sprites give 200.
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
  // Sprites out of view still count as drawables but give no vertices. Only the one at the edge
  // does, so 4 and not 12.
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
  // A quad takes 6 indices and 4 vertices: two quads make 12 indices, and the second quad's first
  // index, at position 6, points at vertex 4.
  EXPECT_EQ(list.Commands()[0].indexCount, 12);
  EXPECT_EQ(list.Indices()[6], 4);
  const Engine::Color red{1, 0, 0, 1};
  list.BeginPass({0, 0, 50, 50}, &red);
  list.AddQuad(nullptr, corners, uv, {});
  // The second pass adds its clear and a new batch, as its quad may not join a batch of the pass
  // before. The first pass had a null colour and so added no clear. BatchCount leaves clears out,
  // hence 2 against 3 commands.
  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[1].kind, Engine::DrawList::Command::Kind::Clear);
  EXPECT_EQ(list.Commands()[2].clip, (Engine::RectInt{0, 0, 50, 50}));
  EXPECT_EQ(list.BatchCount(), 2);
}

}  // namespace

namespace {

using Engine::DrawList;

constexpr glm::vec2 kNoUv[4] = {};

// A quad standing upright from (x0, y0) to (x1, y1), window pixels.
void AddBox(DrawList& list, float x0, float y0, float x1, float y1, bool opaque, std::uint8_t alpha = 255) {
  const glm::vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  list.AddQuad(nullptr, corners, kNoUv, {255, 255, 255, alpha}, opaque);
}

// The areas still to be cleared, in command order, which counts because whole vectors are
// compared. Empty means that no clear command is left.
std::vector<Engine::RectInt> Clears(const DrawList& list) {
  std::vector<Engine::RectInt> clears;
  for (const DrawList::Command& c : list.Commands()) {
    if (c.kind == DrawList::Command::Kind::Clear) clears.push_back(c.clip);
  }
  return clears;
}

struct BlendCase {
  const char* name;
  bool opaque;
  std::uint8_t alpha;
  bool blends;
};

TEST(DrawListBlending, OnlyAnOpaqueQuadInAnOpaqueColourReplacesWhatIsUnderIt) {
  // Both flags matter, and 254 checks that even the smallest step below a full tint has to blend.
  const BlendCase cases[] = {
      {"opaque art, opaque tint", true, 255, false},
      {"opaque art, faded tint", true, 254, true},
      {"soft-edged art", false, 255, true},
      {"soft-edged art, faded", false, 128, true},
  };
  for (const BlendCase& c : cases) {
    DrawList list;
    list.BeginPass({0, 0, 100, 100}, nullptr);
    AddBox(list, 10, 10, 20, 20, c.opaque, c.alpha);
    ASSERT_EQ(list.Commands().size(), 1u) << c.name;
    EXPECT_EQ(list.Commands()[0].blend, c.blends) << c.name;
  }
}

// The fourth quad is opaque like the first two, yet joining their batch would draw it before the
// blended third, so it gets its own. Its indices start after three quads, at 3 * 6 = 18.
TEST(DrawListBlending, BlendedAndOpaqueQuadsOfOneTextureKeepTheirOrderInBatchesOfTheirOwn) {
  DrawList list;
  list.BeginPass({0, 0, 100, 100}, nullptr);
  AddBox(list, 0, 0, 10, 10, true);
  AddBox(list, 0, 0, 10, 10, true);
  AddBox(list, 0, 0, 10, 10, false);
  AddBox(list, 0, 0, 10, 10, true);
  ASSERT_EQ(list.BatchCount(), 3);
  EXPECT_FALSE(list.Commands()[0].blend);
  EXPECT_EQ(list.Commands()[0].indexCount, 12);
  EXPECT_TRUE(list.Commands()[1].blend);
  EXPECT_FALSE(list.Commands()[2].blend);
  EXPECT_EQ(list.Commands()[2].firstIndex, 18);
}

struct ClearCase {
  const char* name;
  std::function<void(DrawList&)> draw;
  std::vector<Engine::RectInt> clears;
};

// A camera's clear is left out where the pass's opaque quads paint anyway; what they leave is still cleared.
TEST(DrawListClears, AClearKeepsOnlyThePixelsTheOpaqueQuadsOfItsPassLeave) {
  const Engine::RectInt all{0, 0, 100, 200};
  const ClearCase cases[] = {
      {"nothing drawn", [](DrawList&) {}, {all}},
      {"the view covered", [](DrawList& l) { AddBox(l, -5, -5, 105, 205, true); }, {}},
      {"soft-edged art covers nothing", [](DrawList& l) { AddBox(l, -5, -5, 105, 205, false); }, {all}},
      {"a faded ground covers nothing", [](DrawList& l) { AddBox(l, -5, -5, 105, 205, true, 200); }, {all}},
      {"a ground shorter than the view",
       [](DrawList& l) { AddBox(l, -5, 10, 105, 190, true); },
       {{0, 0, 100, 10}, {0, 190, 100, 10}}},
      // Pixel centres: 10.5 is inside a quad from 10.2; 89.5 is not inside one that ends at 89.4.
      {"edges between pixels",
       [](DrawList& l) { AddBox(l, 10.2f, -5, 89.4f, 205, true); },
       {{0, 0, 10, 200}, {89, 0, 11, 200}}},
      {"nine pieces sharing their edges",
       [](DrawList& l) {
         // Neighbours use the very same edge value, so no pixel centre is lost between them: at x
         // = 12.3, centre 11.5 falls to the left piece and 12.5 to the middle one. No single piece
         // covers the view; only together do they make the clear needless.
         const float xs[4] = {-3, 12.3f, 87.7f, 103}, ys[4] = {-3, 20.6f, 180.1f, 203};
         for (int j = 0; j < 3; ++j) {
           for (int i = 0; i < 3; ++i) AddBox(l, xs[i], ys[j], xs[i + 1], ys[j + 1], true);
         }
       },
       {}},
      {"a piece that stays soft",
       [](DrawList& l) {
         // The opaque piece paints rows 0 to 99. The soft one blends with what is under it, so
         // rows 100 to 199 must still be cleared.
         AddBox(l, -5, -5, 105, 100, true);
         AddBox(l, -5, 100, 105, 205, false);
       },
       {{0, 100, 100, 100}}},
      {"a turned quad",
       [](DrawList& l) {
         // A diamond about (50, 100) reaching 200 each way. The view's corners are 50 + 100 = 150
         // away along the axes, so it does cover the view, yet the whole clear is expected: a
         // turned quad does not count as cover.
         const glm::vec2 corners[4] = {{50, -100}, {250, 100}, {50, 300}, {-150, 100}};
         l.AddQuad(nullptr, corners, kNoUv, {255, 255, 255, 255}, true);
       },
       {all}},
  };
  for (const ClearCase& c : cases) {
    DrawList list;
    const Engine::Color paper = Engine::Color::Hex(0xf2e8d5);
    list.BeginPass(all, &paper);
    c.draw(list);
    // The pass begins before its quads are known, so what remains of its clear can be settled only
    // when they are all in.
    list.Finish();
    EXPECT_EQ(Clears(list), c.clears) << c.name;
    // Holds even where no clear command is left, because opaque quads then paint the pixels the
    // clear gave up.
    EXPECT_TRUE(list.ClearsAll({0, 0, 100, 200})) << c.name;
  }
}

TEST(DrawListClears, OnlyACameraOverTheWholeWindowMakesTheWindowsOwnClearNeedless) {
  DrawList list;
  const Engine::Color paper = Engine::Color::Hex(0xf2e8d5);
  list.BeginPass({0, 0, 540, 480}, &paper);
  // This pass spans the window but has no colour, and the one with a colour stops at 480 of 960,
  // so part of the window is cleared by neither.
  list.BeginPass({0, 0, 540, 960}, nullptr);
  list.Finish();
  EXPECT_FALSE(list.ClearsAll({0, 0, 540, 960}));
  list.Reset();
  list.BeginPass({0, 0, 540, 960}, &paper);
  list.Finish();
  EXPECT_TRUE(list.ClearsAll({0, 0, 540, 960}));
}

class OpaqueDrawing : public Testing::DrawingFixture {
 protected:
  // The same sprite marked as soft-edged throughout: it then draws with blending.
  static std::shared_ptr<const Engine::Sprite> Blended(const std::shared_ptr<const Engine::Sprite>& sprite) {
    auto copy = std::make_shared<Engine::Sprite>(*sprite);
    copy->opaqueSlices = 0;
    return copy;
  }
};

// A sliced ground shorter than the view, as the town's is, with a soft-edged sprite over it: the picture is
// the one that blending everything draws, and a frame shows nothing of the frame before.
TEST_F(OpaqueDrawing, OpaqueArtAndTheClearAroundItDrawThePictureThatBlendingDraws) {
  UseRenderer();
  AddCamera();
  auto ground = FlatSprite(48, kJade, 12, kGold);
  ASSERT_TRUE(ground->Opaque());
  auto& groundRenderer = AddSprite(ground, {0, 0, 0}, 0);
  groundRenderer.drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
  // The view is about 5.62 by 10 units at 96 pixels each, so this size leaves a strip on all four
  // sides. The top edge lies at 480 + 4.3 * 96 = 892.8, between two pixel rows.
  groundRenderer.size = {5.2f, 8.6f};
  auto soft = FlatSprite(64, kVermilion, 8, {0, 0, 0, 0});
  ASSERT_FALSE(soft->Opaque());
  auto& over = AddSprite(soft, {1, 1, 0}, 1);
  auto& stray = AddSprite(QuarterSprite(64), {0, 4.7f, 0}, 2);  // above the ground, in the cleared strip

  // The returned picture is dropped: this frame only puts the stray sprite on screen, so that a
  // strip missed by the next frame's clear would still show it.
  DrawFrame();
  stray.GetEntity().SetActive(false);
  const Engine::Image opaque = DrawFrame();
  EXPECT_EQ(Renderer().Stats().batches, 2);
  EXPECT_TRUE(Near(PixelAt(opaque, {270, 955, 0}), kPaper));  // where the stray sprite was a frame ago

  groundRenderer.sprite = Blended(ground);
  over.sprite = Blended(soft);
  const Engine::Image blended = DrawFrame();
  int differing = 0;
  for (int y = 0; y < opaque.Height(); ++y) {
    for (int x = 0; x < opaque.Width(); ++x) differing += !(opaque.At(x, y) == blended.At(x, y));
  }
  EXPECT_EQ(differing, 0);
}

// The town's own art, sliced, scaled, turned and mirrored: drawing only the part of a sprite that shows and a
// flat middle as a plain colour gives the picture that drawing every texel of the texture gives.
TEST_F(OpaqueDrawing, ArtDrawnWhereItShowsAndFlatMiddlesDrawThePictureTheWholeTextureDraws) {
  auto& renderer = UseRenderer();
  AddCamera();
  struct Placed {
    const char* sprite;
    glm::vec3 at;
    glm::vec2 slicedSize;  // zero: drawn simple
    float scale = 1, turn = 0;
    bool flip = false;
  };
  const Placed placed[] = {
      {"Ground", {0, 0, 0}, {5.1f, 9.3f}},      {"Road", {0.3f, -1.2f, 0}, {0.9f, 6.4f}},
      {"House", {-1.4f, 2.6f, 0}, {}, 1.0f},    {"Tree", {1.6f, 1.1f, 0}, {}, 0.83f, 0, true},
      {"Gate", {0.2f, -3.6f, 0}, {}, 1.27f, 7}, {"Grass", {-1.9f, -1.3f, 0}, {}, 2.5f, -31},
  };
  std::vector<Engine::SpriteRenderer*> renderers;
  std::vector<std::shared_ptr<const Engine::Sprite>> whole;
  int order = 0;
  for (const Placed& p : placed) {
    auto sprite = renderer.GetSprite(std::string("Assets/Arts/Scenes/Town/") + p.sprite);
    auto& r = AddSprite(sprite, p.at, 0, order++);
    if (p.slicedSize != glm::vec2(0.0f)) {
      r.drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
      r.size = p.slicedSize;
    }
    r.flipX = p.flip;
    r.GetEntity().SetLocalScale({p.scale, p.scale, 1});
    r.GetEntity().SetLocalRotation(glm::angleAxis(glm::radians(p.turn), glm::vec3(0, 0, 1)));
    renderers.push_back(&r);
    // Without shown and flatMiddle the sprite is drawn from its whole rect, with texture
    // throughout. whole[i] belongs to renderers[i], which is how the sprites are swapped after the
    // first frame.
    auto copy = std::make_shared<Engine::Sprite>(*sprite);
    copy->shown = {};
    copy->flatMiddle.reset();
    whole.push_back(std::move(copy));
  }
  // Guards the comparison: if this art had no flat middle and no trimmed edge, both frames would
  // be drawn the same way and agree without testing anything.
  ASSERT_TRUE(renderer.GetSprite("Assets/Arts/Scenes/Town/Ground")->flatMiddle);
  ASSERT_NE(renderer.GetSprite("Assets/Arts/Scenes/Town/Tree")->shown,
            renderer.GetSprite("Assets/Arts/Scenes/Town/Tree")->rect);
  const Engine::Image trimmed = DrawFrame();
  for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->sprite = whole[i];
  const Engine::Image drawnWhole = DrawFrame();
  int differing = 0;
  for (int y = 0; y < trimmed.Height(); ++y) {
    for (int x = 0; x < trimmed.Width(); ++x) {
      // Every differing pixel is counted, but only the first five are written out, so a broken
      // frame does not flood the output.
      if (!(trimmed.At(x, y) == drawnWhole.At(x, y)) && ++differing <= 5) {
        ADD_FAILURE() << x << "," << y << ": " << ::testing::PrintToString(trimmed.At(x, y)) << " against "
                      << ::testing::PrintToString(drawnWhole.At(x, y));
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(OpaqueDrawing, BesideACameraThatDoesNotFillTheWindowTheWindowIsStillCleared) {
  UseRenderer();
  auto& camera = AddCamera();
  AddSprite(FlatSprite(64, kJade), {-2, 0, 0}).GetEntity().SetLocalScale({3, 3, 1});
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), {60, 480, 0}), kJade));
  // The camera now draws from x = 270 on, so pixel 60 belongs to no camera. Black there shows that
  // the window was cleared; otherwise the jade of the last frame could remain.
  camera.viewportRect = {0.5f, 0, 0.5f, 1};
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), {60, 480, 0}), {0, 0, 0, 255}));
}

TEST_F(OpaqueDrawing, WithoutDrawingEveryFrameOnlyTheAskedForFrameIsDrawn) {
  UseRenderer();
  AddCamera();
  auto& sprite = AddSprite(FlatSprite(64, kJade), {0, 0, 0});
  DrawFrame();
  Renderer().SetDrawsEveryFrame(false);
  sprite.GetEntity().SetActive(false);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), {270, 480, 0}), kJade));  // the last drawn frame stays
  Renderer().RequestFrame();
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), {270, 480, 0}), kPaper));
  sprite.GetEntity().SetActive(true);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), {270, 480, 0}), kPaper));  // one frame was asked for, not more
}

}  // namespace
