// The in-game interface over the real frame loop: the fade around a teleport, the cameras that stand with
// the game camera, and the floating numbers.
#include "game/foundation/gui/gui_manager.h"

#include <gtest/gtest.h>

#include "engine/graphics/follow_camera.h"
#include "engine/tween/tween_system.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/foundation/spawning/spawner.h"
#include "game/views/damage_item.h"
#include "game/views/hud_widgets.h"
#include "tests/support/ui_fixture.h"

namespace {

using Managers::CameraManager;
using Managers::GUIManager;

/// Awaits one routine and notes when it ended.
class Waiter final : public Engine::Component {
 public:
  // Stays false while the awaited routine is running, which lets a test check both that a wait is
  // still going and that it has ended.
  bool done = false;
  // The routine is taken by value so that it lives in this coroutine's own frame; a reference
  // would dangle once the caller's argument is gone, since the wait spans many frames.
  Engine::Routine Await(Engine::Routine wait) {
    co_await wait;
    done = true;
  }
};

/// A level's cameras following a hero, and the game's interface over them.
class Interface : public Testing::UiFixture {
 protected:
  // Three different values, so a damping given back to the wrong axis would show in the
  // comparisons.
  static constexpr float kXDamping = 0.4f, kYDamping = 0.6f, kZDamping = 0.8f;

  void SetUp() override {
    UiFixture::SetUp();
    RegisterAllTypes();
    UseUi();
    UseAssets();
    World().Build([&] {
      hero = &World().CreateEntity("Hero");
      Engine::Entity& cameras = World().CreateEntity("Cameras");
      Engine::Entity& game = cameras.CreateChild("GameCamera");
      game.SetTag("MainCamera");
      game.SetPosition({0, 0, -10});
      auto& gameCamera = game.AddComponent<Engine::Camera>();
      gameCamera.backgroundColor = Engine::Color::Hex(0xe4d6b8);
      follow = &game.AddComponent<Engine::FollowCamera>();
      follow->xDamping = kXDamping;
      follow->yDamping = kYDamping;
      follow->zDamping = kZDamping;
      Engine::Entity& ui = cameras.CreateChild("UICamera");
      auto& uiCamera = ui.AddComponent<Engine::Camera>();
      // This camera has a higher depth than the game camera and clears nothing, so the interface
      // is drawn over the game's picture instead of replacing it. Its mask selects layer 5 alone.
      uiCamera.clearFlags = Engine::Camera::ClearFlags::Nothing;
      uiCamera.cullingMask = 1u << 5;
      uiCamera.depth = 1;
      Engine::Entity& miniMap = cameras.CreateChild("MiniMapCamera");
      auto& miniMapCamera = miniMap.AddComponent<Engine::Camera>();
      miniMapCamera.cullingMask = 1u << 13;
      // The minimap covers 0.7 to 0.98 of the width and 0.8 to 0.96 of the height, and depth 2
      // puts it after the other two cameras.
      miniMapCamera.viewportRect = {0.7f, 0.8f, 0.28f, 0.16f};
      miniMapCamera.depth = 2;
      miniMapCamera.backgroundColor = Engine::Color::Hex(0xcdbb94);
      cameraManager = &cameras.AddComponent<CameraManager>();
      cameraManager->cameraGame = &gameCamera;
      cameraManager->cameraUI = &uiCamera;
      cameraManager->cameraminiMap = &miniMapCamera;
      cameraManager->virtualCamera = follow;
    });
    cameraManager->SetCameraFollow(hero);
    gui = World()
              .GetSystem<Engine::AssetCatalogue>()
              ->InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab")
              .GetComponent<GUIManager>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use gui
    // without checking it again.
    ASSERT_NE(gui, nullptr);
  }

  // Each call makes an entity and Waiter of its own, so several waits can be followed at once. The
  // reference stays good as long as that entity lives in the world.
  Waiter& Await(Engine::Routine routine) {
    auto& waiter = World().CreateEntity("Teleport").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Await(std::move(routine)));
    return waiter;
  }

  Engine::Entity* hero = nullptr;
  Engine::FollowCamera* follow = nullptr;
  CameraManager* cameraManager = nullptr;
  GUIManager* gui = nullptr;
};

TEST_F(Interface, TheManagerBindsItsPartsWhenItWakes) {
  EXPECT_EQ(GUIManager::Instance().Raw(), gui);
  ASSERT_NE(gui->DamageSpawner(), nullptr);
  ASSERT_NE(gui->Fader(), nullptr);
  EXPECT_NE(gui->TopUI(), nullptr);
  EXPECT_NE(gui->TaskTop(), nullptr);
  EXPECT_NE(gui->UINavigation(), nullptr);
  EXPECT_FALSE(gui->Fader()->GetEntity().ActiveSelf()) << "hidden until the first fade";
}

TEST_F(Interface, AFadeRunsOnRealTimeWhileTheGameIsPausedAndGivesTheCameraItsDampingBack) {
  // With the time scale at zero, scaled time stands still, so a fade that still finishes must be
  // counting real time.
  World().Time().SetTimeScale(0);
  Waiter& fadeOut = Await(gui->FadeOut());
  EXPECT_TRUE(gui->Fader()->GetEntity().ActiveSelf());
  // Both dampings drop as soon as the fade starts, with no frame run in between, so the camera is
  // ready for a jump at any point of the fade.
  EXPECT_EQ(follow->xDamping, 0);
  EXPECT_EQ(follow->yDamping, 0);
  // The two runs bracket the fade's length: not done after 0.45 seconds, done after 0.55.
  RunSeconds(0.45);
  EXPECT_FALSE(fadeOut.done);
  RunSeconds(0.1);
  ASSERT_TRUE(fadeOut.done);
  EXPECT_FLOAT_EQ(gui->Fader()->Alpha(), 1);

  // The jump behind the black screen is not smoothed.
  hero->SetPosition({6, -4, 0});
  // One frame is enough for the camera to land exactly on the hero because x and y damping are
  // zero; with 0.4 and 0.6 it would still be on its way.
  RunFrames(1);
  EXPECT_FLOAT_EQ(follow->GetEntity().Position().x, 6);
  EXPECT_FLOAT_EQ(follow->GetEntity().Position().y, -4);

  Waiter& fadeIn = Await(gui->FadeIn());
  RunSeconds(0.45);
  EXPECT_FALSE(fadeIn.done);
  // The fader has to stay active until the fade in is over, since it is what draws the remaining
  // black; it is hidden only at the end.
  EXPECT_TRUE(gui->Fader()->GetEntity().ActiveSelf());
  RunSeconds(0.1);
  ASSERT_TRUE(fadeIn.done);
  EXPECT_FALSE(gui->Fader()->GetEntity().ActiveSelf());
  EXPECT_FLOAT_EQ(gui->Fader()->Alpha(), 0);
  EXPECT_EQ(follow->xDamping, kXDamping);
  EXPECT_EQ(follow->yDamping, kYDamping);
  EXPECT_EQ(follow->zDamping, kZDamping) << "never touched";
}

TEST_F(Interface, OpeningTheDampingThatWasNeverClosedChangesNothing) {
  // No CloseDamping came first, so there are no saved values to give back. Writing them regardless
  // would overwrite the 0.4 and 0.6 set on the follow camera.
  cameraManager->OpenDamping();
  EXPECT_EQ(follow->xDamping, kXDamping);
  EXPECT_EQ(follow->yDamping, kYDamping);
}

/// Moves the game camera in its update, as a camera shake would.
class Shaker final : public Engine::Component {
 public:
  // Must be set before the first frame, because OnUpdate uses it without a check.
  Engine::Entity* camera = nullptr;
  glm::vec3 to{0.0f};

 protected:
  void OnUpdate() override { camera->SetPosition(to); }
};

TEST_F(Interface, TheInterfaceAndMinimapCamerasStandWhereTheGameCameraStandsAfterTheLateUpdate) {
  // The follow camera is switched off so that the shaker alone decides where the game camera
  // stands.
  follow->SetEnabled(false);
  auto& shaker = World().CreateEntity("Shaker").AddComponent<Shaker>();
  shaker.camera = &cameraManager->CameraGame()->GetEntity();
  shaker.to = {3, 2, -10};
  RunFrames(1);
  EXPECT_EQ(cameraManager->CameraUI()->GetEntity().Position(), glm::vec3(3, 2, -10));
  EXPECT_EQ(cameraManager->cameraminiMap->GetEntity().Position(), glm::vec3(3, 2, -10));
  // The follow camera moves the game camera before the late updates: the others are there in that frame.
  follow->SetEnabled(true);
  // The shaker writes its position in each update, so left on it would keep pulling the game
  // camera back to (3, 2, -10).
  shaker.SetEnabled(false);
  // Without damping the follow camera arrives within the single frame that is run, so exact
  // positions can be compared.
  cameraManager->CloseDamping();
  hero->SetPosition({-2, 5, 0});
  RunFrames(1);
  const glm::vec3 game = cameraManager->CameraGame()->GetEntity().Position();
  // x and y come from the hero, while z is still -10 although the hero stands at z 0.
  EXPECT_EQ(game, glm::vec3(-2, 5, -10));
  EXPECT_EQ(cameraManager->CameraUI()->GetEntity().Position(), game);
  EXPECT_EQ(cameraManager->cameraminiMap->GetEntity().Position(), game);
}

TEST_F(Interface, NumbersFloatUpWithTheirFlagsAndGoBackToThePool) {
  gui->ShowDamage({1, 2, 0}, 137, true, false);
  gui->ShowRecover({-1, 0, 0}, 25);
  gui->ShowDamage({0, 1, 0}, 0, false, true);
  const auto& pool = gui->DamageSpawner()->Objects();
  // Three numbers are shown but the pool holds five objects, so two are spare. The loops below
  // look at the first three, which were handed out in the order of the calls.
  ASSERT_EQ(pool.size(), 5u);
  const struct {
    float value;
    bool critical, recover, miss;
    const char* text;
  } shown[] = {{137, true, false, false, "137"}, {25, false, true, false, "+25"}, {0, false, false, true, "闪避"}};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(shown[i].text);
    // A cast to a reference throws std::bad_cast if a pooled object is of another type, which
    // fails the test at once.
    auto& item = dynamic_cast<Components::DamageItem&>(*pool[i]);
    EXPECT_TRUE(item.Used());
    EXPECT_FLOAT_EQ(item.Value(), shown[i].value);
    EXPECT_EQ(item.IsCritical(), shown[i].critical);
    EXPECT_EQ(item.IsRecover(), shown[i].recover);
    EXPECT_EQ(item.IsMiss(), shown[i].miss);
    EXPECT_EQ(item.label->GetText(), shown[i].text);
  }
  const float startY = pool[0]->GetEntity().Position().y;
  RunSeconds(0.4);
  EXPECT_GT(pool[0]->GetEntity().Position().y, startY + 0.5f) << "it rises";
  // Together with the 0.4 seconds before, 0.75 seconds have passed, by which time each number must
  // have returned itself to the pool without a call from the test.
  RunSeconds(0.35);
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    EXPECT_FALSE(pool[i]->Used()) << "the number gives itself back when its rise ends";
    EXPECT_FALSE(pool[i]->Active());
  }
}

// Beyond the fixture's own checks nothing is asserted here: the test writes two pictures to look
// at, one with a plain, a critical, a recovery and a missed number, and one of the fade.
TEST_F(Interface, AFadeAndNumbersAsThePlayerSeesThem) {
  hero->SetPosition({0, 0, 0});
  RunFrames(2);
  gui->ShowDamage({-1.2f, 0.6f, 0}, 86, false, false);
  gui->ShowDamage({0.4f, 1.0f, 0}, 1024, true, false);
  gui->ShowRecover({1.4f, 0.2f, 0}, 25);
  gui->ShowDamage({0, -1.2f, 0}, 0, false, true);
  RunSeconds(0.2);
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  DrawFrame().SavePng(folder / "damage_numbers.png");
  Await(gui->FadeOut());
  // A fade out takes about half a second, so a quarter of a second catches the black roughly half
  // way.
  RunSeconds(0.25);
  DrawFrame().SavePng(folder / "fader_half.png");
}

}  // namespace
