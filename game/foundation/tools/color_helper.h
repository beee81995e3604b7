/*
 * Offers a fixed palette, ways to pick from it, and types for ramps and mixing. The palette
 * constants are built at compile time by Byte, and the source file lists them again in a table
 * that gives each one its index. The gradient builders return a ColorGradient by value, which the
 * caller may change before it calls Evaluate. ColorHelper itself holds no changing state; the
 * random functions advance only the source that is passed in. Channels are floats in which 1
 * stands for a full byte of 255.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"

namespace Tools {

/// How Colorize mixes a colour towards a target.
enum class ColoringMode : std::int32_t { Tint = 0, Multiply = 1, Replace = 2, ReplaceKeepAlpha = 3, Add = 4 };

/// A colour ramp of colour keys and alpha keys, each at a time in [0, 1], evaluated between them.
struct ColorGradient {
  // Only red, green and blue of `color` count in Evaluate. Transparency set here has no effect on
  // the ramp and belongs in an AlphaKey.
  struct ColorKey {
    Engine::Color color;
    float time = 0;
  };
  // Kept apart from the colour keys so that a fade can have its own timing, such as a colour
  // change over the whole ramp with a fade only from 0.8 to 1.
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
  };
  // Must be in rising time order, because Evaluate walks it from the front and stops at the first
  // key that is not before the wanted time. With keys stored at 0, 1 and 0.5, a time of 0.75 would
  // stop at the key at 1 and never look at the third. Two keys at one time make a hard step.
  std::vector<ColorKey> colorKeys;
  // Follows the same order rule as the colour keys, but may differ from them in length and times.
  // One key gives the same alpha along the whole ramp.
  std::vector<AlphaKey> alphaKeys;

  /// The colour at `time`, held flat before the first key and after the last.
  Engine::Color Evaluate(float time) const;
};

/// An opaque colour from its three bytes.
constexpr Engine::Color Byte(int r, int g, int b) {
  // Dividing by 255 rather than 256 makes a full byte exactly 1; Byte(127, 255, 212) gives about
  // (0.498, 1, 0.831). Nothing is clamped, so arguments have to be within 0 to 255 for channels
  // within 0 to 1.
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}

/// Named colours (the web's colour keywords and two of our own), random picks among them, two-key
/// gradients and colour mixing. Random draws come from the caller's source.
class ColorHelper final {
 public:
  // The class has static members only, so making an object of it is ruled out.
  ColorHelper() = delete;

  // From here to YellowGreen the constants follow the web keywords in alphabetical order, and the
  // table in the source file repeats that order. A constant declared here gets no index by itself:
  // it also needs its entry in the table and a higher kCount. A new keyword before WarmYellow
  // needs a higher kKeywordCount as well.
  static constexpr Engine::Color AliceBlue = Byte(240, 248, 255);
  static constexpr Engine::Color AntiqueWhite = Byte(250, 235, 215);
  // The same bytes as Cyan, as the web keywords define it. They are two entries with their own
  // indexes, 2 and 20, so a colour cannot be traced back to a single index.
  static constexpr Engine::Color Aqua = Byte(0, 255, 255);
  static constexpr Engine::Color Aquamarine = Byte(127, 255, 212);
  static constexpr Engine::Color Azure = Byte(240, 255, 255);
  static constexpr Engine::Color Beige = Byte(245, 245, 220);
  static constexpr Engine::Color Bisque = Byte(255, 228, 196);
  static constexpr Engine::Color Black = Byte(0, 0, 0);
  static constexpr Engine::Color BlanchedAlmond = Byte(255, 235, 205);
  static constexpr Engine::Color Blue = Byte(0, 0, 255);
  static constexpr Engine::Color BlueViolet = Byte(138, 43, 226);
  static constexpr Engine::Color Brown = Byte(165, 42, 42);
  static constexpr Engine::Color Burlywood = Byte(222, 184, 135);
  static constexpr Engine::Color CadetBlue = Byte(95, 158, 160);
  static constexpr Engine::Color Chartreuse = Byte(127, 255, 0);
  static constexpr Engine::Color Chocolate = Byte(210, 105, 30);
  static constexpr Engine::Color Coral = Byte(255, 127, 80);
  static constexpr Engine::Color CornflowerBlue = Byte(100, 149, 237);
  static constexpr Engine::Color Cornsilk = Byte(255, 248, 220);
  static constexpr Engine::Color Crimson = Byte(220, 20, 60);
  static constexpr Engine::Color Cyan = Byte(0, 255, 255);
  static constexpr Engine::Color DarkBlue = Byte(0, 0, 139);
  static constexpr Engine::Color DarkCyan = Byte(0, 139, 139);
  static constexpr Engine::Color DarkGoldenrod = Byte(184, 134, 11);
  // Lighter than Gray, which is 128, in spite of the name; this comes from the web keywords. From
  // dark to light the plain greys run DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray
  // 211, Gainsboro 220 and WhiteSmoke 245.
  static constexpr Engine::Color DarkGray = Byte(169, 169, 169);
  static constexpr Engine::Color DarkGreen = Byte(0, 100, 0);
  static constexpr Engine::Color DarkKhaki = Byte(189, 183, 107);
  static constexpr Engine::Color DarkMagenta = Byte(139, 0, 139);
  static constexpr Engine::Color DarkOliveGreen = Byte(85, 107, 47);
  static constexpr Engine::Color DarkOrange = Byte(255, 140, 0);
  static constexpr Engine::Color DarkOrchid = Byte(153, 50, 204);
  static constexpr Engine::Color DarkRed = Byte(139, 0, 0);
  static constexpr Engine::Color DarkSalmon = Byte(233, 150, 122);
  // Also lighter than its base colour: SeaGreen is (46, 139, 87).
  static constexpr Engine::Color DarkSeaGreen = Byte(143, 188, 143);
  static constexpr Engine::Color DarkSlateBlue = Byte(72, 61, 139);
  static constexpr Engine::Color DarkSlateGray = Byte(47, 79, 79);
  static constexpr Engine::Color DarkTurquoise = Byte(0, 206, 209);
  static constexpr Engine::Color DarkViolet = Byte(148, 0, 211);
  static constexpr Engine::Color DeepPink = Byte(255, 20, 147);
  static constexpr Engine::Color DeepSkyBlue = Byte(0, 191, 255);
  static constexpr Engine::Color DimGray = Byte(105, 105, 105);
  static constexpr Engine::Color DodgerBlue = Byte(30, 144, 255);
  static constexpr Engine::Color FireBrick = Byte(178, 34, 34);
  static constexpr Engine::Color FloralWhite = Byte(255, 250, 240);
  static constexpr Engine::Color ForestGreen = Byte(34, 139, 34);
  // The same bytes as Magenta, listed under both names at indexes 45 and 79.
  static constexpr Engine::Color Fuchsia = Byte(255, 0, 255);
  static constexpr Engine::Color Gainsboro = Byte(220, 220, 220);
  static constexpr Engine::Color GhostWhite = Byte(248, 248, 255);
  static constexpr Engine::Color Gold = Byte(255, 215, 0);
  static constexpr Engine::Color Goldenrod = Byte(218, 165, 32);
  static constexpr Engine::Color Gray = Byte(128, 128, 128);
  // The web's Green is only half bright, with a channel of about 0.502. The full green of (0, 1,
  // 0) is Lime, which matters when a pure channel is wanted, for example to multiply with.
  static constexpr Engine::Color Green = Byte(0, 128, 0);
  static constexpr Engine::Color GreenYellow = Byte(173, 255, 47);
  static constexpr Engine::Color Honeydew = Byte(240, 255, 240);
  static constexpr Engine::Color HotPink = Byte(255, 105, 180);
  static constexpr Engine::Color IndianRed = Byte(205, 92, 92);
  static constexpr Engine::Color Indigo = Byte(75, 0, 130);
  static constexpr Engine::Color Ivory = Byte(255, 255, 240);
  static constexpr Engine::Color Khaki = Byte(240, 230, 140);
  static constexpr Engine::Color Lavender = Byte(230, 230, 250);
  static constexpr Engine::Color Lavenderblush = Byte(255, 240, 245);
  static constexpr Engine::Color LawnGreen = Byte(124, 252, 0);
  static constexpr Engine::Color LemonChiffon = Byte(255, 250, 205);
  static constexpr Engine::Color LightBlue = Byte(173, 216, 230);
  static constexpr Engine::Color LightCoral = Byte(240, 128, 128);
  static constexpr Engine::Color LightCyan = Byte(224, 255, 255);
  static constexpr Engine::Color LightGoldenodYellow = Byte(250, 250, 210);
  static constexpr Engine::Color LightGray = Byte(211, 211, 211);
  static constexpr Engine::Color LightGreen = Byte(144, 238, 144);
  static constexpr Engine::Color LightPink = Byte(255, 182, 193);
  static constexpr Engine::Color LightSalmon = Byte(255, 160, 122);
  static constexpr Engine::Color LightSeaGreen = Byte(32, 178, 170);
  static constexpr Engine::Color LightSkyBlue = Byte(135, 206, 250);
  static constexpr Engine::Color LightSlateGray = Byte(119, 136, 153);
  static constexpr Engine::Color LightSteelBlue = Byte(176, 196, 222);
  static constexpr Engine::Color LightYellow = Byte(255, 255, 224);
  // Pure green at full strength, the counterpart of Red and Blue, which are full channels too.
  static constexpr Engine::Color Lime = Byte(0, 255, 0);
  static constexpr Engine::Color LimeGreen = Byte(50, 205, 50);
  static constexpr Engine::Color Linen = Byte(250, 240, 230);
  static constexpr Engine::Color Magenta = Byte(255, 0, 255);
  // Half-strength red. Green, Navy, Olive, Purple and Teal are built the same way, with 128 in the
  // channels they use and 0 in the rest.
  static constexpr Engine::Color Maroon = Byte(128, 0, 0);
  static constexpr Engine::Color MediumAquamarine = Byte(102, 205, 170);
  static constexpr Engine::Color MediumBlue = Byte(0, 0, 205);
  static constexpr Engine::Color MediumOrchid = Byte(186, 85, 211);
  static constexpr Engine::Color MediumPurple = Byte(147, 112, 219);
  static constexpr Engine::Color MediumSeaGreen = Byte(60, 179, 113);
  static constexpr Engine::Color MediumSlateBlue = Byte(123, 104, 238);
  static constexpr Engine::Color MediumSpringGreen = Byte(0, 250, 154);
  static constexpr Engine::Color MediumTurquoise = Byte(72, 209, 204);
  static constexpr Engine::Color MediumVioletRed = Byte(199, 21, 133);
  static constexpr Engine::Color MidnightBlue = Byte(25, 25, 112);
  static constexpr Engine::Color Mintcream = Byte(245, 255, 250);
  static constexpr Engine::Color MistyRose = Byte(255, 228, 225);
  static constexpr Engine::Color Moccasin = Byte(255, 228, 181);
  static constexpr Engine::Color NavajoWhite = Byte(255, 222, 173);
  static constexpr Engine::Color Navy = Byte(0, 0, 128);
  static constexpr Engine::Color OldLace = Byte(253, 245, 230);
  static constexpr Engine::Color Olive = Byte(128, 128, 0);
  static constexpr Engine::Color Olivedrab = Byte(107, 142, 35);
  static constexpr Engine::Color Orange = Byte(255, 165, 0);
  static constexpr Engine::Color Orangered = Byte(255, 69, 0);
  static constexpr Engine::Color Orchid = Byte(218, 112, 214);
  static constexpr Engine::Color PaleGoldenrod = Byte(238, 232, 170);
  static constexpr Engine::Color PaleGreen = Byte(152, 251, 152);
  static constexpr Engine::Color PaleTurquoise = Byte(175, 238, 238);
  static constexpr Engine::Color PaleVioletred = Byte(219, 112, 147);
  static constexpr Engine::Color PapayaWhip = Byte(255, 239, 213);
  static constexpr Engine::Color PeachPuff = Byte(255, 218, 185);
  static constexpr Engine::Color Peru = Byte(205, 133, 63);
  static constexpr Engine::Color Pink = Byte(255, 192, 203);
  static constexpr Engine::Color Plum = Byte(221, 160, 221);
  static constexpr Engine::Color PowderBlue = Byte(176, 224, 230);
  static constexpr Engine::Color Purple = Byte(128, 0, 128);
  static constexpr Engine::Color Red = Byte(255, 0, 0);
  static constexpr Engine::Color RosyBrown = Byte(188, 143, 143);
  static constexpr Engine::Color RoyalBlue = Byte(65, 105, 225);
  static constexpr Engine::Color SaddleBrown = Byte(139, 69, 19);
  static constexpr Engine::Color Salmon = Byte(250, 128, 114);
  static constexpr Engine::Color SandyBrown = Byte(244, 164, 96);
  static constexpr Engine::Color SeaGreen = Byte(46, 139, 87);
  static constexpr Engine::Color Seashell = Byte(255, 245, 238);
  static constexpr Engine::Color Sienna = Byte(160, 82, 45);
  static constexpr Engine::Color Silver = Byte(192, 192, 192);
  static constexpr Engine::Color SkyBlue = Byte(135, 206, 235);
  static constexpr Engine::Color SlateBlue = Byte(106, 90, 205);
  static constexpr Engine::Color SlateGray = Byte(112, 128, 144);
  static constexpr Engine::Color Snow = Byte(255, 250, 250);
  static constexpr Engine::Color SpringGreen = Byte(0, 255, 127);
  static constexpr Engine::Color SteelBlue = Byte(70, 130, 180);
  static constexpr Engine::Color Tan = Byte(210, 180, 140);
  static constexpr Engine::Color Teal = Byte(0, 128, 128);
  static constexpr Engine::Color Thistle = Byte(216, 191, 216);
  static constexpr Engine::Color Tomato = Byte(255, 99, 71);
  static constexpr Engine::Color Turquoise = Byte(64, 224, 208);
  static constexpr Engine::Color Violet = Byte(238, 130, 238);
  static constexpr Engine::Color Wheat = Byte(245, 222, 179);
  // Stands at index 136. GetColorAt also answers white for an index out of range, so a white
  // result does not show whether the index was valid.
  static constexpr Engine::Color White = Byte(255, 255, 255);
  static constexpr Engine::Color WhiteSmoke = Byte(245, 245, 245);
  static constexpr Engine::Color Yellow = Byte(255, 255, 0);
  static constexpr Engine::Color YellowGreen = Byte(154, 205, 50);
  // The first colour after the keywords, at index 140, about (1, 0.769, 0). The keyword pick of
  // RandomColor leaves it and BestRed out; they are reached by name or through GetColorAt.
  static constexpr Engine::Color WarmYellow = Byte(255, 196, 0);
  // Red with a little green, about (1, 0.094, 0), so it is not equal to Red.
  static constexpr Engine::Color BestRed = Byte(255, 24, 0);

  /// How many named colours there are: the 140 keywords, WarmYellow (140) and BestRed (141).
  static constexpr int kCount = 142;
  // The bound that RandomColor hands to its draw, and also the index of WarmYellow. It works only
  // while all keywords stand before our own colours in the table. kCount sizes that table: too
  // small a number does not compile, and too large a one leaves default-built colours at the end.
  static constexpr int kKeywordCount = 140;

  /// The named colour of that index; white outside [0, 142).
  static Engine::Color GetColorAt(int index);
  /// One of the 140 keyword colours.
  static Engine::Color RandomColor(Engine::Random& random);
  /// Each channel drawn between the same channels of `min` and `max`; `color` does not enter it.
  static Engine::Color RandomColor(Engine::Random& random, Engine::Color color, Engine::Color min, Engine::Color max);
  // The same colour and alpha at every time, made as a two-key gradient whose ends are equal. It
  // suits code that expects a gradient where no change is wanted. `alpha` is used in place of the
  // alpha byte of `color`, so a half-clear red needs 0.5 here, whatever its byte says.
  static ColorGradient FlatGradient(Engine::Color32 color, float alpha);
  // Runs evenly from `start` at time 0 to `end` at time 1, with the alpha moving alongside. From
  // black to white with alphas 1 and 0, time 0.25 gives a grey of 0.25 with alpha 0.75. The alpha
  // bytes of both colours are left out of the result, and the two alphas are stored as given,
  // without clamping.
  static ColorGradient SimpleGradient(Engine::Color32 start, Engine::Color32 end, float startAlpha, float endAlpha);
  /// Mixes `originalColor` with `targetColor` by the mode, then moves from the original towards the mix by
  /// `lerpAmount` clamped to [0, 1]. An unknown mode mixes with white.
  static Engine::Color Colorize(Engine::Color originalColor, Engine::Color targetColor, ColoringMode coloringMode,
                                float lerpAmount);
};

}  // namespace Tools
