// Every kind of bullet in flight over the town square, drawn offscreen as the build bakes them: arrows with
// their trails, the forest wave, a vine, a whirling axe, the poison spray and a bandit's warning line, with
// the picture kept for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/camera.h"
#include "engine/graphics/follow_camera.h"
#include "engine/physics/physics.h"
#include "framework/services/event_manager.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/views/hud/warning_line.h"
#include "tests/game/characters/range.h"
#include "tests/support/drawing_fixture.h"

namespace CharacterTests {
namespace {

class BulletsDrawn : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    RegisterAllTypes();
    UseRenderer(540, 960);
    _catalogue = &UseAssets();
    WorldSystems systems;
    systems.physics = true;
    systems.animation = true;
    systems.ui = true;  // and tweens: a hit character flashes
    Assemble(std::move(systems));
    World().GetSystem<Engine::Physics>()->SetGravity({0, 0});
    _catalogue->LoadSceneNow("Assets/Scenes/Parts/Part1/Main.scene");
    World().CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  }
  Characters::Bullet& Fire(const char* address, Characters::Character& owner, glm::vec2 from, float angle) {
    Engine::Entity& entity = _catalogue->InstantiateNow(address);
    auto& bullet = *entity.GetComponent<Characters::Bullet>();
    bullet.Args().Speed = 4;
    bullet.Args().Range = 20;
    bullet.Initialize(owner, &_layers);
    bullet.UpdatePosition({from.x, from.y, 0});
    bullet.Shoot(angle);
    return bullet;
  }
  Engine::AssetCatalogue* _catalogue = nullptr;
  Layers _layers;
};

TEST_F(BulletsDrawn, EveryKindInFlightOverTheSquare) {
  // The town's game camera, held still here instead of following the town's own hero.
  Engine::Entity* cameraEntity = World().ActiveScene().Find("Cameras/GameCamera");
  ASSERT_NE(cameraEntity, nullptr);
  cameraEntity->GetComponent<Engine::FollowCamera>()->SetEnabled(false);
  constexpr float kSize = 2.6f;
  cameraEntity->SetPosition({0, 0, -10});
  cameraEntity->GetComponent<Engine::Camera>()->orthographicSize = kSize;
  _layers.attack = 0;  // nothing on the square is hit: the picture shows them flying

  auto& hero = *_catalogue->InstantiateNow(kHero).GetComponent<Characters::Character>();
  hero.GetEntity().SetPosition({-0.9f, -1.6f, 0});
  auto& bandit = *_catalogue->InstantiateNow(kBandit).GetComponent<Characters::Character>();
  bandit.GetEntity().SetPosition({0.9f, 1.4f, 0});
  RunFrames(2);
  for (float angle : {15.0f, 0.0f, -15.0f}) Fire(kArrow, hero, {-1.2f, -0.9f}, angle);
  Fire(kForestWave, bandit, {0.7f, 0.6f}, 180);
  Fire(kVine, bandit, {1.3f, 0.1f}, 200);
  Fire(kWhirlingAxe, bandit, {-1.4f, 0.9f}, -30);
  Engine::Entity& spray = _catalogue->InstantiateNow(kPoisonSpray);
  spray.SetPosition({1.0f, -1.0f, 0});
  spray.GetComponent<Characters::BulletPoison>()->UpdateAngle(200);
  auto* line = bandit.GetEntity().GetComponentInChildren<Components::WarningLine>(true);
  ASSERT_NE(line, nullptr);
  line->GetEntity().SetActive(true);
  line->SetLength(3);
  line->SetAngle(230);
  line->UpdatePosition({0.9f, 1.8f, 0});
  RunFrames(12);
  const Engine::Image frame = DrawFrame();
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  Renderer().SaveScreenshot(folder / "bullets_in_flight.png");

  // Ink where the middle arrow flies now, against the ground beside it.
  const float perUnit = 480 / kSize;
  const auto pixel = [&](glm::vec2 at) { return glm::vec3{270 + perUnit * at.x, 480 - perUnit * at.y, 0}; };
  const glm::vec3 arrow = pixel({-1.2f + 4 * 14 / 60.0f, -0.9f});
  const int side = static_cast<int>(perUnit * 0.5f);
  EXPECT_GT(
      CountInk(frame, {static_cast<int>(arrow.x) - side / 2, static_cast<int>(arrow.y) - side / 4, side, side / 2},
               PixelAt(frame, pixel({-2.0f, -2.3f}))),
      side * side / 40)
      << "the arrow";
}

}  // namespace
}  // namespace CharacterTests
