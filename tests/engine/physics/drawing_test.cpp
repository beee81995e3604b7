// The renderer draws an interpolated body where physics puts it between steps, not where it stands.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/support/drawing_fixture.h"
#include "world_assembly.h"

namespace {

class DrawnBodies : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer();
    WorldSystems systems;
    systems.physics = true;
    Assemble(std::move(systems));
    Engine::Physics::Of(World()).SetGravity({0, 0});
  }
};

TEST_F(DrawnBodies, ACartIsDrawnBetweenItsLastTwoSteps) {
  auto& camera = AddCamera();
  auto& sprite = AddSprite(FlatSprite(20, kVermilion), {0, 0, 0});  // 0.2 units wide
  Engine::Entity& cart = sprite.GetEntity();
  auto& body = cart.AddComponent<Engine::RigidBody>();
  body.interpolation = Engine::BodyInterpolation::Interpolate;
  body.Refresh();
  body.SetVelocity({30, 0});  // 0.6 a step
  // Frames of 1/60 s: after the fourth, three steps are done and a third of the next is owed.
  const Engine::Image frame = (RunFrames(3), DrawFrame());
  EXPECT_EQ(Engine::Physics::Of(World()).StepCount(), 3u);
  const float stands = cart.Position().x;
  EXPECT_NEAR(stands, 1.8f, 1e-4f);
  const float drawn = stands - 0.6f * (1 - World().Time().PhysicsAlpha());
  EXPECT_NEAR(drawn, 1.4f, 0.01f);
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({drawn, 0, 0})), kVermilion));
  EXPECT_TRUE(Near(PixelAt(frame, camera.WorldToScreenPoint({stands, 0, 0})), kPaper));
}

}  // namespace
