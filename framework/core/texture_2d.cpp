/*
 * Turns PNG bytes or an image file into a Texture2D; both ways in meet in Upload, which adds the
 * device copy.
 */
#include "framework/core/texture_2d.h"

#include "engine/graphics/renderer.h"

namespace Zorvek::Runtime::Core {

std::shared_ptr<Texture2D> Texture2D::Upload(Engine::Image pixels, Engine::Renderer* renderer) {
  std::shared_ptr<Engine::Texture> texture;
  // Comes before the pixels are moved into the result below; without a renderer the device copy
  // stays null.
  if (renderer) texture = renderer->CreateTexture(pixels);
  return std::make_shared<Texture2D>(std::move(pixels), std::move(texture));
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes, Engine::Renderer* renderer) {
  return Upload(Engine::Image::DecodePng(bytes), renderer);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path, Engine::Renderer* renderer) {
  return Upload(Engine::Image::LoadPng(path), renderer);
}

}  // namespace Zorvek::Runtime::Core
