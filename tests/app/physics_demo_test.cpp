// The physics demo scene loads from Assets/, and its coins and lanterns fall into the pen and settle.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/asset_catalogue.h"
#include "engine/physics/physics.h"
#include "tests/support/drawing_fixture.h"
#include "world_assembly.h"

namespace {

class PhysicsDemo : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseRenderer();
    WorldSystems systems;
    systems.physics = true;
    Assemble(std::move(systems));
    UseAssets().LoadSceneNow("Assets/Scenes/PhysicsDemo.scene");
  }
  /// Saves the frame in the build tree (build/<preset>/), for a person to look at.
  static void Keep(const Engine::Image& frame, const std::string& name) {
    frame.SavePng(std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / name);
  }
};

TEST_F(PhysicsDemo, CoinsAndLanternsFallIntoThePenAndSettle) {
  const auto bodies = World().FindAll<Engine::RigidBody>();
  ASSERT_EQ(bodies.size(), 12u);
  std::vector<float> start;
  for (auto* body : bodies) {
    EXPECT_EQ(body->interpolation, Engine::BodyInterpolation::Interpolate);
    start.push_back(body->Position().y);
  }
  RunFrames(40);
  const Engine::Image falling = DrawFrame();
  Keep(falling, "physics-demo-falling.png");
  // Every one has fallen; some lie on the upper plank by now.
  for (std::size_t i = 0; i < bodies.size(); ++i) EXPECT_LT(bodies[i]->Position().y, start[i] - 0.2f);
  RunSeconds(8);
  const Engine::Image settled = DrawFrame();
  Keep(settled, "physics-demo-settled.png");
  // None got out of the pen, and nearly all came down past the lower plank.
  int down = 0;
  for (auto* body : bodies) {
    SCOPED_TRACE(body->GetEntity().Path());
    EXPECT_LT(std::abs(body->Position().x), 2.35f);
    EXPECT_GT(body->Position().y, -4.0f);
    EXPECT_LT(body->Position().y, 3.0f);
    down += body->Position().y < -1.0f;
  }
  EXPECT_GE(down, 10);
  // The heap on the floor is drawn: gold coins near the bottom of the frame.
  EXPECT_GT(CountInk(settled, {40, 700, 460, 180}, kPaper), 3000);
}

}  // namespace
