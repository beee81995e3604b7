/*
 * Implements the colour lookup, the random picks, the gradients and the mixing. An index goes
 * through a fixed table, from which the keyword pick also draws. Gradients are built with keys at
 * times 0 and 1, and Evaluate finds the two keys around a time and blends between them. Colorize
 * builds a full mix first, going through hue, saturation and value for Tint, and then moves the
 * original towards it. Nothing here keeps state between calls except the constant table.
 */
#include "game/foundation/tools/color_helper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tools {
namespace {

// The index of the named colours: the keywords in their order, then our two.
const std::array<Engine::Color, ColorHelper::kCount>& ColorDictionary() {
  // The position in this list is the index that GetColorAt takes: AliceBlue is 0, Cyan 20,
  // WarmYellow 140 and BestRed 141. An entry put in the middle shifts the index of every later
  // colour.
  static const std::array<Engine::Color, ColorHelper::kCount> colors = {
      ColorHelper::AliceBlue,
      ColorHelper::AntiqueWhite,
      ColorHelper::Aqua,
      ColorHelper::Aquamarine,
      ColorHelper::Azure,
      ColorHelper::Beige,
      ColorHelper::Bisque,
      ColorHelper::Black,
      ColorHelper::BlanchedAlmond,
      ColorHelper::Blue,
      ColorHelper::BlueViolet,
      ColorHelper::Brown,
      ColorHelper::Burlywood,
      ColorHelper::CadetBlue,
      ColorHelper::Chartreuse,
      ColorHelper::Chocolate,
      ColorHelper::Coral,
      ColorHelper::CornflowerBlue,
      ColorHelper::Cornsilk,
      ColorHelper::Crimson,
      ColorHelper::Cyan,
      ColorHelper::DarkBlue,
      ColorHelper::DarkCyan,
      ColorHelper::DarkGoldenrod,
      ColorHelper::DarkGray,
      ColorHelper::DarkGreen,
      ColorHelper::DarkKhaki,
      ColorHelper::DarkMagenta,
      ColorHelper::DarkOliveGreen,
      ColorHelper::DarkOrange,
      ColorHelper::DarkOrchid,
      ColorHelper::DarkRed,
      ColorHelper::DarkSalmon,
      ColorHelper::DarkSeaGreen,
      ColorHelper::DarkSlateBlue,
      ColorHelper::DarkSlateGray,
      ColorHelper::DarkTurquoise,
      ColorHelper::DarkViolet,
      ColorHelper::DeepPink,
      ColorHelper::DeepSkyBlue,
      ColorHelper::DimGray,
      ColorHelper::DodgerBlue,
      ColorHelper::FireBrick,
      ColorHelper::FloralWhite,
      ColorHelper::ForestGreen,
      ColorHelper::Fuchsia,
      ColorHelper::Gainsboro,
      ColorHelper::GhostWhite,
      ColorHelper::Gold,
      ColorHelper::Goldenrod,
      ColorHelper::Gray,
      ColorHelper::Green,
      ColorHelper::GreenYellow,
      ColorHelper::Honeydew,
      ColorHelper::HotPink,
      ColorHelper::IndianRed,
      ColorHelper::Indigo,
      ColorHelper::Ivory,
      ColorHelper::Khaki,
      ColorHelper::Lavender,
      ColorHelper::Lavenderblush,
      ColorHelper::LawnGreen,
      ColorHelper::LemonChiffon,
      ColorHelper::LightBlue,
      ColorHelper::LightCoral,
      ColorHelper::LightCyan,
      ColorHelper::LightGoldenodYellow,
      ColorHelper::LightGray,
      ColorHelper::LightGreen,
      ColorHelper::LightPink,
      ColorHelper::LightSalmon,
      ColorHelper::LightSeaGreen,
      ColorHelper::LightSkyBlue,
      ColorHelper::LightSlateGray,
      ColorHelper::LightSteelBlue,
      ColorHelper::LightYellow,
      ColorHelper::Lime,
      ColorHelper::LimeGreen,
      ColorHelper::Linen,
      ColorHelper::Magenta,
      ColorHelper::Maroon,
      ColorHelper::MediumAquamarine,
      ColorHelper::MediumBlue,
      ColorHelper::MediumOrchid,
      ColorHelper::MediumPurple,
      ColorHelper::MediumSeaGreen,
      ColorHelper::MediumSlateBlue,
      ColorHelper::MediumSpringGreen,
      ColorHelper::MediumTurquoise,
      ColorHelper::MediumVioletRed,
      ColorHelper::MidnightBlue,
      ColorHelper::Mintcream,
      ColorHelper::MistyRose,
      ColorHelper::Moccasin,
      ColorHelper::NavajoWhite,
      ColorHelper::Navy,
      ColorHelper::OldLace,
      ColorHelper::Olive,
      ColorHelper::Olivedrab,
      ColorHelper::Orange,
      ColorHelper::Orangered,
      ColorHelper::Orchid,
      ColorHelper::PaleGoldenrod,
      ColorHelper::PaleGreen,
      ColorHelper::PaleTurquoise,
      ColorHelper::PaleVioletred,
      ColorHelper::PapayaWhip,
      ColorHelper::PeachPuff,
      ColorHelper::Peru,
      ColorHelper::Pink,
      ColorHelper::Plum,
      ColorHelper::PowderBlue,
      ColorHelper::Purple,
      ColorHelper::Red,
      ColorHelper::RosyBrown,
      ColorHelper::RoyalBlue,
      ColorHelper::SaddleBrown,
      ColorHelper::Salmon,
      ColorHelper::SandyBrown,
      ColorHelper::SeaGreen,
      ColorHelper::Seashell,
      ColorHelper::Sienna,
      ColorHelper::Silver,
      ColorHelper::SkyBlue,
      ColorHelper::SlateBlue,
      ColorHelper::SlateGray,
      ColorHelper::Snow,
      ColorHelper::SpringGreen,
      ColorHelper::SteelBlue,
      ColorHelper::Tan,
      ColorHelper::Teal,
      ColorHelper::Thistle,
      ColorHelper::Tomato,
      ColorHelper::Turquoise,
      ColorHelper::Violet,
      ColorHelper::Wheat,
      ColorHelper::White,
      ColorHelper::WhiteSmoke,
      ColorHelper::Yellow,
      ColorHelper::YellowGreen,
      ColorHelper::WarmYellow,
      ColorHelper::BestRed,
  };
  return colors;
}

// Dividing by a float keeps the fraction; 128 gives about 0.502, where an integer division would
// give 0.
Engine::Color FromBytes(Engine::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Hue as a fraction of the full circle, not in degrees: red is 0, green 1/3 and blue 2/3.
struct Hsv {
  float h = 0, s = 0, v = 0;
};

// The largest channel picks the third of the colour circle and the difference of the other two
// gives the place within it. For (1, 0.5, 0) delta is 1 and h is 0.5 / 6, about 0.083, with s and
// v both 1.
Hsv ToHsv(Engine::Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  Hsv out{0, 0, max};
  // Black and greys have no hue; leaving here with h and s at 0 also avoids dividing by zero
  // below.
  if (max <= 0 || delta <= 0) return out;
  out.s = delta / max;
  float h = 0;
  if (max == c.r) {
    h = (c.g - c.b) / delta;
  } else if (max == c.g) {
    h = 2 + (c.b - c.r) / delta;
  } else {
    h = 4 + (c.r - c.g) / delta;
  }
  // Brings six sectors down to one turn. (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps to
  // 0.917.
  h /= 6;
  out.h = h < 0 ? h + 1 : h;
  return out;
}

/// Without clamping: a value above 1 gives channels above 1.
Engine::Color FromHsv(Hsv hsv, float alpha) {
  // Without saturation the hue has no effect, so the result is a grey of the given value.
  if (hsv.s == 0) return {hsv.v, hsv.v, hsv.v, alpha};
  const float sector = hsv.h * 6;
  // A hue of exactly 1 gives sector 6, which the remainder turns back into sector 0, red.
  const int i = static_cast<int>(std::floor(sector)) % 6;
  // How far the hue is into its sector. In each sector one channel holds v, one holds p, and the
  // third rises as t or falls as q. For h = 0.083, s = 1, v = 1, f is 0.5 and sector 0 returns (1,
  // 0.5, 0).
  const float f = sector - std::floor(sector);
  const float p = hsv.v * (1 - hsv.s);
  const float q = hsv.v * (1 - hsv.s * f);
  const float t = hsv.v * (1 - hsv.s * (1 - f));
  switch (i) {
    case 0:
      return {hsv.v, t, p, alpha};
    case 1:
      return {q, hsv.v, p, alpha};
    case 2:
      return {p, hsv.v, t, alpha};
    case 3:
      return {p, q, hsv.v, alpha};
    case 4:
      return {t, p, hsv.v, alpha};
    default:
      return {hsv.v, p, q, alpha};
  }
}

}  // namespace

// Colour and alpha are worked out apart, each from its own keys. An empty colour list leaves white
// and an empty alpha list leaves the alpha that is already there. Keys are taken in stored order
// and not sorted, so they must come in rising time.
Engine::Color ColorGradient::Evaluate(float time) const {
  Engine::Color out = Engine::Color::White();
  auto between = [time](float a, float b, float ta, float tb) {
    // Two keys at the same time, or a single key used as both ends, would divide by zero; the
    // later key's value is taken instead.
    if (tb <= ta) return b;
    const float t = std::clamp((time - ta) / (tb - ta), 0.0f, 1.0f);
    return a + (b - a) * t;
  };
  if (!colorKeys.empty()) {
    // Stops at the last key before `time`. With keys at 0, 0.5 and 1 and time 0.75, i becomes 1
    // and the blend is halfway between the second and third keys.
    std::size_t i = 0;
    while (i + 1 < colorKeys.size() && colorKeys[i + 1].time < time) ++i;
    const ColorKey& a = colorKeys[i];
    // Past the last key both ends are that same key, which holds its colour flat.
    const ColorKey& b = colorKeys[std::min(i + 1, colorKeys.size() - 1)];
    out.r = between(a.color.r, b.color.r, a.time, b.time);
    out.g = between(a.color.g, b.color.g, a.time, b.time);
    out.b = between(a.color.b, b.color.b, a.time, b.time);
    // Holds the first key's colour up to its time. This matters when the first two keys share a
    // time, where `between` would give the second one. The alpha of 1 stands only if there are no
    // alpha keys.
    if (time <= a.time) out = {a.color.r, a.color.g, a.color.b, 1};
  }
  if (!alphaKeys.empty()) {
    std::size_t i = 0;
    while (i + 1 < alphaKeys.size() && alphaKeys[i + 1].time < time) ++i;
    const AlphaKey& a = alphaKeys[i];
    const AlphaKey& b = alphaKeys[std::min(i + 1, alphaKeys.size() - 1)];
    out.a = time <= a.time ? a.alpha : between(a.alpha, b.alpha, a.time, b.time);
  }
  return out;
}

Engine::Color ColorHelper::GetColorAt(int index) {
  // Tested before the cast, since a negative index would turn into a huge unsigned one.
  if (index < 0 || index >= kCount) return Engine::Color::White();
  return ColorDictionary()[static_cast<std::size_t>(index)];
}

// Aqua and Cyan hold the same colour, as do Fuchsia and Magenta, so those two colours have two
// entries each in the draw.
Engine::Color ColorHelper::RandomColor(Engine::Random& random) { return GetColorAt(random.Range(0, kKeywordCount)); }

Engine::Color ColorHelper::RandomColor(Engine::Random& random, Engine::Color, Engine::Color min, Engine::Color max) {
  Engine::Color out;
  // The four draws are independent, so grey limits can still give a tinted colour. Their order
  // decides which number of a seeded source lands in which channel.
  out.r = random.Range(min.r, max.r);
  out.g = random.Range(min.g, max.g);
  out.b = random.Range(min.b, max.b);
  out.a = random.Range(min.a, max.a);
  return out;
}

ColorGradient ColorHelper::FlatGradient(Engine::Color32 color, float alpha) {
  return SimpleGradient(color, color, alpha, alpha);
}

ColorGradient ColorHelper::SimpleGradient(Engine::Color32 start, Engine::Color32 end, float startAlpha,
                                          float endAlpha) {
  ColorGradient gradient;
  // The alpha byte of each colour travels along in its key, but Evaluate does not read it; the
  // alpha keys below decide.
  gradient.colorKeys = {{FromBytes(start), 0}, {FromBytes(end), 1}};
  gradient.alphaKeys = {{startAlpha, 0}, {endAlpha, 1}};
  return gradient;
}

Engine::Color ColorHelper::Colorize(Engine::Color o, Engine::Color c, ColoringMode mode, float lerpAmount) {
  Engine::Color m = Engine::Color::White();
  switch (mode) {
    case ColoringMode::Tint: {
      // Takes hue and saturation from the target and multiplies the two values. A grey of 0.5
      // tinted with pure red gives (0.5, 0, 0), while a grey target removes the original's hue.
      const Hsv original = ToHsv(o);
      const Hsv target = ToHsv(c);
      m = FromHsv({target.h, target.s, original.v * target.v}, o.a * c.a);
      break;
    }
    case ColoringMode::Multiply:
      m = o * c;
      break;
    case ColoringMode::Replace:
      m = c;
      break;
    case ColoringMode::ReplaceKeepAlpha:
      m = {c.r, c.g, c.b, o.a};
      break;
    case ColoringMode::Add:
      // The sums are not clamped: 0.8 + 0.6 gives 1.4, and with a lerpAmount of 0.5 the channel
      // ends at 1.1.
      m = {o.r + c.r, o.g + c.g, o.b + c.b, o.a + c.a};
      break;
  }
  // At 0 the original comes back unchanged and at 1 the full mix; the alpha moves along with the
  // other channels.
  const float t = std::clamp(lerpAmount, 0.0f, 1.0f);
  return {o.r + t * (m.r - o.r), o.g + t * (m.g - o.g), o.b + t * (m.b - o.b), o.a + t * (m.a - o.a)};
}

}  // namespace Tools
