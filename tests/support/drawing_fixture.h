#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/graphics/camera.h"
#include "engine/graphics/image.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace Testing {

/// The real engine drawing offscreen: a renderer of a chosen size, a camera, and the frame's pixels.
class DrawingFixture : public WorldFixture {
 public:
  static constexpr Engine::Color32 kVermilion{200, 55, 45, 255};
  static constexpr Engine::Color32 kJade{58, 154, 122, 255};
  static constexpr Engine::Color32 kGold{212, 160, 23, 255};
  static constexpr Engine::Color32 kInk{30, 30, 30, 255};
  static constexpr Engine::Color32 kPaper{242, 232, 213, 255};

  /// Adds the renderer (once) at this size.
  Engine::Renderer& UseRenderer(int width = 540, int height = 960);
  /// Adds the renderer (once) made thus; it always draws offscreen.
  Engine::Renderer& UseRenderer(Engine::RendererOptions options);
  Engine::Renderer& Renderer() { return *_renderer; }
  /// A camera at (x, y, -10) clearing to paper.
  Engine::Camera& AddCamera(glm::vec2 at = {0, 0}, float orthographicSize = 5);

  /// A sprite made in memory: `size` pixels in four flat quarters, vermilion top-left, jade top-right, gold
  /// bottom-left, ink bottom-right, 100 pixels to the unit.
  std::shared_ptr<const Engine::Sprite> QuarterSprite(int size = 64);
  /// A flat sprite of one colour, with an optional border of another (for nine-slicing).
  std::shared_ptr<const Engine::Sprite> FlatSprite(int size, Engine::Color32 fill, int border = 0,
                                                   Engine::Color32 borderColor = {});
  Engine::SpriteRenderer& AddSprite(std::shared_ptr<const Engine::Sprite> sprite, glm::vec3 at, int layer = 1,
                                    int order = 0);

  /// Draws one frame and reads it back.
  Engine::Image DrawFrame();
  /// The frame's pixel under a screen point (pixels from the bottom-left corner).
  static Engine::Color32 PixelAt(const Engine::Image& frame, glm::vec3 screen);
  /// Pixels in a window rectangle (top-left origin) that differ from `background` by more than a little.
  static int CountInk(const Engine::Image& frame, Engine::RectInt rect, Engine::Color32 background);
  static bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 6);

 private:
  Engine::Renderer* _renderer = nullptr;
};

}  // namespace Testing

namespace Engine {
void PrintTo(const Color32& c, std::ostream* os);
}
