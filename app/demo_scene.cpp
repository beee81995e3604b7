/*
 * Builds a whole scene in code: scenery, a walking hero with a ring and a name, an aiming line,
 * interface panels and three cameras. LoadDemoScene creates the entities in one callback, and the
 * small components above it then animate them each frame from the world's time. Entities that
 * others point to, the hero and the lantern, are created before the line and camera that refer to
 * them. What each camera shows is decided by the layer bit of the interface, which the interface
 * camera selects and the other two leave out.
 */
#include "demo_scene.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/camera.h"
#include "engine/graphics/follow_camera.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_renderer.h"
#include "engine/scene/world.h"

namespace {

// Used both as an entity's layer number and as a bit position in the camera masks: 1u << 5 is 32.
constexpr int kUiLayer = 5;
constexpr Engine::Color kRicePaper = Engine::Color::Hex(0xf2e8d5);
constexpr Engine::Color kInk = Engine::Color::Hex(0x1e1e1e);
constexpr Engine::Color kVermilion = Engine::Color::Hex(0xc8372d);
constexpr Engine::Color kJade = Engine::Color::Hex(0x3a9a7a);
constexpr Engine::Color kGold = Engine::Color::Hex(0xd4a017);

/// Walks the hero round a loop, so that the follow camera has something to follow.
class DemoWalk final : public Engine::Component {
 public:
  float radius = 1.2f;
  float speed = 0.8f;

 protected:
  void OnUpdate() override {
    // The angle is in radians and grows with the frame's time, not the frame count, so the pace
    // does not depend on the frame rate; at 0.8 a loop takes about 7.9 seconds.
    _angle += speed * GetWorld().Time().DeltaTime();
    GetEntity().SetPosition({radius * std::cos(_angle), -1.0f + 0.6f * radius * std::sin(_angle), 0.0f});
    // x falls while the sine is positive, so the hero is flipped on the leftward half of the loop.
    if (auto* sprite = GetComponent<Engine::SpriteRenderer>()) sprite->flipX = std::sin(_angle) > 0;
  }

 private:
  float _angle = 0;
};

/// Rebuilds a fan of 362 vertices each frame: a pulsing ring of the hero's reach at its feet.
class DemoReach final : public Engine::Component {
 protected:
  void OnLateUpdate() override {
    // The renderer is used unchecked, so it must be on the same entity; LoadDemoScene adds it
    // before this component.
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    Engine::Mesh& mesh = renderer->mesh;
    mesh.Clear();
    // The radius swings between 0.8 and 1.0, about once every 2.1 seconds.
    const float reach = 0.9f + 0.1f * std::sin(static_cast<float>(GetWorld().Time().Time()) * 3.0f);
    mesh.vertices.push_back({0, 0, 0});
    // The centre is fainter than the rim, 0.05 against 0.45, so the fill fades inwards and the
    // edge reads as a ring.
    mesh.colors.push_back(Engine::Color{kJade.r, kJade.g, kJade.b, 0.05f});
    for (int i = 0; i <= 360; ++i) {
      const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
      mesh.vertices.push_back({reach * std::cos(a), 0.45f * reach * std::sin(a), 0});
      mesh.colors.push_back(Engine::Color{kJade.r, kJade.g, kJade.b, 0.45f});
      // Rim point i is at index i + 1, after the centre at 0. The first point has no neighbour
      // before it, so 361 points give 360 triangles, ending with {0, 360, 361}.
      if (i > 0) mesh.triangles.insert(mesh.triangles.end(), {0, i, i + 1});
    }
  }
};

/// Scrolls the water and keeps the aiming line between the hero and the lantern.
class DemoWater final : public Engine::Component {
 public:
  // Both stay unset on the wave tiles, which have no line to keep.
  Engine::Ref<Engine::Entity> hero;
  Engine::Ref<Engine::Entity> lantern;

 protected:
  void OnLateUpdate() override {
    if (auto* water = GetComponent<Engine::SpriteRenderer>()) {
      // The offset comes from the total time, so tiles that each carry this component scroll in
      // step.
      water->textureOffset.x = static_cast<float>(GetWorld().Time().Time()) * 0.1f;
    }
    if (auto* line = GetComponent<Engine::LineRenderer>(); line && hero && lantern) {
      // The offsets are from each entity's position: the line leaves the hero 0.35 to the right
      // and 0.55 up, and ends 0.3 below the lantern's position.
      line->SetPositions(hero->Position() + glm::vec3(0.35f, 0.55f, 0), lantern->Position() + glm::vec3(0, -0.3f, 0));
    }
  }
};

Engine::SpriteRenderer& AddSprite(Engine::Entity& entity, Engine::Renderer& renderer, const char* name,
                                  int layer = Engine::SortingLayer::IdOf("Objects")) {
  auto& sprite = entity.AddComponent<Engine::SpriteRenderer>();
  sprite.sprite = renderer.GetSprite(std::string("Assets/Arts/Demo/") + name);
  sprite.sortingLayer = {layer};
  return sprite;
}

}  // namespace

void LoadDemoScene(Engine::World& world) {
  // The renderer must already be a system of the world, since it is dereferenced here without a
  // check.
  auto& renderer = *world.GetSystem<Engine::Renderer>();
  world.LoadScene("Demo", [&](Engine::Scene& scene) {
    // The world.
    // The strip tiles sideways, so five side by side scroll as one river.
    auto& water = scene.CreateEntity("Water");
    water.SetPosition({0, -3.9f, 0});
    for (int i = -3; i <= 3; ++i) {
      auto& tile = water.CreateChild("Waves");
      // The centres are 1.28 apart and run from -3.84 to 3.84, symmetric about the parent.
      tile.SetLocalPosition({1.28f * static_cast<float>(i), 0, 0});
      tile.SetLocalScale({1, 1.5f, 1});
      AddSprite(tile, renderer, "Waves", Engine::SortingLayer::IdOf("Bottom"));
      tile.AddComponent<DemoWater>();
    }

    for (auto [x, y] : {std::pair{-1.8f, 0.9f}, {2.0f, 1.4f}, {-2.3f, -2.6f}}) {
      auto& pine = scene.CreateEntity("Pine");
      pine.SetPosition({x, y, 0});
      AddSprite(pine, renderer, "Pine");
    }
    auto& lantern = scene.CreateEntity("Lantern");
    lantern.SetPosition({-1.5f, 1.9f, 0});
    AddSprite(lantern, renderer, "Lantern", Engine::SortingLayer::IdOf("ObjectsFront"));
    for (int i = 0; i < 5; ++i) {
      auto& coin = scene.CreateEntity("Coin");
      // Odd coins sit 0.12 higher, so the row from x = -1 to 1 alternates between y = -2.4 and
      // -2.28.
      coin.SetPosition({-1.0f + 0.5f * static_cast<float>(i), -2.4f + 0.12f * static_cast<float>(i % 2), 0});
      AddSprite(coin, renderer, "Coin");
    }

    auto& hero = scene.CreateEntity("Hero");
    AddSprite(hero, renderer, "Hero");
    // The hero is given no position here because the walk sets one at every update, starting near
    // (1.2, -1).
    hero.AddComponent<DemoWalk>();
    // The ring and the name are children, so they move with the hero without code of their own.
    auto& reach = hero.CreateChild("Reach");
    auto& fan = reach.AddComponent<Engine::MeshRenderer>();
    fan.sortingLayer = Engine::SortingLayer::Named("Default");
    reach.AddComponent<DemoReach>();
    auto& name = hero.CreateChild("Name");
    name.SetLocalPosition({0, 1.5f, 0});
    auto& label = name.AddComponent<Engine::TextRenderer>();
    label.text = "侠客 · 墨";
    label.fontSize = 26;
    label.color = kInk;
    label.sortingLayer = Engine::SortingLayer::Named("Foreground");

    auto& aim = scene.CreateEntity("AimLine");
    auto& line = aim.AddComponent<Engine::LineRenderer>();
    line.startColor = kVermilion;
    line.endColor = Engine::Color{kGold.r, kGold.g, kGold.b, 0.4f};
    line.startWidth = 0.08f;
    line.endWidth = 0.02f;
    line.sortingLayer = Engine::SortingLayer::Named("Foreground");
    // This entity has a line and no sprite, so only the line half of the component acts here; on
    // the wave tiles only the scrolling half does.
    auto& lineMotion = aim.AddComponent<DemoWater>();
    lineMotion.hero = &hero;
    lineMotion.lantern = &lantern;

    // Cameras: the game's follows the hero; the interface's and the minimap's draw over it.
    auto& game = scene.CreateEntity("GameCamera");
    auto& gameCamera = game.AddComponent<Engine::Camera>();
    gameCamera.orthographicSize = 4.8f;
    gameCamera.backgroundColor = kRicePaper;
    // All layers but the interface's; without this the panels would show up if the camera came
    // near them.
    gameCamera.cullingMask = ~(1u << kUiLayer);
    auto& follow = game.AddComponent<Engine::FollowCamera>();
    // The target is set before Snap, so that there is a hero to snap to.
    follow.SetFollow(&hero);
    follow.xDamping = follow.yDamping = 0.6f;
    follow.Snap();

    auto& ui = scene.CreateEntity("UICamera");
    // The interface is laid out round x = 100, well away from the world's sprites near 0, and its
    // entities below use the same origin.
    ui.SetPosition({100, 0, -10});
    auto& uiCamera = ui.AddComponent<Engine::Camera>();
    uiCamera.orthographicSize = 4.8f;
    uiCamera.depth = 1;
    // Clearing here would wipe out the game's picture that lies beneath the interface.
    uiCamera.clearFlags = Engine::Camera::ClearFlags::Nothing;
    uiCamera.cullingMask = 1u << kUiLayer;

    auto& panel = scene.CreateEntity("AgreementPanel");
    panel.SetLayer(kUiLayer);
    panel.SetPosition({100, 3.55f, 0});
    auto& frame = AddSprite(panel, renderer, "Panel", Engine::SortingLayer::IdOf("UI"));
    frame.drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
    frame.size = {4.6f, 1.6f};
    auto& notice = panel.CreateChild("Text");
    notice.SetLayer(kUiLayer);
    auto& text = notice.AddComponent<Engine::TextRenderer>();
    text.text = "请先阅读并同意用户协议与隐私政策，再开始江湖之旅。";
    text.fontSize = 30;
    // Narrower than the 4.6 wide frame, so wrapped lines keep 0.7 units in all for the margins.
    text.maxWidth = 3.9f;
    text.color = kInk;
    text.sortingLayer = Engine::SortingLayer::Named("UI");
    // The frame is in the same sorting layer, so the order lifts the words above it.
    text.orderInLayer = 1;

    auto& coins = scene.CreateEntity("CoinCount");
    coins.SetLayer(kUiLayer);
    coins.SetPosition({100 - 2.2f, -4.3f, 0});
    auto& coinText = coins.AddComponent<Engine::TextRenderer>();
    coinText.text = "铜钱 12,800";
    coinText.fontSize = 32;
    coinText.color = kVermilion;
    coinText.alignment = Engine::TextAlignment::Left;
    // With the pivot on the left edge the text starts at x = 97.8, and a longer number grows to
    // the right.
    coinText.pivot = {0, 0.5f};
    coinText.sortingLayer = Engine::SortingLayer::Named("UI");

    auto& minimap = scene.CreateEntity("MinimapCamera");
    // As a child of the game camera, the minimap moves along with the hero too.
    minimap.SetParent(&game, false);
    auto& minimapCamera = minimap.AddComponent<Engine::Camera>();
    minimapCamera.orthographicSize = 6;
    minimapCamera.depth = 2;
    // Fractions of the screen: it spans 0.66 to 0.98 across, which leaves a margin of 0.02 at the
    // side.
    minimapCamera.viewportRect = {0.66f, 0.02f, 0.32f, 0.2f};
    minimapCamera.backgroundColor = Engine::Color::Hex(0xe4d6b8);
    minimapCamera.cullingMask = ~(1u << kUiLayer);
  });
}
