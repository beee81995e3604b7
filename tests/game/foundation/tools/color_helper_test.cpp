// Named colours, random picks, gradients and the five ways of colouring.
#include "game/foundation/tools/color_helper.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Tools::ColorHelper;
using Tools::ColoringMode;

// Compares colours channel by channel within 1e-5, because gradients and mixes compute floats that
// need not come out exact. The named colours and the colouring modes run through tables of inputs
// and expected colours, with the failing row named by a trace. The random picks are checked over
// 200 draws from a fixed seed, so a failure repeats on the next run.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(NamedColors, TheIndexRunsThroughTheKeywordsThenOurTwo) {
  // The keywords take the indexes 0 to 139 and the two extra colours 140 and 141. An index outside
  // that range, on either side, gives white instead of an error.
  const struct {
    int index;
    Color color;
  } cases[] = {
      {0, Tools::Byte(240, 248, 255)},  // AliceBlue
      {7, ColorHelper::Black},
      {50, Tools::Byte(128, 128, 128)},  // Gray, the web's and not X11's
      {66, Tools::Byte(250, 250, 210)},  // LightGoldenodYellow
      {139, Tools::Byte(154, 205, 50)},  // YellowGreen
      {140, Tools::Byte(255, 196, 0)},   // WarmYellow
      {141, ColorHelper::BestRed},
      {142, Color::White()},
      {-1, Color::White()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ExpectColor(ColorHelper::GetColorAt(c.index), c.color);
  }
}

TEST(NamedColors, RandomPicksStayAmongTheKeywordsAndBetweenTheirBounds) {
  Engine::Random random(7);
  for (int i = 0; i < 200; ++i) {
    const Color picked = ColorHelper::RandomColor(random);
    EXPECT_FALSE(picked == ColorHelper::WarmYellow || picked == ColorHelper::BestRed);
    // Each channel is drawn between its own two bounds. Green has 0.4 at both ends and so has to
    // come out as 0.4, while the black passed in would fall below the lower bound of red, green
    // and blue.
    const Color between =
        ColorHelper::RandomColor(random, Color::Black(), {0.2f, 0.4f, 0.6f, 0.5f}, {0.3f, 0.4f, 0.9f, 1});
    EXPECT_GE(between.r, 0.2f);
    EXPECT_LE(between.r, 0.3f);
    EXPECT_FLOAT_EQ(between.g, 0.4f);
    EXPECT_GE(between.b, 0.6f);
    EXPECT_GE(between.a, 0.5f);
  }
}

TEST(Gradients, TwoKeysOfColourAndOfAlpha) {
  // The colour is given in bytes and the alpha apart as a fraction: the byte alpha of 255 does not
  // show in the result, which has 0.5.
  const auto flat = ColorHelper::FlatGradient({255, 0, 0, 255}, 0.5f);
  ExpectColor(flat.Evaluate(0.3f), {1, 0, 0, 0.5f});
  // Alpha falls from 1 to 0 while the colour rises from black to white, so a mix-up of the two key
  // sets would show at both ends. In the middle all four channels meet at 0.5.
  const auto ramp = ColorHelper::SimpleGradient({0, 0, 0, 255}, {255, 255, 255, 255}, 1, 0);
  ExpectColor(ramp.Evaluate(0), {0, 0, 0, 1});
  ExpectColor(ramp.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 0.5f});
  ExpectColor(ramp.Evaluate(1), {1, 1, 1, 0});
}

TEST(Colorize, EachModeMovesTheColourTowardsItsMix) {
  const Color red{1, 0, 0, 1};
  const Color halfBlue{0, 0, 1, 0.5f};
  // The mode first makes a mix from original and target, then the lerp, held to 0 to 1, moves the
  // original towards it. Multiply turns white and black into black, and half way there is 0.5
  // grey. Add gives 0.8 + 0.5 = 1.3 in red and 1 + 0.5 = 1.5 in alpha without a cap. Tint takes
  // green's hue at the grey's value of 0.5, with the target's alpha.
  const struct {
    const char* name;
    Color original, target;
    ColoringMode mode;
    float lerp;
    Color expected;
  } cases[] = {
      {"no lerp keeps the original", red, halfBlue, ColoringMode::Replace, 0, red},
      {"a negative lerp is 0", red, halfBlue, ColoringMode::Add, -3, red},
      {"replace", red, halfBlue, ColoringMode::Replace, 1, halfBlue},
      {"replace, keeping alpha", red, halfBlue, ColoringMode::ReplaceKeepAlpha, 1, {0, 0, 1, 1}},
      {"multiply white by black half way",
       Color::White(),
       Color::Black(),
       ColoringMode::Multiply,
       0.5f,
       {0.5f, 0.5f, 0.5f, 1}},
      {"add, unclamped", {0.8f, 0.2f, 0, 1}, {0.5f, 0.1f, 0, 0.5f}, ColoringMode::Add, 1, {1.3f, 0.3f, 0, 1.5f}},
      {"a lerp above 1 is 1", red, halfBlue, ColoringMode::Replace, 4, halfBlue},
      {"tint: the target's hue at the original's value",
       {0.5f, 0.5f, 0.5f, 1},
       {0, 1, 0, 0.5f},
       ColoringMode::Tint,
       1,
       {0, 0.5f, 0, 0.5f}},
      {"an unknown mode mixes with white", red, halfBlue, static_cast<ColoringMode>(7), 1, Color::White()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectColor(ColorHelper::Colorize(c.original, c.target, c.mode, c.lerp), c.expected);
  }
}

}  // namespace
