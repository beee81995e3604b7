/*
 * Gives a test world an offscreen renderer, puts cameras and sprites made in memory into it, and
 * reads finished frames back for checking. The sprite makers and DrawFrame call UseRenderer
 * themselves, so the renderer appears on first need at the default size. A test that wants another
 * size or other options must therefore ask for them before anything else. PixelAt, Near and
 * CountInk then judge the image that DrawFrame returns.
 */
#include "tests/support/drawing_fixture.h"

#include <cstdlib>
#include <ostream>

#include "engine/graphics/sprite_atlas.h"
#include "world_assembly.h"

namespace Testing {

Engine::Renderer& DrawingFixture::UseRenderer(int width, int height) {
  Engine::RendererOptions options;
  options.window.width = width;
  options.window.height = height;
  return UseRenderer(std::move(options));
}

Engine::Renderer& DrawingFixture::UseRenderer(Engine::RendererOptions options) {
  // The world's own: a world made again by ResetWorld has none until asked.
  _renderer = World().GetSystem<Engine::Renderer>();
  // An existing renderer wins and the new options are dropped: UseRenderer(1080, 1920) after
  // QuarterSprite() still returns the one of 540 by 960.
  if (_renderer) return *_renderer;
  // Set after the caller's options are taken, so it overrides them; the baked folder below is
  // filled in only when the caller left it empty.
  options.window.headless = true;
  if (options.bakedDir.empty()) options.bakedDir = MOXIA_BAKED_DIR;
  WorldSystems systems;
  systems.renderer = std::move(options);
  AssembleWorld(World(), std::move(systems));
  _renderer = World().GetSystem<Engine::Renderer>();
  return *_renderer;
}

Engine::Camera& DrawingFixture::AddCamera(glm::vec2 at, float orthographicSize) {
  auto& entity = World().CreateEntity("Camera");
  entity.SetPosition({at.x, at.y, -10});
  auto& camera = entity.AddComponent<Engine::Camera>();
  camera.orthographicSize = orthographicSize;
  // The same colour as kPaper (242, 232, 213), so bare background can be compared with that
  // constant.
  camera.backgroundColor = Engine::Color::Hex(0xf2e8d5);
  return camera;
}

std::shared_ptr<const Engine::Sprite> DrawingFixture::QuarterSprite(int size) {
  Engine::Image image(size, size);
  const int half = size / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Image rows count from the top, so y < half is the upper half.
      image.Set(x, y, y < half ? (x < half ? kVermilion : kJade) : (x < half ? kGold : kInk));
    }
  }
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = "Quarters";
  sprite->texture = UseRenderer().CreateTexture(image);
  sprite->rect = {0, 0, size, size};
  // As an atlas marks its sprites: these are opaque and draw without blending.
  sprite->opaqueSlices = Engine::OpaqueSlices(image, sprite->rect, sprite->border);
  return sprite;
}

std::shared_ptr<const Engine::Sprite> DrawingFixture::FlatSprite(int size, Engine::Color32 fill, int border,
                                                                 Engine::Color32 borderColor) {
  Engine::Image image(size, size, fill);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // With a border of 0 no pixel passes this test and borderColor goes unused.
      if (x < border || y < border || x >= size - border || y >= size - border) image.Set(x, y, borderColor);
    }
  }
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = "Flat";
  sprite->texture = UseRenderer().CreateTexture(image);
  sprite->rect = {0, 0, size, size};
  const auto b = static_cast<float>(border);
  sprite->border = {b, b, b, b};
  // Must follow the lines that set rect and border, since both are read here.
  sprite->opaqueSlices = Engine::OpaqueSlices(image, sprite->rect, sprite->border);
  return sprite;
}

Engine::SpriteRenderer& DrawingFixture::AddSprite(std::shared_ptr<const Engine::Sprite> sprite, glm::vec3 at, int layer,
                                                  int order) {
  // The name is read before the sprite is moved into the component below.
  auto& entity = World().CreateEntity(sprite->name);
  entity.SetPosition(at);
  auto& renderer = entity.AddComponent<Engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingLayer = {layer};
  renderer.orderInLayer = order;
  return renderer;
}

Engine::Image DrawingFixture::DrawFrame() {
  // Also points _renderer at the current world's renderer, which matters after ResetWorld.
  UseRenderer();
  RunFrames(1);
  return _renderer->ReadPixels();
}

Engine::Color32 DrawingFixture::PixelAt(const Engine::Image& frame, glm::vec3 screen) {
  const int x = static_cast<int>(std::floor(screen.x));
  // Screen y grows upwards and image rows downwards: in a frame 960 high, y = 0.5 reads row 959. A
  // point outside the frame gives transparent black.
  const int y = frame.Height() - 1 - static_cast<int>(std::floor(screen.y));
  if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) return {0, 0, 0, 0};
  return frame.At(x, y);
}

bool DrawingFixture::Near(Engine::Color32 a, Engine::Color32 b, int tolerance) {
  // Each channel may differ by up to the tolerance; alpha is not compared.
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int DrawingFixture::CountInk(const Engine::Image& frame, Engine::RectInt rect, Engine::Color32 background) {
  int count = 0;
  // The rectangle is clipped to the frame, so one wholly outside counts 0.
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, frame.Height()); ++y) {
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, frame.Width()); ++x) {
      if (!Near(frame.At(x, y), background, 40)) ++count;
    }
  }
  return count;
}

}  // namespace Testing

// GoogleTest finds this by argument-dependent lookup, so it has to live in the colour's namespace.
// The int casts print numbers instead of characters.
void Engine::PrintTo(const Color32& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
