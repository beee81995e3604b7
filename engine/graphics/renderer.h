#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/font.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_atlas.h"
#include "engine/graphics/window.h"
#include "engine/scene/component_list.h"
#include "engine/scene/system.h"

namespace Engine {

class Camera;
class Drawable;
class FollowCamera;
class PoseSource;
class Renderer;

/// What draws over every camera, across the whole window: the UI's canvases.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  /// Adds the overlay's geometry to the frame's list, after every camera's pass.
  virtual void Paint(World& world, DrawList& list, Renderer& renderer) = 0;
};

/// How the renderer is made.
struct RendererOptions {
  WindowOptions window;
  /// Where the build puts baked art: an atlas's address "Assets/Arts/Demo" is the files
  /// `<bakedDir>/Assets/Arts/Demo.png` and `.atlas` there.
  std::filesystem::path bakedDir;
  std::filesystem::path fontPath = Font::DefaultPath();
  /// Within one sorting layer and order, drawables further along this axis draw first (behind); (0, 1)
  /// puts what stands higher on the screen behind. Zero: by z, further from the camera first.
  glm::vec2 sortAxis{0.0f, 0.0f};
};

/// Counts of the last frame's drawing.
struct DrawStats {
  int cameras = 0;
  int drawables = 0;
  int batches = 0;
  int vertices = 0;
};

/// The frame system that draws: it owns the window and the device's textures, moves the follow cameras
/// before the late updates, and in the drawing step builds one draw list for all cameras in depth order and
/// hands it to the device. A frame can be read back as pixels once drawn.
class Renderer final : public System {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;

  Window& GetWindow() { return *_window; }
  glm::ivec2 OutputSize() const { return _window->Size(); }
  /// A window pixel (top-left origin, as pointer events come) as a screen point (bottom-left origin).
  glm::vec2 WindowToScreenPoint(glm::vec2 window) const {
    return {window.x, static_cast<float>(OutputSize().y) - window.y};
  }

  void OnInput(World& world) override;
  void OnBeforeLateUpdate(World& world) override;
  /// Draws the frame, unless frames are drawn only when asked and none was.
  void OnDraw(World& world) override;

  /// False simulates frames without drawing them (a headless run many times faster than real time); a
  /// frame is then drawn only after RequestFrame.
  void SetDrawsEveryFrame(bool draws) { _drawsEveryFrame = draws; }
  bool DrawsEveryFrame() const { return _drawsEveryFrame; }
  /// Draws this frame (or the next, once this one's drawing is past) even when frames are not drawn every
  /// frame: a screenshot needs it.
  void RequestFrame() { _frameRequested = true; }
  /// Builds the draw list and hands it to the device, now.
  void DrawFrame(World& world);
  /// Returns once the device has finished everything handed to it (a software device draws on its own
  /// threads, after Submit has returned).
  void WaitForDrawing();

  /// Builds the frame's draw list from the live cameras and drawables (the first half of DrawFrame).
  const DrawList& BuildDrawList(World& world);
  /// Hands the built list to the device and shows the frame (the second half of DrawFrame).
  void Submit();
  const DrawStats& Stats() const { return _stats; }

  /// The last drawn frame, or a part of it (window pixels, top-left origin).
  Image ReadPixels() const;
  Image ReadPixels(RectInt rect) const;
  void SaveScreenshot(const std::filesystem::path& path) const;

  // Textures and art.
  std::shared_ptr<Texture> CreateTexture(const Image& image);
  /// A one-pixel white sprite, for untextured shapes.
  const std::shared_ptr<const Sprite>& WhiteSprite() const { return _white; }
  /// The atlas baked from a folder of SVGs, loaded on first use; throws naming the files when missing. Its
  /// pixels are read and handed to the device when one of its sprites is first drawn.
  const SpriteAtlas& GetAtlas(std::string_view address);
  /// "Assets/Arts/Demo/Hero": the sprite "Hero" of the atlas "Assets/Arts/Demo".
  std::shared_ptr<const Sprite> GetSprite(std::string_view address);
  Font& GetFont() { return *_font; }
  /// The device copy of a glyph page, refreshed when glyphs were added to it.
  const Texture& GlyphTexture(const GlyphPage& page);

  /// The UI hands drawing its canvases here; nullptr draws none.
  void SetOverlay(OverlayPainter* overlay) { _overlay = overlay; }

  /// Physics hands drawing its interpolated poses here; nullptr draws transforms as they stand.
  void SetPoseSource(const PoseSource* source) { _poseSource = source; }

  // Kept by the components' enable and disable hooks.
  void Add(Drawable& drawable);
  void Remove(Drawable& drawable);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(FollowCamera& follow);
  void Remove(FollowCamera& follow);

 private:
  /// A drawable's place in its camera's drawing order as unsigned numbers compared in turn: its sorting
  /// layer and order in layer, then its depth (further first), then when it joined the list.
  struct Item {
    std::uint64_t place;
    std::uint32_t depth;
    std::uint32_t index;  // into _drawn and _maps
    std::uint64_t sequence;
  };
  void AdoptExisting(World& world);
  void UploadGlyphPages();
  Texture::Made MakeNative(const Image& image);
  void DrawCamera(World& world, const Camera& camera);

  RendererOptions _options;
  std::unique_ptr<Window> _window;
  std::shared_ptr<bool> _alive;
  std::unique_ptr<Font> _font;
  std::shared_ptr<const Sprite> _white;
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> _atlases;
  struct PageTexture {
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  std::unordered_map<const GlyphPage*, PageTexture> _glyphTextures;
  const PoseSource* _poseSource = nullptr;
  OverlayPainter* _overlay = nullptr;
  ComponentList<Drawable> _drawables;
  ComponentList<Camera> _cameras;
  ComponentList<FollowCamera> _follows;
  bool _adopted = false;
  bool _drawsEveryFrame = true;
  bool _frameRequested = false;
  DrawList _list;
  std::vector<Item> _items;
  /// The pass's drawables and their maps to window pixels, in the order they were found.
  std::vector<Drawable*> _drawn;
  std::vector<Affine2D> _maps;
  DrawStats _stats;
};

}  // namespace Engine
