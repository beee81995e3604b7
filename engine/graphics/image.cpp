/*
 * Moves pixels between memory, PNG files and PNG bytes by way of SDL surfaces. Both decoders end
 * in FromSurface, which converts whatever format was loaded to RGBA and copies it into an Image.
 * Both writers wrap the image's own pixels in a surface without copying them, so the image has to
 * outlive that surface. PngSize alone goes without SDL and reads the header bytes itself.
 */
#include "engine/graphics/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Engine {

// Rows are copied as raw bytes and handed to SDL as 32-bit pixels, so a colour must be exactly
// four bytes.
static_assert(sizeof(Color32) == 4);

Image::Image(int width, int height, Color32 fill)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("an image cannot have a negative size");
}

// Clips the target range first, then shifts it back into the source. A source 40 wide placed at x
// = -10 on an image 100 wide gives x0 = 0 and x1 = 30: 30 pixels a row, read from source column 10
// on.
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
  // The converted surface is a separate copy, so the loaded one can go before the result is
  // checked, and a failed conversion doesn't leak it.
  SDL_FreeSurface(loaded);
  if (!rgba) throw std::runtime_error("cannot convert the image " + what + ": " + SDL_GetError());
  Image image(rgba->w, rgba->h);
  // Copied row by row because a surface may pad its rows (pitch), while an Image has none.
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(image.Data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba->w),
                static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace

Image Image::LoadPng(const std::filesystem::path& path) { return FromSurface(IMG_Load(path.c_str()), path.string()); }

glm::ivec2 Image::PngSize(const std::filesystem::path& path) {
  // The signature, then the first chunk, which must be the header: length 13, "IHDR", width, height (big-endian).
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::uint8_t head[24] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read the image " + path.string() + ": no such file");
  file.read(reinterpret_cast<char*>(head), sizeof head);
  // Joins four bytes, highest first: 00 00 02 80 gives 640.
  const auto word = [&](int at) {
    return static_cast<std::uint32_t>(head[at]) << 24 | static_cast<std::uint32_t>(head[at + 1]) << 16 |
           static_cast<std::uint32_t>(head[at + 2]) << 8 | static_cast<std::uint32_t>(head[at + 3]);
  };
  // Read before the checks below; head starts zeroed, so a short file still gives defined values,
  // which the gcount test then rejects.
  const std::uint32_t width = word(16), height = word(20);
  if (file.gcount() != sizeof head || std::memcmp(head, kSignature, sizeof kSignature) != 0 || word(8) != 13 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    throw std::runtime_error("cannot read the image " + path.string() + ": not a PNG file");
  }
  // The upper bound keeps the casts to int below from overflowing.
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
    throw std::runtime_error("cannot read the image " + path.string() + ": a size of 0 or beyond 2^31");
  }
  return {static_cast<int>(width), static_cast<int>(height)};
}

Image Image::DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw std::runtime_error("cannot read the image from memory: no data");
  // SDL takes the length as an int.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    throw std::runtime_error("cannot read the image from memory: too large");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) throw std::runtime_error(std::string("cannot read the image from memory: ") + SDL_GetError());
  // The 1 makes SDL_image close the stream, whether or not decoding succeeds.
  return FromSurface(IMG_Load_RW(source, 1), "from memory");
}

void Image::SavePng(const std::filesystem::path& path) const {
  // The surface only borrows the pixels: saving reads them, and freeing the surface leaves them
  // alone. That is why the const_cast is acceptable in a const method.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(_pixels.data()), _width, _height, 32,
                                                            _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error("cannot make a surface for " + path.string() + ": " + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) throw std::runtime_error("cannot write the image " + path.string() + ": " + IMG_GetError());
}

std::vector<std::uint8_t> Image::EncodePng(bool alpha) const {
  std::vector<std::uint8_t> bytes;
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(_pixels.data()), _width, _height, 32,
                                                         _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!rgba) throw std::runtime_error(std::string("cannot make a surface for a PNG: ") + SDL_GetError());
  // With alpha, both names point to the same surface, so the cleanup below must not free it twice.
  SDL_Surface* surface = alpha ? rgba : SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
  // A write-only stream that appends to the byte vector.
  SDL_RWops* stream = SDL_AllocRW();
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
  // Answers only the question "where am I?" (offset 0 from the current position) with the bytes
  // written so far; real seeks fail, since the stream can only append.
  stream->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    return whence == RW_SEEK_CUR && offset == 0 ? static_cast<Sint64>(out->size()) : -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  // Frees the stream but not the vector, which belongs to EncodePng.
  stream->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  const int result = surface ? IMG_SavePNG_RW(surface, stream, 1) : -1;
  // Saving closes the stream itself (the 1 above). Without a surface nothing was saved, so it is
  // freed here.
  if (!surface) SDL_FreeRW(stream);
  if (surface && surface != rgba) SDL_FreeSurface(surface);
  SDL_FreeSurface(rgba);
  if (result != 0) throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
  return bytes;
}

}  // namespace Engine
