#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
class Text;
struct Sprite;
class Texture;
}  // namespace Engine

namespace Zorvek::Runtime::Core {

/// Small operations on the UI toolkit's objects: a fade of a canvas group, two text setters, a screenshot
/// of the screen under an element and a sprite over a whole texture.
class UIExtensions final {
 public:
  UIExtensions() = delete;

  /// A routine that moves the group's alpha from what it is when the routine starts to `alpha` over
  /// `duration` seconds of scaled time (so a paused game holds it), ending exactly on `alpha`.
  static Engine::Routine FadeToAlpha(Engine::Ref<Engine::CanvasGroup> canvasGroup, float alpha, float duration);
  /// Shows `text`, or, when it has more than `maxLen` characters, its first `maxLen - 1` and "...". The
  /// text is shown as written, never read as markup.
  static void SetTextWithEllipsis(Engine::Text& textComponent, std::string_view text, int maxLen);
  /// Amounts of a million or more as "1.23M", smaller ones as whole numbers.
  static void SetCurrencyText(Engine::Text& textComponent, int amount);
  /// PNG bytes (24-bit RGB) of the screen under the element once the frame is drawn, or null at once when
  /// there is no main camera.
  using ScreenshotCallback = std::function<void(std::shared_ptr<const std::vector<std::uint8_t>>)>;
  static Engine::Routine CaptureScreenshotCoroutine(Engine::Ref<Engine::RectTransform> trans,
                                                    ScreenshotCallback callback);
  /// A sprite over the whole texture, with its pivot at the lower-left corner.
  static std::shared_ptr<Engine::Sprite> CreateSprite(std::shared_ptr<Engine::Texture> texture);
};

}  // namespace Zorvek::Runtime::Core
