/*
 * Stacks flat squares of different colours on one spot, draws a frame and reads back a pixel to
 * learn which square was drawn last. The parameterised suite varies sorting layer, order, depth
 * and order of adding. The plain suite covers layer names, a sort axis, drawables that go away,
 * camera masks and late creation of the renderer. A test sets up a renderer, a camera and sprites,
 * then compares the pixel under a world point that the camera maps to the screen.
 */
#include <gtest/gtest.h>

#include "engine/graphics/sorting_layer.h"
#include "tests/support/drawing_fixture.h"

namespace {

using Engine::SortingLayer;
using Testing::DrawingFixture;
constexpr auto kVermilion = DrawingFixture::kVermilion;
constexpr auto kJade = DrawingFixture::kJade;
constexpr auto kGold = DrawingFixture::kGold;

class Sorting : public Testing::DrawingFixture {};

// Where one square goes. The layer is a name that must be known to SortingLayer, and a smaller z
// is nearer the camera.
struct Stacked {
  const char* layer;
  int order;
  float z;
};
struct SortingCase {
  const char* name;
  Stacked vermilion, jade, gold;
  Engine::Color32 onTop;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SortingCase& c, std::ostream* os) { *os << c.name; }

class SortingOrder : public Testing::DrawingFixture, public ::testing::WithParamInterface<SortingCase> {};

// Three squares on the same spot, added vermilion, jade, gold: the one seen is the one drawn last.
TEST_P(SortingOrder, TheLastDrawnIsSeen) {
  const SortingCase& c = GetParam();
  UseRenderer();
  auto& camera = AddCamera();
  const std::pair<Stacked, Engine::Color32> squares[] = {{c.vermilion, kVermilion}, {c.jade, kJade}, {c.gold, kGold}};
  for (const auto& [s, colour] : squares) {
    // Named throws on an unknown layer, so a misspelt name in a case fails the test instead of
    // sorting somewhere unexpected.
    AddSprite(FlatSprite(32, colour), {0, 0, s.z}, SortingLayer::Named(s.layer).id, s.order);
  }
  const Engine::Image frame = DrawFrame();
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})), c.onTop))
      << c.name << ": " << testing::PrintToString(PixelAt(frame, camera.WorldToScreenPoint({0, 0, 0})));
}

// The keys count in this sequence: layer, order, z, then order of adding. In laterLayerWins, UI
// with order 0 covers Default with order 50, because order is compared just within a layer. Case
// names become test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingOrder,
    ::testing::Values(
        SortingCase{"laterLayerWins", {"UI", 0, 0}, {"Default", 50, 0}, {"Objects", 9, 0}, kVermilion},
        SortingCase{"layersInTheirOrder", {"Objects", 0, 0}, {"Foreground", 0, 0}, {"ObjectsFront", 0, 0}, kJade},
        SortingCase{"bottomIsBehindEverything", {"Bottom", 100, 0}, {"Bottom", 99, 0}, {"Default", -100, 0}, kGold},
        SortingCase{"higherOrderInTheSameLayer", {"Objects", 3, 0}, {"Objects", 1, 0}, {"Objects", 2, 0}, kVermilion},
        SortingCase{"negativeOrders", {"Default", -1, 0}, {"Default", -3, 0}, {"Default", -2, 0}, kVermilion},
        SortingCase{"nearerTheCameraWhenTied", {"Default", 0, 5}, {"Default", 0, -1}, {"Default", 0, 2}, kJade},
        SortingCase{"addedLastWhenAllTied", {"Default", 0, 0}, {"Default", 0, 0}, {"Default", 0, 0}, kGold}),
    [](const ::testing::TestParamInfo<SortingCase>& info) { return std::string(info.param.name); });

TEST_F(Sorting, LayersAreKnownByTheirNamesAndAnUnknownNameListsTheAllowedOnes) {
  EXPECT_EQ(SortingLayer::Named("Bottom").id, 0);
  EXPECT_EQ(SortingLayer::Named("UI").id, 5);
  EXPECT_EQ(SortingLayer{}.Name(), "Default");
  // IdOf reports an unknown name as -1, where Named throws.
  EXPECT_EQ(SortingLayer::IdOf("Sky"), -1);
  try {
    SortingLayer::Named("Sky");
    FAIL() << "an unknown layer was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "unknown sorting layer 'Sky' (one of Bottom, Default, Objects, ObjectsFront, Foreground, UI)");
  }
}

TEST_F(Sorting, ASortAxisPutsWhatStandsHigherBehind) {
  Engine::RendererOptions options;
  // The axis points up, so a larger y sorts further back. Without it these two would tie and
  // vermilion, added last, would win.
  options.sortAxis = {0, 1};
  UseRenderer(std::move(options));
  auto& camera = AddCamera();
  // The jade one stands lower, so it is in front where they overlap, though added first.
  AddSprite(FlatSprite(64, kJade), {0, 0, 0});
  AddSprite(FlatSprite(64, kVermilion), {0, 0.2f, 0});
  // At 100 pixels to the unit, jade covers y from -0.32 to 0.32 and vermilion from -0.12 to 0.52,
  // so 0.1 lies in both.
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), camera.WorldToScreenPoint({0, 0.1f, 0})), kJade));
}

TEST_F(Sorting, HiddenDisabledAndDestroyedDrawablesDropOutAtOnce) {
  UseRenderer();
  auto& camera = AddCamera();
  AddSprite(FlatSprite(32, kJade), {0, 0, 0});
  auto& top = AddSprite(FlatSprite(32, kVermilion), {0, 0, 0}, 1, 1);
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), centre), kVermilion));
  top.SetEnabled(false);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), centre), kJade));
  top.SetEnabled(true);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), centre), kVermilion));
  top.GetEntity().SetActive(false);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), centre), kJade));
  // Made active again first, so that jade showing below is due to the destruction and not to the
  // inactive entity.
  top.GetEntity().SetActive(true);
  // Destroyed during an update: that very frame no longer shows it.
  top.GetEntity().Destroy();
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), centre), kJade));
}

TEST_F(Sorting, ACameraShowsOnlyTheEntityLayersInItsMask) {
  UseRenderer();
  auto& camera = AddCamera();
  camera.cullingMask = 1u << 0;
  AddSprite(FlatSprite(32, kJade), {0, 0, 0});
  auto& hidden = AddSprite(FlatSprite(32, kVermilion), {0, 0, 0}, 1, 1);
  // This is the entity's layer, which the mask tests; the sorting layer and order given to
  // AddSprite stay 1 and 1.
  hidden.GetEntity().SetLayer(5);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), camera.WorldToScreenPoint({0, 0, 0})), kJade));
  // Adds bit 5 and keeps bit 0, so both squares are now drawn and the sorting decides again.
  camera.cullingMask |= 1u << 5;
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), camera.WorldToScreenPoint({0, 0, 0})), kVermilion));
}

TEST_F(Sorting, DrawablesAndCamerasMadeBeforeTheRendererAreDrawnToo) {
  auto& early = World().CreateEntity("Early");
  auto& sprite = early.AddComponent<Engine::SpriteRenderer>();
  auto& camera = AddCamera();
  UseRenderer();
  sprite.sprite = FlatSprite(32, kJade);
  EXPECT_TRUE(Near(PixelAt(DrawFrame(), camera.WorldToScreenPoint({0, 0, 0})), kJade));
}

}  // namespace
