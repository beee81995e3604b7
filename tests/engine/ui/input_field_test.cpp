/*
 * Plays short input scripts against an InputField and checks the stored text, the label, the
 * placeholder and the caret. A tap on the field focuses it and asks for text input; typed text
 * then changes the stored value, while a composition changes only what the label shows. Each test
 * plays its script first, then runs the world to moments between the scripted events, because the
 * order of the events decides the result. All tests share the canvas that SetUp builds.
 */
#include "engine/ui/input_field.h"

#include <gtest/gtest.h>

#include "tests/support/ui_fixture.h"

namespace {

class TypingIntoAField : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    auto& canvas = AddCanvas();
    auto& box = AddImage(canvas.GetEntity(), "Field", {0, 0}, {600, 100}, Engine::Color::White());
    field = &box.GetEntity().AddComponent<Engine::InputField>();
    auto& label = AddElement(box.GetEntity(), "Text", {0, 0}, {580, 90}).GetEntity().AddComponent<Engine::Text>();
    // The label, the hint and the caret lie over the box and ignore raycasts, so a tap lands on
    // the box, whose entity carries the field.
    label.raycastTarget = false;
    auto& hint = AddElement(box.GetEntity(), "Hint", {0, 0}, {580, 90}).GetEntity().AddComponent<Engine::Text>();
    hint.text = "请输入名字";
    hint.raycastTarget = false;
    auto& caret = AddImage(box.GetEntity(), "Caret", {0, 0}, {4, 60}, Engine::Color::Hex(0xc8372d));
    caret.raycastTarget = false;
    field->textComponent = &label;
    field->placeholder = &hint;
    field->caret = &caret;
    // Scripts count y downwards while the canvas counts it upwards from the centre: the field at
    // (0, 0) is tapped at 540 960, and this button at (0, -500) at 540 1460.
    AddButton(canvas.GetEntity(), "Elsewhere", {0, -500}, {200, 100});
  }
  Engine::Text& Label() { return *field->textComponent; }
  Engine::InputField* field = nullptr;
};

TEST_F(TypingIntoAField, ATapFocusesItAndChineseTextFillsIt) {
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  // The text typed at time 0 arrives before the tap gives focus, so it is dropped and raises no
  // change event.
  Play("0 type 不该到达\n0.1 tap 540 960\n0.3 type 你好\n0.4 type ，侠客");
  RunSeconds(0.6);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(World().GetInput().TextInputWanted());
  EXPECT_EQ(field->GetText(), "你好，侠客");
  EXPECT_EQ(Label().text, "你好，侠客");
  EXPECT_FALSE(field->placeholder->Enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"你好", "你好，侠客"}));
}

TEST_F(TypingIntoAField, ALongTextArrivesWholeInPiecesCutBetweenCharacters) {
  // 31 bytes go in one event: the pieces of a text of 3- and 4-byte characters must not cut one in two.
  const std::string text = "墨侠𠀀江湖𠀁风雨同舟𠀂天涯海角𠀃一剑霜寒十四州";
  Play("0 tap 540 960\n0.2 type " + text);
  RunSeconds(0.4);
  EXPECT_EQ(field->GetText(), text);
}

TEST_F(TypingIntoAField, TheInputMethodsCompositionShowsUntilItCommits) {
  Play("0 tap 540 960\n0.2 compose ni\n0.3 compose 你\n0.4 type 你");
  // The stops at 0.25, 0.35 and 0.45 s each follow one event. Until the commit GetText stays
  // empty, yet the placeholder is already hidden because the label shows the composition.
  RunSeconds(0.25);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(Label().text, "ni");
  EXPECT_FALSE(field->placeholder->Enabled());
  RunSeconds(0.1);
  EXPECT_EQ(Label().text, "你");
  EXPECT_EQ(field->GetText(), "");
  RunSeconds(0.1);
  EXPECT_EQ(field->GetText(), "你");
  EXPECT_EQ(Label().text, "你");
}

TEST_F(TypingIntoAField, TheLimitCountsCharactersAndBackspaceTakesOneBack) {
  field->characterLimit = 4;
  // The limit counts characters, not bytes: two Chinese characters and "ab" fill it and "c" is
  // dropped. Backspace frees one place, so only the first of the next two characters fits.
  Play("0 tap 540 960\n0.2 type 墨侠abc\n0.3 key backspace\n0.4 type 客人");
  RunSeconds(0.25);
  EXPECT_EQ(field->GetText(), "墨侠ab");
  RunSeconds(0.1);
  EXPECT_EQ(field->GetText(), "墨侠a");
  RunSeconds(0.1);
  EXPECT_EQ(field->GetText(), "墨侠a客");
  EXPECT_EQ(Engine::CountCharacters(field->GetText()), 4);
}

TEST_F(TypingIntoAField, MarkupTypedByThePlayerShowsAsWritten) {
  Play("0 tap 540 960\n0.2 type <color=red>x</color>");
  RunSeconds(0.3);
  EXPECT_EQ(field->GetText(), "<color=red>x</color>");
  std::u32string shown;
  // The laid-out glyphs are compared because they show what is drawn: tags taken as markup would
  // be missing from them.
  for (const auto& g : Label().Layout().glyphs) shown.push_back(g.code);
  EXPECT_EQ(shown, U"<color=red>x</color>");
}

TEST_F(TypingIntoAField, TheCaretBlinksAfterTheLastCharacterWhileFocused) {
  Engine::Graphic& caret = *field->caret;
  RunFrames(1);
  EXPECT_FALSE(caret.Enabled());
  Play("0 tap 540 960\n0.1 type 墨");
  RunSeconds(0.2);
  ASSERT_TRUE(caret.Enabled());
  const float afterOne = caret.GetEntity().LocalPosition().x;
  Play("0 type 侠");
  RunSeconds(0.1);
  // One more character of 36 units moves it right by about that much.
  EXPECT_NEAR(caret.GetEntity().LocalPosition().x - afterOne, 36, 4);
  // The caret is on shortly after typing, off 0.4 s later and on again another 0.5 s later. Losing
  // focus hides it whatever the phase of the blink.
  RunSeconds(0.4);
  EXPECT_FALSE(caret.Enabled());
  RunSeconds(0.5);
  EXPECT_TRUE(caret.Enabled());
  field->Unfocus();
  RunFrames(1);
  EXPECT_FALSE(caret.Enabled());
}

TEST_F(TypingIntoAField, ATapElsewhereEndsTheEditAndLetsTheKeyboardGo) {
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  // The second tap hits the button outside the field, so the text typed at 0.5 s finds no focused
  // field and must not reach it.
  Play("0 tap 540 960\n0.2 type 名\n0.3 tap 540 1460\n0.5 type 迟");
  RunSeconds(0.7);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(World().GetInput().TextInputWanted());
  EXPECT_EQ(ended, "名");
  EXPECT_EQ(field->GetText(), "名");
}

}  // namespace
