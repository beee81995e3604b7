/*
 * Runs the UI helpers against a canvas in a test world: currency and shortened texts, alpha fades,
 * screenshots and sprites made from textures. The text and sprite helpers act at once and are
 * checked straight after the call. Fades and screenshots are routines that the host component has
 * to start, and most of them then need frames or seconds to pass before their result can be
 * checked.
 */
#include "framework/core/ui_extensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "tests/support/ui_fixture.h"

namespace {

using Zorvek::Runtime::Core::UIExtensions;

// Builds one canvas with a label, and a host on an entity of its own. The host has no behaviour;
// it is there because a routine is started on a component.
class UiExtensions : public Testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    UseUi();
    canvas = &AddCanvas();
    label = &AddElement(canvas->GetEntity(), "Label", {0, 0}, {400, 100}).GetEntity().AddComponent<Engine::Text>();
    host = &World().CreateEntity("Host").AddComponent<Host>();
  }
  class Host final : public Engine::Component {};
  Engine::Canvas* canvas = nullptr;
  Engine::Text* label = nullptr;
  Host* host = nullptr;
};

// The short form begins at exactly 1000000, so 999999 is still written in full. 1234567 is
// 1.234567 million and shows as 1.23M, always with two decimals.
TEST_F(UiExtensions, CurrencyTextWritesMillionsAsM) {
  struct Case {
    int amount;
    const char* shown;
  };
  for (const Case& c :
       {Case{0, "0"}, {-5, "-5"}, {999999, "999999"}, {1000000, "1.00M"}, {1234567, "1.23M"}, {25000000, "25.00M"}}) {
    UIExtensions::SetCurrencyText(*label, c.amount);
    EXPECT_EQ(label->text, c.shown) << c.amount;
  }
}

// A text longer than maxLen keeps maxLen - 1 characters and gets three dots: ten characters with a
// limit of 5 keep four, and "<b>" with a limit of 1 keeps none. Characters are counted, not bytes,
// as each Chinese one takes three bytes in UTF-8.
TEST_F(UiExtensions, EllipsisCutsByCharactersAndShowsMarkupAsWritten) {
  struct Case {
    const char* text;
    int maxLen;
    const char* shown;
  };
  for (const Case& c : {Case{"一二三四五六七八九十", 5, "一二三四..."},
                        {"一二三四五六七八九十", 10, "一二三四五六七八九十"},
                        {"abc", 3, "abc"},
                        {"abcd", 3, "ab..."},
                        {"<b>", 1, "..."}}) {
    UIExtensions::SetTextWithEllipsis(*label, c.text, c.maxLen);
    EXPECT_EQ(Engine::StripRichText(label->text), c.shown) << c.text;
  }
}

TEST_F(UiExtensions, AFadeStartsFromTheAlphaAtItsStartAndEndsExactlyOnItsTarget) {
  auto& group = canvas->GetEntity().AddComponent<Engine::CanvasGroup>();
  auto fade = UIExtensions::FadeToAlpha(&group, 0, 0.5f);
  group.alpha = 0.8f;  // the start is read when the routine starts, not when it is made
  auto running = host->StartRoutine(std::move(fade));
  // Half of the 0.5 seconds takes 0.8 halfway to 0, which is 0.4. The tolerance allows for time
  // passing in whole frames.
  RunSeconds(0.25);
  EXPECT_NEAR(group.alpha, 0.4f, 0.05f);
  RunSeconds(0.3);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_FALSE(running.IsRunning());

  // With no duration the target is set while the routine is being started, so no frame is run
  // before the check.
  host->StartRoutine(UIExtensions::FadeToAlpha(&group, 1, 0));
  EXPECT_EQ(group.alpha, 1);

  // Fades follow scaled time: at scale 0 a whole second of frames leaves alpha where it was.
  World().Time().SetTimeScale(0);
  RunFrames(1);
  host->StartRoutine(UIExtensions::FadeToAlpha(&group, 0, 0.5f));
  RunSeconds(1);
  EXPECT_EQ(group.alpha, 1);
}

// No frame is run, so the callback must come from inside StartRoutine, exactly once and with a
// null result.
TEST_F(UiExtensions, AScreenshotWithoutACameraIsNullAndAtOnce) {
  int calls = 0;
  bool null = false;
  host->StartRoutine(UIExtensions::CaptureScreenshotCoroutine(
      Engine::RectOf(label->GetEntity()), [&](std::shared_ptr<const std::vector<std::uint8_t>> png) {
        ++calls;
        null = png == nullptr;
      }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(null);
}

TEST_F(UiExtensions, AScreenshotHoldsThePixelsUnderTheElement) {
  AddCamera();
  AddImage(canvas->GetEntity(), "Seal", {0, 300}, {200, 100}, Engine::Color::Hex(0xc8372d));
  // Draws nothing itself. It covers the same rectangle as the seal, so the shot should hold the
  // seal's colour alone.
  auto& area = AddElement(canvas->GetEntity(), "Area", {0, 300}, {200, 100});
  std::shared_ptr<const std::vector<std::uint8_t>> png;
  host->StartRoutine(UIExtensions::CaptureScreenshotCoroutine(
      &area, [&](std::shared_ptr<const std::vector<std::uint8_t>> bytes) { png = std::move(bytes); }));
  // The picture is not ready when the routine starts; it takes a frame to be drawn.
  EXPECT_EQ(png, nullptr);
  RunFrames(1);
  ASSERT_NE(png, nullptr);
  const auto file = std::filesystem::temp_directory_path() / "moxia-ui-shot.png";
  {
    // The inner block closes the stream, so the whole file is on disk before LoadPng reads it.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
  const Engine::Image shot = Engine::Image::LoadPng(file);
  std::filesystem::remove(file);
  // 200 × 100 reference pixels are 100 × 50 on a 540-wide window, all of them the seal's vermilion.
  EXPECT_EQ(shot.Width(), 100);
  EXPECT_EQ(shot.Height(), 50);
  EXPECT_EQ(shot.At(50, 25), kVermilion);
  EXPECT_TRUE(Near(shot.At(2, 2), kVermilion));
}

TEST_F(UiExtensions, ASpriteOverAWholeTextureHasItsPivotAtTheLowerLeft) {
  auto texture = Renderer().CreateTexture(Engine::Image(30, 20));
  auto sprite = UIExtensions::CreateSprite(texture);
  // The rectangle takes its size from the texture, 30 × 20, and starts at its origin.
  EXPECT_EQ(sprite->rect, (Engine::RectInt{0, 0, 30, 20}));
  EXPECT_EQ(sprite->pivot, glm::vec2(0, 0));
  EXPECT_EQ(sprite->texture, texture);
  EXPECT_EQ(sprite->pixelsPerUnit, 100);
}

}  // namespace
