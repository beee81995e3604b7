#include "engine/graphics/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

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

Image Image::LoadPng(const std::filesystem::path& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) throw std::runtime_error("cannot read the image " + path.string() + ": " + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error("cannot convert the image " + path.string() + ": " + SDL_GetError());
  Image image(rgba->w, rgba->h);
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(&image._pixels[image.Index(0, row)], static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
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
