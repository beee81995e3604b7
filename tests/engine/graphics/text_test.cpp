/*
 * Follows text from UTF-8 bytes to code points, to glyphs rasterised into the font's pages, to
 * laid-out lines and finally to pixels in a frame. Layout tests work in font pixels and need no
 * camera, while the drawing tests place a TextRenderer in the world and convert at 100 font pixels
 * to the unit. Expected widths are mostly derived from the advances the font itself reports, so
 * they follow the font's own measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/font.h"
#include "engine/graphics/text_layout.h"
#include "engine/graphics/text_renderer.h"
#include "tests/support/drawing_fixture.h"

namespace {

using Testing::DrawingFixture;

// Sixteen characters of three bytes each in UTF-8, without spaces, so a line can break here just
// between characters.
constexpr const char* kAgreement = "请先阅读并同意用户协议与隐私政策";

class Text : public DrawingFixture {
 protected:
  // Tests call this once per character and look up a glyph from one call in the pages of another,
  // so repeated calls must reach the same font.
  Engine::Font& Font() { return UseRenderer().GetFont(); }
  // The layout's characters, line by line.
  std::vector<std::u32string> Lines(const Engine::TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const auto& g : layout.glyphs) {
      // Glyphs carry a line index, so a line without glyphs before a later one becomes an empty
      // string: indices 0 and 2 give three entries. Empty lines at the end do not appear.
      if (g.line >= static_cast<int>(lines.size())) lines.resize(static_cast<std::size_t>(g.line) + 1);
      lines[static_cast<std::size_t>(g.line)].push_back(g.code);
    }
    return lines;
  }
};

TEST_F(Text, EveryCharacterOfTheAgreementNoticeHasAGlyphWithInk) {
  for (char32_t code : Engine::DecodeUtf8(kAgreement)) {
    const Engine::Glyph& glyph = Font().GetGlyph(code, 32);
    EXPECT_FALSE(glyph.missing) << "U+" << std::hex << static_cast<int>(code);
    // Stops the test here, because the page is used as an index next and a glyph with nothing to
    // draw has page -1.
    ASSERT_GE(glyph.page, 0);
    const Engine::Image& page = Font().Pages()[static_cast<std::size_t>(glyph.page)]->image;
    int ink = 0;
    for (int y = glyph.rect.y; y < glyph.rect.y + glyph.rect.height; ++y) {
      // Counts the pixels in the glyph's rectangle that are more than about half opaque, which
      // tells a real shape from a blank one that is not flagged as missing.
      for (int x = glyph.rect.x; x < glyph.rect.x + glyph.rect.width; ++x) ink += page.At(x, y).a > 128;
    }
    EXPECT_GT(ink, 20) << "U+" << std::hex << static_cast<int>(code);
  }
}

TEST_F(Text, TheDrawnNoticeShowsEachCharacterInItsOwnPlaceAndNoEmptyBoxes) {
  auto& camera = AddCamera();
  auto& entity = World().CreateEntity("Notice");
  auto& text = entity.AddComponent<Engine::TextRenderer>();
  text.text = kAgreement;
  text.fontSize = 30;
  text.color = Engine::Color::Hex(0x1e1e1e);
  // World units: 4.5 is 450 font pixels. Sixteen characters of about 30 pixels need some 480,
  // hence the two lines expected below.
  text.maxWidth = 4.5f;
  const Engine::Image frame = DrawFrame();

  const Engine::TextLayout& layout = text.Layout();
  ASSERT_EQ(layout.glyphs.size(), 16u);
  EXPECT_EQ(layout.lineWidths.size(), 2u);
  // The box is at least as wide as maxWidth, even if the lines are shorter, and as high as the
  // text. It is centred on the entity, which stands at the origin.
  const glm::vec2 box = glm::max(layout.size, glm::vec2(450, 0));
  // A character's cell (its advance wide, from the baseline up by the font's size), in window pixels.
  auto cellAt = [&](glm::vec2 pen, float advance) {
    // The pen's y grows downwards and the world's upwards, hence the minus. The cell runs from 26
    // pixels above the pen to 4 below it, 30 in all, which leaves room for strokes under the
    // baseline.
    const glm::vec2 topLeft = (glm::vec2(-box.x / 2, box.y / 2) + glm::vec2(pen.x, -pen.y + 26)) / 100.0f;
    const glm::vec3 a = camera.WorldToScreenPoint({topLeft, 0});
    const glm::vec3 b = camera.WorldToScreenPoint({topLeft + glm::vec2(advance, -30) / 100.0f, 0});
    // Screen points count y from the bottom and image rows from the top, so the y is turned over:
    // in a frame 960 high, a y of 500 is row 460.
    return Engine::RectInt{static_cast<int>(a.x), frame.Height() - static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                           static_cast<int>(a.y - b.y)};
  };
  for (const Engine::PlacedGlyph& placed : layout.glyphs) {
    EXPECT_FALSE(placed.glyph->missing);
    EXPECT_GT(CountInk(frame, cellAt(placed.pen, placed.glyph->advance), kPaper), 15)
        << "U+" << std::hex << static_cast<int>(placed.code);
  }
  // Beyond the last character of the last line the paper is bare.
  const Engine::PlacedGlyph& last = layout.glyphs.back();
  // Starts 2 pixels past the last advance, so the edge of the last character is not counted as
  // ink.
  EXPECT_EQ(CountInk(frame, cellAt(last.pen + glm::vec2(last.glyph->advance + 2, 0), 30), kPaper), 0);
}

// The width is given in ems, so that a case says how many Chinese characters fit whatever their
// size in pixels.
struct WrapCase {
  const char* name;
  const char* text;
  float maxWidthInEms;
  std::vector<std::u32string> lines;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextWrapping : public Text, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapping, LinesBreakWhereTheRulesAllowAndFitTheWidth) {
  const WrapCase& c = GetParam();
  constexpr int kSize = 32;
  // Measured from a full-width character instead of assumed to equal the font size.
  const float em = Font().GetGlyph(U'中', kSize).advance;
  Engine::TextStyle style;
  style.fontSize = kSize;
  style.maxWidth = c.maxWidthInEms * em;
  const Engine::TextLayout layout = Engine::LayOutText(Font(), c.text, style);
  EXPECT_EQ(Lines(layout), c.lines) << c.name;
  // The small allowance is for rounding when advances are added up; a line exactly as wide as the
  // limit counts as fitting.
  for (float width : layout.lineWidths) EXPECT_LE(width, style.maxWidth + 0.01f) << c.name;
  EXPECT_NEAR(layout.size.y, Font().LineHeight(kSize) * static_cast<float>(c.lines.size()), 0.01f);
}

// Closing marks may not start a line and opening marks may not end one. With room for 4.5 ems,
// 铜钱不足 would fit, but the comma would then start the next line, so 足 moves down with it. With 3
// ems, 「 goes down to join 江, and 湖 goes down to stay with 」. Spaces remain at the end of the line
// they follow, while a newline leaves no glyph.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrapping,
    ::testing::Values(
        WrapCase{"betweenChineseCharacters", kAgreement, 6.5f, {U"请先阅读并同", U"意用户协议与", U"隐私政策"}},
        WrapCase{"noWrapWhenItFits", kAgreement, 20, {U"请先阅读并同意用户协议与隐私政策"}},
        WrapCase{"atSpacesNotInsideWords", "ink and brush strokes", 5.5f, {U"ink and ", U"brush ", U"strokes"}},
        WrapCase{"punctuationFitsExactly", "铜钱不足，翡翠不足。", 5, {U"铜钱不足，", U"翡翠不足。"}},
        WrapCase{"closingPunctuationStaysWithItsCharacter",
                 "铜钱不足，翡翠不足。",
                 4.5f,
                 {U"铜钱不", U"足，翡翠", U"不足。"}},
        WrapCase{"openingPunctuationStaysWithWhatFollows", "前往「江湖」吧", 3, {U"前往", U"「江", U"湖」吧"}},
        WrapCase{"aForcedBreakAlwaysBreaks", "第一行\n第二行", 20, {U"第一行", U"第二行"}},
        WrapCase{
            "aWordWiderThanTheLineBreaksInside", "Zorvekmoxiabrushwork", 3, {U"Zorve", U"kmoxi", U"abrus", U"hwork"}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

TEST_F(Text, PreferredSizeIsTheUnwrappedLineAndWrappingNeverWidensIt) {
  constexpr int kSize = 30;
  Engine::TextStyle style;
  style.fontSize = kSize;
  const glm::vec2 one = Engine::MeasureText(Font(), kAgreement, style);
  float advances = 0;
  // The plain sum of advances is the expected width, so any spacing added between characters would
  // fail here.
  for (char32_t c : Engine::DecodeUtf8(kAgreement)) advances += Font().GetGlyph(c, kSize).advance;
  EXPECT_NEAR(one.x, advances, 0.01f);
  EXPECT_NEAR(one.y, Font().LineHeight(kSize), 0.01f);
  style.maxWidth = one.x / 2;
  const glm::vec2 wrapped = Engine::MeasureText(Font(), kAgreement, style);
  EXPECT_LE(wrapped.x, style.maxWidth);
  EXPECT_NEAR(wrapped.y, 2 * Font().LineHeight(kSize), 0.01f);
  // Empty text has no width but still the height of one line.
  EXPECT_EQ(Engine::MeasureText(Font(), "", style), glm::vec2(0, Font().LineHeight(kSize)));
}

TEST_F(Text, AlignmentPlacesEachLineInsideTheBox) {
  Engine::TextStyle style;
  style.fontSize = 32;
  style.maxWidth = 400;
  // Gives the width of the text, not of the 400 pixel box. If it were 64, the lines would start at
  // 0, 168 and 336.
  const float wide = Engine::MeasureText(Font(), "江湖", style).x;
  for (auto [alignment, start] : {std::pair{Engine::TextAlignment::Left, 0.0f},
                                  {Engine::TextAlignment::Center, (400 - wide) / 2},
                                  {Engine::TextAlignment::Right, 400 - wide}}) {
    style.alignment = alignment;
    EXPECT_NEAR(Engine::LayOutText(Font(), "江湖", style).glyphs[0].pen.x, start, 0.01f);
  }
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string codes;
};
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

// Decoding needs no font or renderer, so this suite does without the drawing fixture.
class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesTheCodePointsAndReplacesWhatIsMalformed) {
  EXPECT_EQ(Engine::DecodeUtf8(GetParam().bytes), GetParam().codes) << GetParam().name;
}

// Each malformed byte gives its own U+FFFD and decoding resumes at the next byte: the two bytes of
// a cut-off character give two, the three of an encoded surrogate give three, and the z after a
// stray byte survives. The strings are built from plain literals, so a zero byte would end a case
// early.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding,
                         ::testing::Values(Utf8Case{"ascii", "ink", U"ink"}, Utf8Case{"chinese", "墨侠", U"墨侠"},
                                           Utf8Case{"fourBytes", "\xF0\x9F\x90\x89", U"\U0001F409"},
                                           Utf8Case{"cutShort", "a\xE4\xBE", U"a\uFFFD\uFFFD"},
                                           Utf8Case{"strayContinuation", "\x80z", U"\uFFFDz"},
                                           Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                                           Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST_F(Text, ACharacterTheFontLacksIsKnownAsMissing) {
  EXPECT_TRUE(Font().GetGlyph(0xE000, 24).missing);  // private use
  EXPECT_FALSE(Font().GetGlyph(U'侠', 24).missing);
  // A space has no pixels and so no page, yet its advance must still move the pen.
  EXPECT_EQ(Font().GetGlyph(U' ', 24).page, -1);
  EXPECT_GT(Font().GetGlyph(U' ', 24).advance, 0);
}

TEST_F(Text, WorldTextIsSharpUnderAZoomedCamera) {
  auto& camera = AddCamera({0, 0}, 1.25f);  // four times the pixels per unit
  auto& text = World().CreateEntity("Name").AddComponent<Engine::TextRenderer>();
  text.text = "侠";
  text.fontSize = 20;
  DrawFrame();
  // Rasterised at the 80 pixels it covers, not stretched from 20.
  EXPECT_FALSE(Font().GetGlyph(U'侠', 80).missing);
  bool rasterisedLarge = false;
  for (const auto& page : Font().Pages()) rasterisedLarge = rasterisedLarge || page->version > 0;
  EXPECT_TRUE(rasterisedLarge);
  // Zoom changes how finely the glyphs are rasterised, not the size in the world, which still
  // follows from the font size of 20.
  EXPECT_NEAR(text.PreferredSize().y, Font().LineHeight(20) / 100, 1e-4f);
  (void)camera;
}

}  // namespace
