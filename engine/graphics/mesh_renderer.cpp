/*
 * Copies the mesh into the draw list, mapping positions to pixels and texture coordinates into the
 * sprite's part of its atlas.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/renderer.h"

namespace Engine {

void MeshRenderer::Draw(DrawContext& context) {
  const int count = static_cast<int>(mesh.vertices.size());
  if (count == 0 || mesh.triangles.size() < 3) return;
  // Drops an incomplete last triangle: 8 indices become 6.
  const std::size_t indexCount = mesh.triangles.size() - mesh.triangles.size() % 3;
  // A sprite without a texture is treated like no sprite.
  const Sprite& picture = sprite && sprite->texture ? *sprite : *context.renderer.WhiteSprite();
  const float texW = static_cast<float>(picture.texture->Width()), texH = static_cast<float>(picture.texture->Height());
  // Starts at the rectangle's bottom edge with a negative height, because uv counts upwards and
  // image rows go down. For y = 0 and height 64 in a texture 256 high, uv.y 0 gives 0.25 and 1
  // gives 0.
  const glm::vec2 origin(static_cast<float>(picture.rect.x) / texW,
                         static_cast<float>(picture.rect.y + picture.rect.height) / texH);
  const glm::vec2 span(static_cast<float>(picture.rect.width) / texW, -static_cast<float>(picture.rect.height) / texH);
  // An array whose length doesn't match the vertices is ignored as a whole.
  const bool hasColors = mesh.colors.size() == mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  const Color32 tint = Color32::From(color);
  Vertex* out = context.list.AddTriangles(picture.texture.get(), count, {mesh.triangles.data(), indexCount});
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    out[i].position = context.toPixels(glm::vec2(mesh.vertices[k]));
    out[i].color = hasColors ? Color32::From(mesh.colors[k] * color) : tint;
    out[i].uv = hasUv ? origin + mesh.uv[k] * span : origin + span * 0.5f;
  }
}

}  // namespace Engine
