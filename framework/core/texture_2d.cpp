#include "framework/core/texture_2d.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Zorvek::Runtime::Core {

std::shared_ptr<Texture2D> Texture2D::Upload(Engine::Image pixels) {
  std::shared_ptr<Engine::Texture> texture;
  if (Engine::World* world = Engine::World::Current()) {
    if (auto* renderer = world->GetSystem<Engine::Renderer>()) texture = renderer->CreateTexture(pixels);
  }
  return std::make_shared<Texture2D>(std::move(pixels), std::move(texture));
}

std::shared_ptr<Texture2D> Texture2D::Decode(std::span<const std::uint8_t> bytes) {
  return Upload(Engine::Image::DecodePng(bytes));
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
  return Upload(Engine::Image::LoadPng(path));
}

}  // namespace Zorvek::Runtime::Core
