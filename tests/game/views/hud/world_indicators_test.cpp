// What sits on the characters in the world: the health bar and its text, the warning line, the aim arrow,
// and the stick let go when a scene loads.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "framework/services/scene_manager.h"
#include "game/characters/body/controller.h"
#include "game/characters/core/character.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/progression/progression_managers.h"
#include "game/views/hud/game_joystick.h"
#include "game/views/hud/hp_bar.h"
#include "game/views/hud/ui_navigation.h"
#include "game/views/hud/warning_line.h"
#include "game/views/hud/world_indicators.h"
#include "tests/game/progression/session/session_fixture.h"

namespace {

using Components::HpBar;

/// A health source with fixed numbers, for the interface's own arithmetic.
struct Fixed final : Components::IHealth {
  Fixed(float current, float max) : current(current), max(max) {}
  float CurrentHealth() const override { return current; }
  float MaximumHealth() const override { return max; }
  float current, max;
};

// The ratio uses the numbers as they are and the text rounds each one up: 10.2 of 50 is 0.204 but
// reads 11/50, so a character with 0.1 health left never reads as 0. A maximum of 0 gives a ratio
// of 0 instead of a division by zero.
TEST(HealthText, RatioAndTextRoundUp) {
  const struct {
    float current, max, ratio;
    const char* text;
  } cases[] = {{10.2f, 50, 0.204f, "11/50"},
               {0, 50, 0, "0/50"},
               {5, 0, 0, "5/0"},
               {50, 50, 1, "50/50"},
               {0.1f, 99.5f, 0.1f / 99.5f, "1/100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Fixed health(c.current, c.max);
    EXPECT_FLOAT_EQ(health.Ratio(), c.ratio);
    EXPECT_EQ(health.RatioText(), c.text);
  }
}

// Uses the session's level and hero, and adds enemies made from the shipped bandit prefab.
class Indicators : public SessionTests::Session {
 protected:
  Characters::Character& Bandit(glm::vec2 at) {
    auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
    Engine::Entity& bandit = catalogue.InstantiateNow("Assets/Arts/Characters/Prefabs/Bandit.prefab");
    bandit.SetPosition({at, 0});
    return *bandit.GetComponent<Characters::Character>();
  }
  /// The bar the enemy's template carries.
  HpBar& BarOn(Characters::Character& owner) {
    // The frame lets the bar start and settle before it is read. The search includes inactive
    // entities, since in the town the bar has switched itself off by then.
    RunFrames(1);
    return *owner.GetEntity().GetComponentInChildren<HpBar>(true);
  }
};

TEST_F(Indicators, AHalfHealthBarSitsHalfItsWidthToTheLeft) {
  MakeLevel();
  Characters::Character& bandit = Bandit({2, 0});
  HpBar& bar = BarOn(bandit);
  ASSERT_NE(bar.Fill(), nullptr);
  EXPECT_TRUE(bar.Fill()->GetEntity().ActiveSelf()) << "red for an enemy";
  EXPECT_GT(bar.MaxWidth(), 0);
  EXPECT_FLOAT_EQ(bar.Fill()->GetEntity().LocalPosition().x, 0) << "full health";
  bandit.DeductHealth(bandit.MaximumHealth() / 2, false, false);
  RunFrames(1);
  // The fill slides left by the missing share of its width: nothing at full health, half of
  // MaxWidth at half health. A width of 2 would give -1.
  EXPECT_FLOAT_EQ(bar.Fill()->GetEntity().LocalPosition().x, -bar.MaxWidth() / 2);
  auto* label = bar.GetEntity().Find("HpNum")->GetComponent<Engine::Text>();
  // Compared with the bandit's own text, so the check holds whatever health the prefab ships with.
  EXPECT_EQ(label->GetText(), bandit.RatioText());
}

TEST_F(Indicators, HealthBarsDoNotShowInTheTown) {
  Managers::LevelManager& level = MakeLevel();
  // Set before the bandit exists, so the bar finds the town flag when it first runs.
  level.isMainCity = true;
  Characters::Character& bandit = Bandit({2, 0});
  HpBar& bar = BarOn(bandit);
  EXPECT_FALSE(bar.GetEntity().ActiveSelf());
}

TEST_F(Indicators, TheHerosNameLabelShowsTheNicknameAsWrittenAndFollowsItsChanges) {
  // Named before the hero is spawned, to test the text the label starts with; the second nickname
  // tests a change while the label is live.
  Managers::GameEntry::Player()->SetNickname("墨侠");
  MakeLevel();
  Managers::GameManager& game = MakeSession();
  RunFrames(1);
  auto* label = game.Player()->GetEntity().GetComponentInChildren<Components::CharacterName>(true);
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->textName);
  EXPECT_EQ(label->Name(), "墨侠");
  EXPECT_EQ(label->textName->GetText(), "墨侠");
  Managers::GameEntry::Player()->SetNickname("<color=red>阿墨</color>");
  EXPECT_EQ(label->Name(), "<color=red>阿墨</color>");
  // No frame runs after the change, so the label must follow it at once. Name() keeps the raw
  // text, and just the opening brackets are escaped for drawing, which is enough to stop a tag
  // from being read.
  EXPECT_EQ(label->textName->GetText(), "&lt;color=red>阿墨&lt;/color>") << "a player's text is never markup";
}

TEST_F(Indicators, AWarningLineStopsAtAWall) {
  Engine::Entity& wall = World().CreateEntity("Wall");
  wall.SetLayer(6);
  wall.SetPosition({4.5f, 0, 0});
  // One unit wide around x = 4.5, the wall spans 4 to 5 in x and -2 to 2 in y, so a line along x
  // from the origin meets it at 4.
  wall.AddComponent<Engine::BoxCollider>().size = {1, 4};
  Engine::Entity& entity = World().CreateEntity("Warning");
  auto& drawn = entity.AddComponent<Engine::LineRenderer>();
  auto& line = entity.AddComponent<Components::WarningLine>();
  line.SetColor(Engine::Color::Hex(0xC8372D));
  line.SetLength(10);
  line.SetAngle(0);
  RunFrames(2);
  EXPECT_EQ(drawn.startColor, Engine::Color::White()) << "a colour set before the first frame is only kept";
  EXPECT_NEAR(drawn.endPosition.x, 10, 1e-4f) << "no impassable layer: the full length";
  // The mask holds one bit for each layer, so this bit matches the wall's layer 6.
  line.impassableLayer = 1u << 6;
  RunFrames(2);
  EXPECT_NEAR(drawn.endPosition.x, 4, 1e-3f);
  EXPECT_NEAR(drawn.endPosition.y, 0, 1e-4f);
  line.SetColor(Engine::Color::Hex(0xD4A017));
  // Once the line has started, a new colour reaches the renderer at once, without waiting for a
  // frame.
  EXPECT_EQ(drawn.startColor, Engine::Color::Hex(0xD4A017));
  line.SetAngle(90);
  RunFrames(2);
  // Straight up from the origin the line passes the wall by, so it gets its full length of 10
  // back.
  EXPECT_NEAR(drawn.endPosition.y, 10, 1e-3f);
}

TEST_F(Indicators, TheAimArrowAndTheDashMarkerTurn) {
  Engine::Entity& root = World().CreateEntity("Aim");
  Engine::Entity& arrow = root.CreateChild("Arrow");
  auto& aim = root.AddComponent<Components::AttackIndicator>();
  aim.indicator = Engine::Ref<Engine::Entity>(&arrow);
  // The aim indicator turns the child it was given, while the dash marker below turns its own
  // entity.
  aim.UpdateAngle(135);
  EXPECT_NEAR(arrow.EulerAngles().z, 135, 1e-3f);
  auto& dash = World().CreateEntity("Dash").AddComponent<Components::DashWarning>();
  dash.SetAngle(-30);
  EXPECT_FLOAT_EQ(dash.Angle(), -30);
  // The marker keeps the angle as it was set, but Euler angles read back from 0 to 360, so -30
  // becomes 330.
  EXPECT_NEAR(dash.GetEntity().EulerAngles().z, 330, 1e-3f);
}

TEST_F(Indicators, LoadingASceneLetsGoOfTheStick) {
  MakeLevel();
  Managers::GameManager& game = MakeSession();
  Engine::Canvas& canvas = AddCanvas("HUD");
  // Without this the load would destroy the canvas along with the old scene, and the stick could
  // not be read afterwards.
  canvas.GetEntity().KeepAcrossLoads();
  Engine::Entity& area = AddImage(canvas.GetEntity(), "Area", {0, 0}, {1080, 1920}, Engine::Color::Clear()).GetEntity();
  Engine::Entity& base = AddImage(area, "Base", {0, 0}, {300, 300}, Engine::Color::White()).GetEntity();
  Engine::Entity& knob = AddImage(base, "Knob", {0, 0}, {100, 100}, Engine::Color::White()).GetEntity();
  auto& stick = Make<Components::GameJoystick>(area, [&](Components::GameJoystick& s) {
    s.joystick = Engine::Ref<Engine::RectTransform>(Engine::RectOf(base));
    s.handle = Engine::Ref<Engine::RectTransform>(Engine::RectOf(knob));
  });
  RunFrames(2);
  Engine::PointerEventData down;
  down.position = WindowPoint({540, 1500});
  stick.OnPointerDown(down);
  Engine::PointerEventData drag;
  drag.position = WindowPoint({740, 1500});
  stick.OnDrag(drag);
  // From 540 to 740 is 200 pixels to the right, twice the radius, so the value is cut to (1, 0).
  // It reaches the game within the drag itself, as no frame has run since.
  EXPECT_EQ(game.Movement(), glm::vec2(1, 0)) << "the hero is told to walk";
  // The finger is still down and no pointer-up is ever sent, so the load alone has to clear the
  // stick.
  Managers::GameEntry::Scene()->LoadScene("Assets/Scenes/Arena.scene");
  ASSERT_TRUE(RunUntil([] { return !Managers::GameEntry::Scene()->IsLoading(); }, 10));
  EXPECT_EQ(stick.Input(), glm::vec2(0.0f));
  EXPECT_FALSE(stick.IsDragging());
  EXPECT_FALSE(base.ActiveSelf());
}

TEST_F(Indicators, TheGuidanceArrowPointsAtTheTargetAndHidesWhenItWouldSitOnIt) {
  auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
  catalogue.InstantiateNow("Assets/Arts/Components/Cameras/Cameras.prefab");
  // The GUI prefab brings the GUIManager that is asked for its navigation below, so it must be in
  // the world first.
  catalogue.InstantiateNow("Assets/Arts/Components/GUI/GUI.prefab");
  MakeLevel();
  Managers::GameManager& game = MakeSession();
  Components::UINavigation* nav = Managers::GUIManager::Current()->UINavigation();
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->NavHint(), nullptr);
  ASSERT_NE(nav->TaskMark(), nullptr);

  // The flag is static and belongs to no one quest manager, so the test sets it for each part
  // instead of relying on its starting value.
  Managers::QuestManager::IsCurrentQuestGuiding = false;
  nav->UpdateNavigationPos({10, 0, 0});
  RunFrames(3);
  EXPECT_FALSE(nav->NavHint()->ActiveSelf()) << "no guidance while the quest does not guide";
  EXPECT_FALSE(nav->TaskMark()->ActiveSelf());

  Managers::QuestManager::IsCurrentQuestGuiding = true;
  // The target is given again after the flag changes, and the frames that follow let the arrow and
  // the mark move.
  nav->UpdateNavigationPos({10, 0, 0});
  RunFrames(3);
  const glm::vec3 heart = game.Player()->Position();
  ASSERT_TRUE(nav->NavHint()->ActiveSelf());
  EXPECT_TRUE(nav->TaskMark()->ActiveSelf());
  EXPECT_NEAR(nav->TaskMark()->Position().x, 10, 1e-4f);
  const glm::vec3 arrow = nav->NavHint()->Position();
  // Measured in the plane from the player's Position(), leaving depth out; the arrow itself stays
  // at z = 0.
  EXPECT_NEAR(glm::distance(glm::vec2(arrow), glm::vec2(heart)), 2, 1e-3f) << "two units from the hero";
  EXPECT_FLOAT_EQ(arrow.z, 0);
  // The angle runs from the arrow to the target, not from the hero. Taking off 90 allows for art
  // that points up, and adding 360 brings the negative result into the range Euler angles are read
  // in. For an arrow at (2, 0) that is 0 - 90 + 360 = 270.
  const float expected = std::atan2(0 - arrow.y, 10 - arrow.x) * 180 / 3.14159265f - 90 + 360;
  EXPECT_NEAR(nav->NavHint()->EulerAngles().z, expected, 0.05f) << "the art points up, turned to the target";

  // A step from the target, the arrow would sit on it: hidden, and shown again once the hero walks away.
  game.Player()->Controller()->Teleport({9, 0, 0});
  RunFrames(3);
  // The target is now about one unit away, less than the two units at which the arrow sits, so the
  // arrow would land past it. The mark on the target stays.
  EXPECT_FALSE(nav->NavHint()->ActiveSelf());
  EXPECT_TRUE(nav->TaskMark()->ActiveSelf());
  game.Player()->Controller()->Teleport({0, 0, 0});
  RunFrames(3);
  EXPECT_TRUE(nav->NavHint()->ActiveSelf());

  // The quest still guides, so it is the missing target that hides both, and it does so without a
  // frame in between.
  nav->UpdateNavigationByTransform(nullptr);
  EXPECT_FALSE(nav->NavHint()->ActiveSelf()) << "no target, no guidance";
  EXPECT_FALSE(nav->TaskMark()->ActiveSelf());
}

}  // namespace
