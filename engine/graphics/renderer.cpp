/*
 * Collects the cameras and drawables of a world into a draw list and plays that list back through
 * SDL. A frame goes from OnDraw through DrawFrame to BuildDrawList, which runs DrawCamera for each
 * active camera and then the overlay, and ends in Submit, which issues the batches and presents.
 * The renderer also owns the window, the font and the caches of atlases and glyph textures.
 * Textures share the _alive flag with it, so that one held elsewhere can be released after the
 * renderer is gone.
 */
#include "engine/graphics/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/follow_camera.h"
#include "engine/graphics/pose_source.h"
#include "engine/scene/world.h"

namespace Engine {

// Our vertex is handed to SDL as it stands.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal sizes alone would not notice two swapped members; Submit reinterprets the vertex array, so
// each offset has to match as well.
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_Renderer* NativeRenderer(Window& window) { return static_cast<SDL_Renderer*>(window.NativeRenderer()); }

SDL_Rect ToSdl(RectInt r) { return {r.x, r.y, r.width, r.height}; }

// The x-y part of `worldToPixels * pose`: the six entries of the 4 × 4 product that a 2D map keeps, each summed
// in the order the product sums it, so that they are the same numbers.
Affine2D ToPixels(const glm::mat4& w, const glm::mat4& p) {
  // glm stores matrices by column, so w[k][row] is the entry at `row` of column k.
  const auto at = [&](int column, int row) {
    return w[0][row] * p[column][0] + w[1][row] * p[column][1] + w[2][row] * p[column][2] + w[3][row] * p[column][3];
  };
  // The x and y axes and the translation, each as its x and y. The z column is left out because
  // what is drawn lies at z = 0 in its own space.
  return {at(0, 0), at(0, 1), at(1, 0), at(1, 1), at(3, 0), at(3, 1)};
}

// A signed number as an unsigned one in the same order.
std::uint32_t Ordered(int value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; }
// A depth as an unsigned number that sorts further (larger) first; both zeros are one.
std::uint32_t FurtherFirst(float depth) {
  // Adding 0.0f turns -0 into +0, whose bits differ although the two compare equal.
  const auto bits = std::bit_cast<std::uint32_t>(depth + 0.0f);
  // The bits of positive floats already rise with their value and need just the top bit to rank
  // above negatives; those of negatives rise with magnitude, so they are inverted. In the end 1.0
  // becomes 0x407FFFFF and 2.0 becomes 0x3FFFFFFF, so the further one sorts first.
  const std::uint32_t ascending = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

}  // namespace

// The window is made from _options, not from the parameter, which has been moved from by then.
// Members are initialised in the order they are declared, so _options has to be declared before
// _window.
Renderer::Renderer(RendererOptions options)
    : _options(std::move(options)),
      _window(std::make_unique<Window>(_options.window)),
      _alive(std::make_shared<bool>(true)) {
  Log::Info("renderer: {} × {} on {}{}", _window->Size().x, _window->Size().y, _window->DeviceName(),
            _window->Headless() ? ", offscreen" : "");
  _font = std::make_unique<Font>(_options.fontPath);
  auto white = std::make_shared<Sprite>();
  white->name = "White";
  // Needs the window's device, so it cannot come before the window. A tint multiplied with white
  // is the tint itself, so this one pixel serves plain coloured quads.
  white->texture = CreateTexture(Image(1, 1, {255, 255, 255, 255}));
  white->rect = {0, 0, 1, 1};
  white->pixelsPerUnit = 1;
  // Nine set bits, one for each slice: the pixel is opaque throughout.
  white->opaqueSlices = 0x1FF;
  _white = std::move(white);
}

// The flag goes down first, so the releases set off by clearing the caches skip
// SDL_DestroyTexture; SDL frees a renderer's textures together with the renderer.
Renderer::~Renderer() {
  *_alive = false;
  _glyphTextures.clear();
  _atlases.clear();
}

std::shared_ptr<Texture> Renderer::CreateTexture(const Image& image) {
  auto [native, release] = MakeNative(image);
  return std::make_shared<Texture>(native, image.Width(), image.Height(), std::move(release));
}

// Returns the SDL texture with a shared_ptr that owns it: the texture is destroyed when the last
// copy of that pointer goes. Throws when SDL cannot create one.
Texture::Made Renderer::MakeNative(const Image& image) {
  SDL_Renderer* device = NativeRenderer(*_window);
  SDL_Texture* native =
      SDL_CreateTexture(device, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
  if (!native) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
  // The last argument is the length of a row in bytes, at four bytes a pixel.
  SDL_UpdateTexture(native, nullptr, image.Data(), image.Width() * 4);
  // Blending is the resting state of every texture made here; Submit switches it off for opaque
  // batches and puts it back.
  SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
  std::weak_ptr<bool> alive = _alive;
  // A texture that outlives the device is already gone with it.
  std::shared_ptr<void> release(native, [alive](void* n) {
    // Two cases are covered: the flag is false while the renderer is being destroyed, and the weak
    // pointer is empty once it is gone.
    if (auto a = alive.lock(); a && *a) SDL_DestroyTexture(static_cast<SDL_Texture*>(n));
  });
  return {native, std::move(release)};
}

// Loads an atlas on first request and answers from the cache afterwards. The map holds it by
// pointer, so the reference stays good when other atlases are added. A failed load throws before
// anything is cached, so the next request tries again.
const SpriteAtlas& Renderer::GetAtlas(std::string_view address) {
  auto found = _atlases.find(address);
  if (found != _atlases.end()) return *found->second;
  const std::filesystem::path base = _options.bakedDir / std::string(address);
  std::filesystem::path png = base, index = base;
  // Appended rather than set with replace_extension, which would cut a name that has a dot:
  // 'ui.big' must give 'ui.big.png', not 'ui.png'.
  png += ".png";
  index += ".atlas";
  std::ifstream file(index);
  if (!file)
    throw std::runtime_error("no baked atlas " + std::string(address) + " (looked for " + index.string() + ")");
  std::stringstream text;
  text << file.rdbuf();
  auto entries = ParseAtlasIndex(text.str(), index.string());
  // The index gives the sprites and their opaque slices, the image's header its size; its pixels are
  // decoded when the atlas is first drawn, so a run without drawing, or art that stays off screen, never
  // reads them. A missing or foreign image is an error here all the same.
  const glm::ivec2 size = Image::PngSize(png);
  std::weak_ptr<bool> alive = _alive;
  auto texture = std::make_shared<Texture>(size.x, size.y, [this, alive, png, size]() -> Texture::Made {
    // The loader captures `this`, so it must find the renderer alive before it calls MakeNative
    // below.
    if (auto a = alive.lock(); !a || !*a) return {nullptr, nullptr};
    try {
      const Image pixels = Image::LoadPng(png);
      // The texture was announced with the size from the header, so pixels of another size would
      // not fit it.
      if (pixels.Width() != size.x || pixels.Height() != size.y) {
        throw std::runtime_error("cannot read the image " + png.string() + ": its size changed since it was indexed");
      }
      return MakeNative(pixels);
    } catch (const std::exception& e) {
      // Reported here instead of thrown on, so one unreadable image does not stop the rest of a
      // frame; Submit skips batches whose native texture is null.
      Log::Error("renderer: {}; its sprites are not drawn", e.what());
      return {nullptr, nullptr};
    }
  });
  auto atlas = std::make_unique<SpriteAtlas>(std::string(address), std::move(texture), entries, 100.0f);
  return *_atlases.emplace(std::string(address), std::move(atlas)).first->second;
}

std::shared_ptr<const Sprite> Renderer::GetSprite(std::string_view address) {
  // The last slash separates the two parts: 'units/hero/idle' is the sprite 'idle' in the atlas
  // 'units/hero'.
  const std::size_t slash = address.rfind('/');
  if (slash == std::string_view::npos) {
    throw std::invalid_argument("a sprite's address is 'atlas folder/sprite name', not '" + std::string(address) + "'");
  }
  return GetAtlas(address.substr(0, slash)).Get(address.substr(slash + 1));
}

const Texture& Renderer::GlyphTexture(const GlyphPage& page) {
  // The key is the page's address, so a page must stay where it is in memory while it has an
  // entry. A new entry starts without a texture and is filled below.
  PageTexture& entry = _glyphTextures[&page];
  if (!entry.texture) {
    entry.texture = CreateTexture(page.image);
    entry.version = page.version;
  }
  // Glyphs added later in the frame's build are copied once, when the list is submitted.
  return *entry.texture;
}

void Renderer::UploadGlyphPages() {
  for (auto& [page, entry] : _glyphTextures) {
    // The version recorded at the last copy tells whether glyphs have been added since. A changed
    // page is copied whole.
    if (entry.version == page->version) continue;
    SDL_UpdateTexture(static_cast<SDL_Texture*>(entry.texture->Native()), nullptr, page->image.Data(),
                      page->image.Width() * 4);
    entry.version = page->version;
  }
}

void Renderer::Add(Drawable& drawable) { _drawables.Add(drawable); }
void Renderer::Remove(Drawable& drawable) { _drawables.Remove(drawable); }
void Renderer::Add(Camera& camera) { _cameras.Add(camera); }
void Renderer::Remove(Camera& camera) { _cameras.Remove(camera); }
void Renderer::Add(FollowCamera& follow) { _follows.Add(follow); }
void Renderer::Remove(FollowCamera& follow) { _follows.Remove(follow); }

void Renderer::OnInput(World& world) { _window->PumpEvents(world.GetInput()); }

// Runs its search once, from whichever comes first: the late update or the building of a draw
// list.
void Renderer::AdoptExisting(World& world) {
  if (_adopted) return;
  _adopted = true;
  // Components enabled before the renderer was added did not find it.
  for (Drawable* d : world.FindAll<Drawable>()) {
    if (d->IsActiveAndEnabled()) Add(*d);
  }
  for (Camera* c : world.FindAll<Camera>()) {
    if (c->IsActiveAndEnabled()) Add(*c);
  }
  for (FollowCamera* f : world.FindAll<FollowCamera>()) {
    if (f->IsActiveAndEnabled()) Add(*f);
  }
}

void Renderer::OnBeforeLateUpdate(World& world) {
  AdoptExisting(world);
  const float delta = world.Time().DeltaTime();
  // Goes by index and reads the size again each round, so a follow camera added during the loop is
  // still reached.
  for (std::size_t i = 0; i < _follows.Items().size(); ++i) {
    FollowCamera* follow = _follows.Items()[i];
    if (follow->IsActiveAndEnabled()) follow->Follow(delta);
  }
}

void Renderer::OnDraw(World& world) {
  if (!_drawsEveryFrame && !_frameRequested) return;
  // A request is good for one frame and is used up before drawing, so one made while drawing
  // counts for the next.
  _frameRequested = false;
  DrawFrame(world);
}

void Renderer::DrawFrame(World& world) {
  BuildDrawList(world);
  Submit();
}

void Renderer::WaitForDrawing() { _window->Finish(); }

const DrawList& Renderer::BuildDrawList(World& world) {
  AdoptExisting(world);
  _list.Reset();
  _stats = {};
  std::vector<const Camera*> cameras;
  for (Camera* c : _cameras.Items()) {
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  }
  // Cameras with a smaller depth draw first and end up underneath. std::sort does not keep the
  // order of equals, so the sequence number settles ties and the order stays the same from frame
  // to frame.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->_listSlot.sequence < b->_listSlot.sequence;
  });
  for (const Camera* camera : cameras) DrawCamera(world, *camera);
  if (_overlay) {
    // The last pass covers the whole window and has no clear colour, so the overlay lies over what
    // the cameras drew.
    _list.BeginPass({0, 0, OutputSize().x, OutputSize().y}, nullptr);
    try {
      _overlay->Paint(world, _list, *this);
    } catch (const std::exception& e) {
      Log::Write(LogType::Exception, fmt::format("Draw of the overlay: {}", e.what()));
    }
  }
  // The counts below are taken from the finished list.
  _list.Finish();
  _stats.cameras = static_cast<int>(cameras.size());
  _stats.batches = _list.BatchCount();
  _stats.vertices = static_cast<int>(_list.Vertices().size());
  return _list;
}

void Renderer::DrawCamera(World& world, const Camera& camera) {
  const Rect pixels = camera.PixelRect();
  const float screenHeight = static_cast<float>(OutputSize().y);
  const int left = static_cast<int>(std::lround(pixels.x));
  // The viewport is measured from the bottom of the screen, the clip from the top: in a window 600
  // high, a viewport at y 0 with height 300 starts at row 300.
  const int top = static_cast<int>(std::lround(screenHeight - pixels.y - pixels.height));
  // Width and height are differences of rounded edges, not rounded themselves, so two viewports
  // that share an edge at 100.5 both put it at 101, without a gap or an overlap.
  const RectInt clip{left, top, static_cast<int>(std::lround(pixels.x + pixels.width)) - left,
                     static_cast<int>(std::lround(screenHeight - pixels.y)) - top};
  // Comes before the early return, so a camera that can show nothing still begins its pass with
  // its clear colour.
  _list.BeginPass(clip, camera.clearFlags == Camera::ClearFlags::SolidColor ? &camera.backgroundColor : nullptr);
  if (camera.orthographicSize <= 0 || clip.width <= 0 || clip.height <= 0) return;

  const float alpha = world.Time().PhysicsAlpha();
  const bool byAxis = _options.sortAxis != glm::vec2(0.0f);
  const glm::mat4 worldToPixels = camera.WorldToWindowPixels();
  DrawContext context{_list, *this, camera, {}, Affine2D::From(worldToPixels), camera.PixelsPerUnit()};
  // These lists are members so that their storage is reused by the next camera and frame.
  _items.clear();
  _drawn.clear();
  _maps.clear();
  int seen = 0;
  for (Drawable* d : _drawables.Items()) {
    if (!d->IsActiveAndEnabled()) continue;
    const Entity& entity = d->GetEntity();
    if (!camera.Sees(entity.Layer())) continue;
    ++seen;
    // What can tell without its pose that none of it shows is neither posed nor sorted.
    if (!d->MayShow(context)) continue;
    const glm::mat4 pose = _poseSource ? _poseSource->DrawLocalToWorld(entity, alpha) : entity.LocalToWorld();
    // With a sort axis of (0, 1) the depth is the entity's y: one at y = 3 is drawn before one at
    // y = 1, which then covers it.
    const float depth = byAxis ? pose[3].x * _options.sortAxis.x + pose[3].y * _options.sortAxis.y : pose[3].z;
    // The layer fills the upper half and the order the lower, so the layer decides first: layer 1
    // with order -5 comes after layer 0 with order 100.
    const std::uint64_t place =
        static_cast<std::uint64_t>(Ordered(d->sortingLayer.id)) << 32 | Ordered(d->orderInLayer);
    // The index is read before the two pushes below and points to the same slot in _drawn and
    // _maps, so the three lists must grow together.
    _items.push_back({place, FurtherFirst(depth), static_cast<std::uint32_t>(_drawn.size()), d->_listSlot.sequence});
    _drawn.push_back(d);
    _maps.push_back(ToPixels(worldToPixels, pose));
  }
  // Compares the layer and order first, then depth with the furthest first, then the sequence
  // number, which keeps drawables that tie on the rest from changing places between frames.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.place != b.place) return a.place < b.place;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.sequence < b.sequence;
  });

  for (const Item& item : _items) {
    Drawable& drawable = *_drawn[item.index];
    // One context serves the whole camera; just this map changes from one drawable to the next.
    context.toPixels = _maps[item.index];
    try {
      drawable.Draw(context);
    } catch (const std::exception& e) {
      // A drawable that throws is logged by name and the rest are still drawn.
      Log::Write(LogType::Exception, fmt::format("Draw of {}: {}", drawable.LogName(), e.what()));
    }
  }
  _stats.drawables += seen;
}

void Renderer::Submit() {
  SDL_Renderer* device = NativeRenderer(*_window);
  // Has to precede the batches: text laid out after its page's texture was made may use glyphs the
  // texture does not have yet.
  UploadGlyphPages();
  _window->BeginFrame();
  // A camera that clears the whole window leaves nothing of this to see.
  if (!_list.ClearsAll({0, 0, OutputSize().x, OutputSize().y})) {
    // Blending is off so that black replaces the previous contents; areas no camera covers stay
    // black.
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    SDL_RenderClear(device);
  }
  SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
  // All batches share this one vertex array, and their indices count from its start, so each call
  // gets the whole array and its own range of indices.
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(_list.Vertices().data());
  const int vertexCount = static_cast<int>(_list.Vertices().size());
  for (const DrawList::Command& command : _list.Commands()) {
    const SDL_Rect clip = ToSdl(command.clip);
    SDL_RenderSetClipRect(device, &clip);
    if (command.kind == DrawList::Command::Kind::Clear) {
      // Without this a clear colour with alpha below 255 would mix with what lies under it instead
      // of replacing it.
      SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
      const Color32 c = command.clearColor;
      SDL_SetRenderDrawColor(device, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(device, &clip);
      SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
      continue;
    }
    auto* texture = command.texture ? static_cast<SDL_Texture*>(command.texture->Native()) : nullptr;
    // Art whose image could not be read (it said so once) is left out, not drawn as blank quads.
    if (command.texture && !texture) continue;
    // Opaque geometry replaces what is under it: the device neither reads nor mixes those pixels. SDL takes
    // a batch's blending from its texture, or from the renderer when it has none.
    if (!command.blend) {
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      } else {
        SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
      }
    }
    if (SDL_RenderGeometry(device, texture, vertices, vertexCount, _list.Indices().data() + command.firstIndex,
                           command.indexCount) != 0) {
      Log::Error("cannot draw a batch: {}", SDL_GetError());
    }
    // The mode belongs to the texture or the device, not to the batch, so it is put back at once:
    // a later translucent batch may use the same texture.
    if (!command.blend) {
      if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      } else {
        SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
      }
    }
  }
  // The clip outlives the last batch, so it is lifted before the frame is presented.
  SDL_RenderSetClipRect(device, nullptr);
  _window->Present();
}

Image Renderer::ReadPixels() const { return ReadPixels({0, 0, OutputSize().x, OutputSize().y}); }

Image Renderer::ReadPixels(RectInt rect) const { return _window->ReadPixels(rect); }

void Renderer::SaveScreenshot(const std::filesystem::path& path) const { ReadPixels().SavePng(path); }

}  // namespace Engine
