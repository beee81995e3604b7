/*
 * Moves and redraws the demo's entities from the world's time, with the numbers, colour and
 * entities to use published to content through Describe. The behaviours share no state: each looks
 * up the renderer on its own entity every frame and skips that part of its work while there is
 * none. RegisterTypes makes the classes known to the type catalogue by name.
 */
#include "demo_components.h"

#include <cmath>
#include <numbers>

#include "engine/content/field_kinds.h"
#include "engine/content/type_catalogue.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/world.h"

namespace Demo {

void Walk::Describe(Engine::Fields<Walk>& fields) { fields.Add("radius", &Walk::radius).Add("speed", &Walk::speed); }

void Walk::OnUpdate() {
  _angle += speed * GetWorld().Time().DeltaTime();
  // The path is an ellipse round (0, -1): with radius 1.2, x runs from -1.2 to 1.2 and y from
  // -1.72 to -0.28.
  GetEntity().SetPosition({radius * std::cos(_angle), -1.0f + 0.6f * radius * std::sin(_angle), 0.0f});
  // x falls while the sine is positive, so with a positive speed and radius the picture is flipped
  // on the leftward half.
  if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) sprite->flipX = std::sin(_angle) > 0;
}

void Reach::Describe(Engine::Fields<Reach>& fields) { fields.Add("color", &Reach::color); }

void Reach::OnLateUpdate() {
  auto* renderer = GetComponent<Engine::MeshRenderer>();
  if (!renderer) return;
  Engine::Mesh& mesh = renderer->mesh;
  mesh.Clear();
  const float reach = 0.9f + 0.1f * std::sin(static_cast<float>(GetWorld().Time().Time()) * 3.0f);
  mesh.vertices.push_back({0, 0, 0});
  mesh.colors.push_back(Engine::Color{color.r, color.g, color.b, color.a * 0.1f});
  // The rim has 361 points, the last on top of the first, which closes the ring without wrapping
  // an index.
  for (int i = 0; i <= 360; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
    mesh.vertices.push_back({reach * std::cos(a), 0.45f * reach * std::sin(a), 0});
    mesh.colors.push_back(color);
    // Vertex 0 is the centre, so rim point i sits at index i + 1; i = 1 gives {0, 1, 2} and i =
    // 360 gives {0, 360, 361}.
    if (i > 0) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
  }
}

void Scroll::Describe(Engine::Fields<Scroll>& fields) { fields.Add("speed", &Scroll::speed); }

void Scroll::OnLateUpdate() {
  if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) {
    sprite->textureOffset.x = static_cast<float>(GetWorld().Time().Time()) * speed;
  }
}

void Aim::Describe(Engine::Fields<Aim>& fields) { fields.Add("from", &Aim::from).Add("to", &Aim::to); }

void Aim::OnLateUpdate() {
  if (auto* line = GetComponent<Engine::LineRenderer>(); line && from && to) {
    line->SetPositions(from->Position() + glm::vec3(0.35f, 0.55f, 0), to->Position() + glm::vec3(0, -0.3f, 0));
  }
}

void RegisterTypes() {
  auto& types = Engine::TypeCatalogue::Get();
  types.Register<Walk>("Demo::Walk");
  types.Register<Reach>("Demo::Reach");
  types.Register<Scroll>("Demo::Scroll");
  types.Register<Aim>("Demo::Aim");
}

}  // namespace Demo
