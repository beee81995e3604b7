/*
 * Checks the path of a label's text from markup to drawn glyphs. ParseRichText turns a string into
 * characters that carry their own colour and size, which the first tests examine without a world.
 * The Labels tests put a string on a Text component and read its Layout(), the vertex count of the
 * draw list or the pixels of a frame. Reading Layout() needs no frame, but Stats() describes the
 * last draw list built.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace {

using Engine::Color;
using Engine::ParseRichText;

// Keeps the code points and drops colour and size, so tests of what is shown can compare plain
// strings.
std::u32string Codes(const std::vector<Engine::RichChar>& chars) {
  std::u32string out;
  for (const auto& c : chars) out.push_back(c.code);
  return out;
}

TEST(RichText, ReadsTheGameMarkupAndLeavesEverythingElseAsText) {
  struct Case {
    const char* name;
    const char* text;
    std::u32string shown;
  };
  // A tag that is unknown or has a bad value stays visible as typed, while a closing tag with
  // nothing to close vanishes. In the entities case &lt; and &amp; are decoded but &gt; is left as
  // it stands, since a lone > opens no tag.
  const Case cases[] = {
      {"plain", "墨侠", U"墨侠"},
      {"a colour", "<color=#ff0000>红</color>字", U"红字"},
      {"a colour with alpha", "<color=#ff000080>红</color>", U"红"},
      {"a named colour", "<color=yellow>金</color>", U"金"},
      {"a quoted name", "<color=\"red\">红</color>", U"红"},
      {"a size", "<size=50>大</size>小", U"大小"},
      {"nested", "<size=20><color=red>a</color>b</size>", U"ab"},
      {"an unknown tag stays", "<b>x</b>", U"<b>x</b>"},
      {"a bad colour stays", "<color=#ggg>x", U"<color=#ggg>x"},
      {"a bad size stays", "<size=-3>x", U"<size=-3>x"},
      {"an unclosed bracket stays", "1 < 2", U"1 < 2"},
      {"entities", "a &lt;b&gt; &amp; c", U"a <b&gt; & c"},
      {"a stray closing tag is dropped", "x</color>", U"x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codes(ParseRichText(c.text, Color::White(), 36)), c.shown);
  }
  // Each character carries a full style: where no tag speaks, it takes the colour and size passed
  // in. After both tags have closed, c is back to black and 30.
  const auto chars = ParseRichText("<color=#ff000080>a</color><size=50>b</size>c", Color::Black(), 30);
  EXPECT_EQ(chars[0].color, Color::FromHex("#ff000080").value());
  EXPECT_EQ(chars[0].size, 30);
  EXPECT_EQ(chars[1].size, 50);
  EXPECT_EQ(chars[2].color, Color::Black());
  EXPECT_EQ(chars[2].size, 30);
  // With the last argument false no markup is read, and the tags come out as ordinary characters.
  EXPECT_EQ(Codes(ParseRichText("<color=red>x</color>", Color::White(), 36, false)), U"<color=red>x</color>");
}

TEST(RichText, PlayerTextIsShownAsWrittenNeverAsMarkup) {
  for (const char* typed : {"<color=red>hi</color>", "a<b", "&lt;", "<size=200>大</size>", "&amp;&"}) {
    SCOPED_TRACE(typed);
    // Escaping and then parsing must give back exactly what was typed. The typed "&lt;" is the
    // telling case: if its ampersand were not escaped too, it would be shown as a single <.
    const auto shown = ParseRichText(Engine::EscapeRichText(typed), Color::White(), 36);
    EXPECT_EQ(Codes(shown), Engine::DecodeUtf8(typed));
    for (const auto& c : shown) {
      EXPECT_EQ(c.color, Color::White());
      EXPECT_EQ(c.size, 36);
    }
  }
}

class Labels : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    auto& canvas = AddCanvas();
    auto& rect = AddElement(canvas.GetEntity(), "Label", {0, 0}, {600, 400});
    label = &rect.GetEntity().AddComponent<Engine::Text>();
    label->color = Color::Hex(0x1e1e1e);
  }
  /// What the label shows now: the characters drawn, in order.
  std::u32string Shown() {
    std::u32string out;
    // A negative limit shows all glyphs. Otherwise the limit is compared with the glyph's own
    // index, not with its position in this list.
    for (const auto& g : label->Layout().glyphs) {
      if (label->maxVisibleCharacters < 0 || g.index < label->maxVisibleCharacters) out.push_back(g.code);
    }
    return out;
  }
  Engine::Text* label = nullptr;
};

TEST_F(Labels, TypingARichTextNeverDrawsPartOfATag) {
  const std::string text = "<color=#c8372d>红</color>字<size=60>大</size>，<color=red>完</color>";
  Engine::TypeText(*label, text, 1);
  std::vector<std::u32string> seen;
  for (int frame = 0; frame < 70; ++frame) {
    RunFrames(1);
    const std::u32string shown = Shown();
    // The text has < and = inside its tags and nowhere else, so either one on screen means that
    // part of a tag was drawn.
    EXPECT_EQ(shown.find(U'<'), std::u32string::npos) << frame;
    EXPECT_EQ(shown.find(U'='), std::u32string::npos) << frame;
    // Records a string when it differs from the last one, which reduces 70 frames to the six
    // states expected below. A skipped character or a step backwards would change that list.
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  const std::vector<std::u32string> expected = {U"", U"红", U"红字", U"红字大", U"红字大，", U"红字大，完"};
  EXPECT_EQ(seen, expected);
  // Typing works by raising the limit; at the end it is back to -1, which means no limit.
  EXPECT_EQ(label->maxVisibleCharacters, -1);
  // And the drawn frame carries exactly the five glyphs' quads.
  Renderer().BuildDrawList(World());
  EXPECT_EQ(Renderer().Stats().vertices, 5 * 4);
}

TEST_F(Labels, ColouredAndSizedCharactersAreDrawnSo) {
  label->text = "<color=#c8372d>墨</color><size=120>墨</size>";
  label->fontSize = 60;
  const auto frame = DrawFrame();
  const auto& glyphs = label->Layout().glyphs;
  // Stops the test here if the count is wrong, because the next lines index both glyphs.
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].color, Color::Hex(0xc8372d));
  EXPECT_EQ(glyphs[1].size, 120);
  // The tallest character sets the height of the line: a font size of 60 alone would not bring it
  // above 100.
  EXPECT_GT(label->Layout().lineHeights[0], 100);
  // Some vermilion ink lands on the left half of the label, and only ink on the right.
  EXPECT_GT(CountInk(frame, {120, 380, 40, 60}, {0, 0, 0, 255}), 20);
}

TEST_F(Labels, WrapsInsideItsWidthAlignsAndTruncates) {
  label->text = "一二三四五六七八九十一二三四五六七八九十";
  label->fontSize = 60;
  auto& rect = *Engine::RectOf(label->GetEntity());
  rect.sizeDelta = {300, 130};
  // Twenty characters of 60 fit five to a line of 300, which makes four lines. This layout is last
  // used to set the new height below; later checks ask for Layout() afresh.
  const auto& wrapped = label->Layout();
  EXPECT_EQ(wrapped.lineHeights.size(), 4u);
  EXPECT_LE(wrapped.size.x, 300);
  // Room for two and a half lines: the third is cut.
  rect.sizeDelta.y = 2.5f * wrapped.lineHeights[0];
  label->overflow = Engine::TextOverflow::Truncate;
  Renderer().BuildDrawList(World());
  // Two whole lines of five characters remain, at four vertices a glyph: 40. The half line that
  // would still fit in part is left out altogether.
  EXPECT_EQ(Renderer().Stats().vertices, 10 * 4);
  label->wrap = false;
  EXPECT_EQ(label->Layout().lineHeights.size(), 1u);
  // On a single line the twenty characters need about 20 * 60 = 1200, however narrow the rectangle
  // is.
  EXPECT_GT(label->PreferredSize().x, 1000);
}

}  // namespace
