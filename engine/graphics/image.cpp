#include "engine/graphics/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine {

static_assert(sizeof(Color32) == 4);

Image::Image(int width, int height, Color32 fill)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("an image cannot have a negative size");
}

void Image::Blit(const Image& source, int x, int y) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(_width, x + source._width), y1 = std::min(_height, y + source._height);
  for (int row = y0; row < y1; ++row) {
    std::memcpy(&_pixels[Index(x0, row)], &source._pixels[source.Index(x0 - x, row - y)],
                static_cast<std::size_t>(std::max(0, x1 - x0)) * sizeof(Color32));
  }
}

namespace {

// Takes the loaded surface (which may be null) and returns its pixels as RGBA.
Image FromSurface(SDL_Surface* loaded, const std::string& what) {
  if (!loaded) throw std::runtime_error("cannot read the image " + what + ": " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error("cannot convert the image " + what + ": " + SDL_GetError());
  Image image(rgba->w, rgba->h);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(image.Data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w),
                static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

Image Image::LoadPng(const std::filesystem::path& path) { return FromSurface(IMG_Load(path.c_str()), path.string()); }

Image Image::DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw std::runtime_error("cannot read the image from memory: no data");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("cannot read the image from memory: too large");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) throw std::runtime_error(std::string("cannot read the image from memory: ") + SDL_GetError());
  return FromSurface(IMG_Load_RW(source, 1), "from memory");
}

void Image::SavePng(const std::filesystem::path& path) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(_pixels.data()), _width, _height, 32,
                                                            _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error("cannot make a surface for " + path.string() + ": " + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error("cannot write the image " + path.string() + ": " + IMG_GetError());
}

}  // namespace Engine
