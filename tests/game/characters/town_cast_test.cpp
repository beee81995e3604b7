// The hero, a straw target and a bandit standing on the town square, drawn offscreen as the build bakes
// them, with the picture kept for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/camera.h"
#include "engine/graphics/follow_camera.h"
#include "engine/physics/physics.h"
#include "framework/services/event_manager.h"
#include "game/characters/body/character_model.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "tests/game/characters/arena.h"
#include "tests/support/drawing_fixture.h"

namespace CharacterTests {
namespace {

class TownCast : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    RegisterAllTypes();
    UseRenderer(540, 960);
    _catalogue = &UseAssets();
    WorldSystems systems;
    systems.physics = true;
    systems.animation = true;
    Assemble(std::move(systems));
    World().GetSystem<Engine::Physics>()->SetGravity({0, 0});
  }
  /// The town, with the event bus and the tables beside it.
  void LoadTown() {
    _catalogue->LoadSceneNow("Assets/Scenes/Parts/Part1/Main.scene");
    World().CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
  }
  Characters::Character& Place(const char* address, glm::vec2 at, bool facingLeft = false) {
    Engine::Entity& entity = _catalogue->InstantiateNow(address);
    entity.SetPosition({at.x, at.y, 0});
    auto* character = entity.GetComponent<Characters::Character>();
    if (facingLeft) character->Model()->GetEntity().SetLocalEulerAngles({0, 180, 0});
    return *character;
  }
  Engine::AssetCatalogue* _catalogue = nullptr;
};

TEST_F(TownCast, TheHeroATargetAndABanditStandOnTheSquare) {
  LoadTown();
  // The town's game camera, held still here instead of following the town's own hero.
  Engine::Entity* cameraEntity = World().ActiveScene().Find("Cameras/GameCamera");
  ASSERT_NE(cameraEntity, nullptr);
  cameraEntity->GetComponent<Engine::FollowCamera>()->SetEnabled(false);
  constexpr float kSize = 2.6f;
  const glm::vec2 camera{0, -0.3f};
  cameraEntity->SetPosition({camera.x, camera.y, -10});
  cameraEntity->GetComponent<Engine::Camera>()->orthographicSize = kSize;

  const glm::vec2 hero{-0.85f, -1.0f}, target{0, -0.2f}, bandit{0.9f, -1.2f};
  Place(kHero, hero);
  Place(kStrawTarget, target, true);
  Place(kBandit, bandit, true);
  RunFrames(20);
  const Engine::Image frame = DrawFrame();
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  Renderer().SaveScreenshot(folder / "town_cast.png");

  // Ink of each body in a square of 0.6 units about its chest, against the square's paved ground.
  const float perUnit = 480 / kSize;
  const auto inkAt = [&](glm::vec2 at) {
    const int x = static_cast<int>(270 + perUnit * (at.x - camera.x - 0.3f));
    const int y = static_cast<int>(480 - perUnit * (at.y - camera.y + 0.75f));
    const int side = static_cast<int>(perUnit * 0.6f);
    return CountInk(frame, {x, y, side, side}, PixelAt(frame, {270, 480 - perUnit * (camera.y + 0.6f), 0}));
  };
  const int quarter = static_cast<int>(perUnit * 0.6f * perUnit * 0.6f / 4);
  EXPECT_GT(inkAt(hero), quarter) << "the hero";
  EXPECT_GT(inkAt(target), quarter) << "the straw target";
  EXPECT_GT(inkAt(bandit), quarter) << "the bandit";
}

}  // namespace
}  // namespace CharacterTests
