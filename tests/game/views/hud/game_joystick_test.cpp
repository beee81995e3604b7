// The movement stick: proportional inside its radius, a unit vector outside, alike at every resolution.
#include "game/views/hud/game_joystick.h"

#include <gtest/gtest.h>

#include "engine/scene/entity.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "tests/support/ui_fixture.h"

namespace {

using Components::GameJoystick;

/// A stick on a full-screen touch area: a base of 300 reference pixels and a knob of 100, so a radius of
/// 100 reference pixels.
class Joystick : public Testing::UiFixture {
 protected:
  // Each call throws away the world before it, so a stick or an entity from an earlier Build must
  // not be used afterwards.
  GameJoystick& Build(int width, int height) {
    ResetWorld();
    RegisterAllTypes();
    UseUi(width, height);
    Engine::Canvas& canvas = AddCanvas("HUD");
    Engine::Entity& area =
        AddImage(canvas.GetEntity(), "Area", {0, 0}, {1080, 1920}, Engine::Color::Clear()).GetEntity();
    Engine::Entity& base = AddImage(area, "Base", {0, 0}, {300, 300}, Engine::Color::Hex(0x2B1D14, 0.5f)).GetEntity();
    Engine::Entity& knob = AddImage(base, "Knob", {0, 0}, {100, 100}, Engine::Color::Hex(0xC8372D)).GetEntity();
    // The area sleeps while the stick is added, so the component first wakes with its base and
    // knob already set.
    area.SetActive(false);
    GameJoystick& stick = area.AddComponent<GameJoystick>();
    stick.joystick = Engine::Ref<Engine::RectTransform>(Engine::RectOf(base));
    stick.handle = Engine::Ref<Engine::RectTransform>(Engine::RectOf(knob));
    area.SetActive(true);
    RunFrames(2);
    return stick;
  }
  /// Presses at one reference point (top-left origin) and drags to another.
  void Press(GameJoystick& stick, glm::vec2 at) {
    Engine::PointerEventData down;
    // Converts reference pixels to window pixels, so the same points serve every window size.
    down.position = WindowPoint(at);
    stick.OnPointerDown(down);
    RunFrames(1);
  }
  void DragTo(GameJoystick& stick, glm::vec2 to) {
    Engine::PointerEventData drag;
    drag.position = WindowPoint(to);
    stick.OnDrag(drag);
    RunFrames(1);
  }
};

TEST_F(Joystick, InsideItsRadiusTheValueIsProportionalOutsideAUnitVectorAtEveryResolution) {
  // All three share the 9:16 shape of the reference screen. In the 540 wide window, 50 reference
  // pixels are 25 window pixels, and the stick must still read the same.
  const struct {
    int width, height;
  } screens[] = {{540, 960}, {1080, 1920}, {720, 1280}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.width);
    GameJoystick& stick = Build(screen.width, screen.height);
    Engine::Entity& base = stick.joystick->GetEntity();
    EXPECT_FALSE(base.ActiveSelf()) << "hidden until touched";
    Press(stick, {300, 1500});
    EXPECT_TRUE(base.ActiveSelf());
    EXPECT_NEAR(glm::length(stick.Input()), 0, 1e-3f) << "the base comes under the finger";

    DragTo(stick, {350, 1500});
    // The radius is (300 - 100) / 2 = 100, so a drag of 50 to the right gives 0.5.
    EXPECT_NEAR(stick.Input().x, 0.5f, 0.02f);
    EXPECT_NEAR(stick.Input().y, 0, 0.02f);
    DragTo(stick, {300, 1470});
    // Reference y grows downwards: from 1500 to 1470 is 30 up, and 30 / 100 gives +0.3.
    EXPECT_NEAR(stick.Input().y, 0.3f, 0.02f) << "up on the screen is up in the world";

    DragTo(stick, {300 + 400, 1500 - 400});
    // The drag is about 566 long, far past the radius of 100, so just its direction is kept: 400 /
    // 566 is 0.7071 on each axis.
    EXPECT_NEAR(glm::length(stick.Input()), 1, 1e-4f);
    EXPECT_NEAR(stick.Input().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick.Input().y, 0.7071f, 1e-3f);
    EXPECT_NEAR(glm::length(stick.handle->AnchoredPosition()), 100, 0.5f) << "the knob stays on the rim";

    Engine::PointerEventData up;
    stick.OnPointerUp(up);
    // Letting go clears the value and the knob at once, with no frame run in between.
    EXPECT_EQ(stick.Input(), glm::vec2(0.0f));
    EXPECT_EQ(stick.handle->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(base.ActiveSelf());
  }
}

}  // namespace
