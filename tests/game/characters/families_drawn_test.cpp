// Every ordinary enemy family in the middle of its attack in the training arena, drawn offscreen as the build
// bakes them, one picture each, kept for a person to look at: the wind-ups, the warning line, the waves, the
// runes and bolts, the swoop, the howl, the spray and the whirlwind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/behaviour/behaviour_system.h"
#include "engine/graphics/camera.h"
#include "engine/physics/physics.h"
#include "framework/services/event_manager.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/attacks/enemies/flower_demon.h"
#include "game/characters/attacks/enemies/hammer_tornado.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/games/game_manager.h"
#include "tests/support/drawing_fixture.h"

namespace CharacterTests {
namespace {

// Builds the arena in an order that matters: types and assets first, then the world's systems, the
// scene, the event and configs managers, and last the game, which brings the hero.
class FamiliesDrawn : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    RegisterAllTypes();
    UseRenderer(360, 360);
    _catalogue = &UseAssets();
    WorldSystems systems;
    systems.physics = true;
    systems.animation = true;
    systems.behaviour = true;
    Assemble(std::move(systems));
    Engine::AddBehaviourTreeLoader(*_catalogue);
    // The arena is seen from above, so nothing may fall down the picture.
    World().GetSystem<Engine::Physics>()->SetGravity({0, 0});
    _catalogue->LoadSceneNow("Assets/Scenes/Arena.scene");
    World().CreateEntity("Event").AddComponent<Zorvek::Runtime::Managers::EventManager>();
    World().CreateEntity("Configs").AddComponent<Managers::ConfigsManager>();
    _camera = &AddCamera({0, 0}, 2.2f);
    Engine::Entity& game = World().CreateEntity("Game");
    // The entity stays inactive until the hero prefab is assigned, so the manager does not start
    // without it.
    game.SetActive(false);
    game.AddComponent<Managers::GameManager>().characterPrefab =
        Engine::AssetRef<Engine::Template>("Assets/Arts/Characters/Prefabs/Hero.prefab");
    game.SetActive(true);
    RunFrames(2);
  }
  Engine::AssetCatalogue* _catalogue = nullptr;
  Engine::Camera* _camera = nullptr;
};

// One pass per family: spawn it with the hero far off, switch its tree off, bring the hero close,
// start the attack by hand, run to the chosen moment and take the picture.
TEST_F(FamiliesDrawn, EachFamilyMidAttack) {
  Engine::Camera* camera = _camera;
  Engine::Entity* cameraEntity = &camera->GetEntity();
  Characters::Character* hero = Managers::GameManager::Current()->Player();
  ASSERT_NE(hero, nullptr);
  // The hero must stay where each case puts it.
  hero->GetComponent<Characters::PlayerAI>()->SetEnabled(false);
  const glm::vec2 at{-1.5f, 3};
  const struct {
    const char* kind;
    double seconds;  // into the attack
    glm::vec2 hero;  // from the enemy
  } cases[] = {
      {"StrawSpearman", 1.3, {1.6f, 0.3f}}, {"StrawBowman", 1.2, {2.6f, 0.8f}}, {"StoneThrower", 0.9, {2.6f, 0.6f}},
      {"BanditChief", 1.75, {2.6f, 0.4f}},  {"VineDryad", 1.6, {2.4f, 0.5f}},   {"Shaman", 1.62, {2.2f, -0.6f}},
      {"Wolf", 1.68, {2.6f, 0.2f}},         {"WolfKing", 0.6, {2.8f, 0.2f}},    {"FlowerDemon", 1.6, {1.6f, -0.4f}},
      {"Guard", 1.3, {1.7f, 0.3f}},         {"Archer", 1.2, {2.6f, 0.9f}},      {"Marksman", 1.4, {2.6f, 0.9f}},
      {"Ninja", 0.72, {2.2f, 0.6f}},        {"HammerMan", 1.6, {1.6f, 0.9f}},
  };
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Parked about 11.7 units from the enemy's spot, so the enemy's first frame, with its tree
    // still on, does not have the hero next to it.
    hero->Controller()->Teleport({4.5f, -7, 0});
    Engine::Entity* entity = nullptr;
    World().Build([&] {
      entity = &_catalogue->InstantiateNow(std::string("Assets/Arts/Characters/Prefabs/Enemies/") + c.kind + ".prefab");
      entity->SetPosition({at, 0});
    });
    auto& enemy = *entity->GetComponent<Characters::Character>();
    RunFrames(1);
    // Switched off before the hero comes near, so that the tree cannot begin a strike of its own
    // and upset the timing.
    enemy.EnableAI(false);
    hero->Controller()->Teleport({at + c.hero, 0});
    // The flower demon has to be activated before it attacks. These 1.4 s come on top of the
    // seconds in its case, which count from the attack.
    if (auto* flower = entity->GetComponent<Characters::FlowerDemon>()) {
      flower->Activate();
      RunSeconds(1.4);
    }
    RunFrames(3);
    // An enemy with this component attacks through it, the others through AbilityAttack. A refused
    // AbilityAttack ends the whole test, so the families after it get no picture.
    if (auto* tornado = entity->GetComponent<Characters::HammerTornado>()) {
      tornado->Attack();
    } else {
      ASSERT_TRUE(enemy.FindAbility<Characters::AbilityAttack>()->Attack());
    }
    RunSeconds(c.seconds);
    // Centred between the two fighters: for StrawSpearman the enemy is at x -1.5 and the hero at
    // 0.1, so the camera goes to -0.7.
    cameraEntity->SetPosition({at + glm::vec2(c.hero.x * 0.5f, 0.4f), -10});
    camera->orthographicSize = 2.2f;
    DrawFrame();
    Renderer().SaveScreenshot(folder / (std::string("enemy_") + c.kind + ".png"));
    // The next family stands on the same spot, so this one must be gone before it is spawned.
    entity->Destroy();
    RunFrames(2);
  }
}

}  // namespace
}  // namespace CharacterTests
