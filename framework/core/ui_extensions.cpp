/*
 * Helpers for UI elements: two coroutines that work across frames, one fading a canvas group and
 * one capturing an element as PNG, plus text formatting and sprite creation.
 */
#include "framework/core/ui_extensions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/world.h"
#include "engine/ui/affine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Zorvek::Runtime::Core {

// Interpolates from the alpha found at the start: fading 1 to 0 over 2 s, 0.5 s in gives 0.75. A
// duration of 0 or less skips the loop and sets the target at once.
Engine::Routine UIExtensions::FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha, float duration) {
  float elapsed = 0;
  const float from = canvasGroup->alpha;
  while (elapsed < duration) {
    elapsed += canvasGroup->GetWorld().Time().DeltaTime();
    canvasGroup->alpha = from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (alpha - from);
    co_await Engine::WaitEndOfFrame();
  }
  canvasGroup->alpha = alpha;
}

void UIExtensions::SetTextWithEllipsis(Engine::Text& textComponent, std::string_view text, int maxLen) {
  if (Engine::CountCharacters(text) > maxLen) {
    // The floor of 0 keeps a maxLen of 0 from asking for -1 characters.
    textComponent.SetPlainText(Engine::FirstCharacters(text, std::max(maxLen - 1, 0)) + "...");
  } else {
    textComponent.SetPlainText(text);
  }
}

void UIExtensions::SetCurrencyText(Engine::Text& textComponent, int amount) {
  // 999999 is still written in full; 1234567 becomes "1.23M".
  if (amount > 999999) {
    const float millions = static_cast<float>(amount) / 1000000.0f;
    textComponent.SetText(fmt::format("{:.2f}M", millions));
  } else {
    textComponent.SetText(fmt::format("{}", amount));
  }
}

// The callback tells outcomes apart: null when there is no main camera, renderer, UI system or
// element, an empty buffer when no part of the element lies in the window, otherwise the PNG
// bytes.
Engine::Routine UIExtensions::CaptureScreenshotCoroutine(Engine::Ref<Engine::RectTransform> trans,
                                                         ScreenshotCallback callback) {
  Engine::World& world = trans->GetWorld();
  if (!Engine::MainCamera(world)) {
    if (callback) callback(nullptr);
    co_return;
  }
  // A run that does not draw every frame draws this one, for the capture to read.
  if (auto* drawing = world.GetSystem<Engine::Renderer>()) drawing->RequestFrame();
  co_await Engine::WaitEndOfFrame();
  auto* renderer = world.GetSystem<Engine::Renderer>();
  auto* ui = world.GetSystem<Engine::UiSystem>();
  // The element is tested again because it may have gone during the wait.
  if (!renderer || !ui || !trans) {
    if (callback) callback(nullptr);
    co_return;
  }
  // The element's rectangle as the frame shows it, in window pixels, cut to the window.
  const auto toPixels = ui->ElementToPixels(trans->GetEntity());
  // Stays empty when the element has no pixel mapping, so that case ends in the empty buffer too.
  Engine::RectInt area{0, 0, 0, 0};
  if (toPixels) {
    const glm::ivec2 size = renderer->OutputSize();
    area = Engine::Intersect(Engine::PixelBounds(*toPixels, trans->GetRect()), {0, 0, size.x, size.y});
  }
  if (area.width <= 0 || area.height <= 0) {
    if (callback) callback(std::make_shared<const std::vector<std::uint8_t>>());
    co_return;
  }
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(renderer->ReadPixels(area).EncodePng(false));
  if (callback) callback(std::move(bytes));
}

std::shared_ptr<Engine::Sprite> UIExtensions::CreateSprite(std::shared_ptr<Engine::Texture> texture) {
  auto sprite = std::make_shared<Engine::Sprite>();
  // Reads the size before the texture is moved into the sprite. A null texture leaves the rect at
  // its default.
  if (texture) sprite->rect = {0, 0, texture->Width(), texture->Height()};
  sprite->texture = std::move(texture);
  sprite->pivot = {0, 0};
  return sprite;
}

}  // namespace Zorvek::Runtime::Core
