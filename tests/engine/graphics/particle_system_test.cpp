#include "engine/graphics/particle_system.h"

#include <gtest/gtest.h>

#include "engine/graphics/trail_renderer.h"
#include "engine/scene/world.h"
#include "tests/support/drawing_fixture.h"

namespace {

using Engine::ParticleSystem;

class Particles : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseAnimation();
  }
  /// A one-second effect: a burst of 10 at its start, each particle living half a second.
  ParticleSystem& Spark(bool destroyOnEnd = true) {
    auto& entity = World().CreateEntity("Spark");
    auto& system = entity.AddComponent<ParticleSystem>();
    system.duration = 1;
    system.bursts = {{0, 10}};
    system.lifetime = {0.5f, 0.5f};
    system.destroyOnEnd = destroyOnEnd;
    return system;
  }
};

TEST_F(Particles, AnEffectEndsOnTheFirstFramePastItsDurationAndNeverWhilePaused) {
  const struct {
    const char* name;
    float timeScale;
    bool unscaled;
    bool ends;
  } cases[] = {{"scaled", 1, false, true}, {"paused", 0, false, false}, {"unscaled while paused", 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World().Time().SetTimeScale(c.timeScale);
    auto& spark = Spark();
    spark.unscaledTime = c.unscaled;
    Engine::Ref<Engine::Entity> entity(spark.GetEntity());
    RunFrames(1);
    EXPECT_EQ(spark.ParticleCount(), c.ends ? 10 : 0);
    // Time is counted as the frame loop hands it out, a float a frame.
    const double frame = static_cast<float>(kFrame);
    double counted = frame;
    while (counted + frame <= 1.0) {
      RunFrames(1);
      counted += frame;
      ASSERT_TRUE(entity) << "ended after " << counted << " s";
    }
    RunFrames(1);  // the first frame past the duration
    EXPECT_EQ(!entity, c.ends);
    RunFrames(120);
    EXPECT_EQ(!entity, c.ends);
    if (entity) entity->Destroy();
    World().Time().SetTimeScale(1);
    RunFrames(1);
  }
}

TEST_F(Particles, BurstsAndARateLetParticlesOutUpToTheLimit) {
  auto& system = Spark(false);
  system.Stop(true);
  system.bursts = {{0, 5}, {0.5f, 5}};
  system.rate = 60;
  system.lifetime = {10, 10};
  system.maxParticles = 1000;
  system.Play();
  RunFrames(29);  // just short of 0.5 s: the first burst and 29 by rate; the second is due at 0.5
  EXPECT_NEAR(system.ParticleCount(), 5 + 29, 1);
  RunFrames(3);
  EXPECT_NEAR(system.ParticleCount(), 5 + 5 + 32, 1);
  system.maxParticles = 50;
  RunFrames(60);
  EXPECT_EQ(system.ParticleCount(), 50);
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_TRUE(system.IsPlaying()) << "particles still alive";
}

TEST_F(Particles, ALoopingSystemBurstsEachPassUntilStopped) {
  auto& system = Spark(false);
  system.looping = true;
  system.duration = 0.25f;
  system.bursts = {{0, 3}};
  system.lifetime = {10, 10};
  system.Play();
  RunFrames(59);  // just short of four passes
  EXPECT_EQ(system.ParticleCount(), 12);
  system.Stop();
  RunFrames(60);
  EXPECT_EQ(system.ParticleCount(), 12);
  EXPECT_TRUE(system.IsPlaying());
  system.Stop(true);
  EXPECT_FALSE(system.IsPlaying());
  system.Play();
  RunFrames(1);
  EXPECT_EQ(system.ParticleCount(), 3) << "playing again starts afresh";
}

TEST_F(Particles, AStoppedSystemStepsAgainOncePlayedEmittedOrEnabled) {
  enum class Wake { Play, Emit, Enable };
  const struct {
    const char* name;
    Wake wake;
    int count;
  } cases[] = {{"played", Wake::Play, 10}, {"emitted", Wake::Emit, 4}, {"enabled again", Wake::Enable, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Others around it, so that it leaves and rejoins the frame's effects among them.
    ParticleSystem* others[] = {&Spark(false), &Spark(false)};
    auto& system = Spark(false);
    system.Stop(true);
    RunFrames(2);
    switch (c.wake) {
      case Wake::Play:
        system.Play();
        break;
      case Wake::Emit:
        system.Emit(4);
        break;
      case Wake::Enable:
        system.Emit(4);
        system.SetEnabled(false);
        others[0]->GetEntity().Destroy();
        RunFrames(45);
        EXPECT_EQ(system.ParticleCount(), 4) << "a disabled system stands still";
        EXPECT_EQ(others[1]->ParticleCount(), 0) << "the others step on without it";
        others[0] = nullptr;
        system.SetEnabled(true);
        break;
    }
    RunFrames(1);
    EXPECT_EQ(system.ParticleCount(), c.count);
    RunFrames(40);  // past the particles' half-second life
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(system.IsPlaying(), c.wake == Wake::Play) << "only a played one is still within its second";
    for (ParticleSystem* other : others) {
      if (other) other->GetEntity().Destroy();
    }
    system.GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Particles, LocalParticlesMoveWithTheirEntityAndWorldOnesStayWhereTheyWereBorn) {
  for (auto space : {Engine::SimulationSpace::Local, Engine::SimulationSpace::World}) {
    SCOPED_TRACE(space == Engine::SimulationSpace::Local ? "local" : "world");
    UseRenderer(200, 200);
    AddCamera({0, 0}, 5);
    auto& system = Spark(false);
    system.Stop(true);
    system.simulationSpace = space;
    system.speed = {0, 0};
    system.radius = 0;
    system.size = {1, 1};
    system.lifetime = {10, 10};
    system.Play();
    RunFrames(1);
    system.GetEntity().SetPosition({3, 0, 0});
    const Engine::Image frame = DrawFrame();
    // 20 pixels a unit: the square is at the centre (world) or 60 pixels to the right (local).
    const int atOrigin = CountInk(frame, {90, 90, 20, 20}, kPaper);
    const int atEntity = CountInk(frame, {150, 90, 20, 20}, kPaper);
    if (space == Engine::SimulationSpace::World) {
      EXPECT_GT(atOrigin, 300);
      EXPECT_EQ(atEntity, 0);
    } else {
      EXPECT_EQ(atOrigin, 0);
      EXPECT_GT(atEntity, 300);
    }
    system.GetEntity().Destroy();
    World().FindFirst<Engine::Camera>()->GetEntity().Destroy();
    RunFrames(1);
  }
}

TEST_F(Particles, ColourAndSizeChangeOverALife) {
  UseRenderer(200, 200);
  AddCamera({0, 0}, 5);
  auto& system = Spark(false);
  system.Stop(true);
  system.speed = {0, 0};
  system.radius = 0;
  system.lifetime = {1, 1};
  system.size = {2, 2};
  system.sizeOverLife = {1, 0};
  system.colorOverLife = {Engine::Color::Hex(0xc8372d), Engine::Color::Hex(0x3a9a7a)};
  system.Play();
  RunFrames(1);
  Engine::Image young = DrawFrame();
  EXPECT_PRED3(Near, PixelAt(young, {100, 100, 0}), kVermilion, 8);
  EXPECT_GT(CountInk(young, {60, 60, 80, 80}, kPaper), 1200);
  RunFrames(44);  // three quarters of its life: a quarter of its size, mostly jade
  Engine::Image old = DrawFrame();
  EXPECT_LT(CountInk(old, {60, 60, 80, 80}, kPaper), 500);
  const Engine::Color32 middle = PixelAt(old, {100, 100, 0});
  EXPECT_GT(middle.g, middle.r);
}

class Trails : public Testing::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    UseAnimation();
  }
};

TEST_F(Trails, ARibbonFollowsRecentPositionsAndFadesWithAge) {
  UseRenderer(200, 200);
  AddCamera({0, 0}, 5);
  auto& entity = World().CreateEntity("Arrow");
  entity.SetPosition({-4, 0, 0});
  auto& trail = entity.AddComponent<Engine::TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  trail.startWidth = 0.5f;
  trail.endWidth = 0.5f;
  trail.startColor = Engine::Color::Hex(0x1e1e1e);
  trail.endColor = Engine::Color::Hex(0x1e1e1e);
  for (int frame = 0; frame < 20; ++frame) {
    entity.SetPosition({-4 + 0.2f * frame, 0, 0});
    RunFrames(1);
  }
  EXPECT_EQ(trail.PointCount(), 20);
  Engine::Image frame = DrawFrame();
  // From x = -4 to -0.2: pixels 20 to 96 along the middle row are inked; right of the arrow is paper.
  EXPECT_GT(CountInk(frame, {24, 97, 68, 6}, kPaper), 350);
  EXPECT_EQ(CountInk(frame, {110, 90, 60, 20}, kPaper), 0);
  // Standing still, the points age out; the entity's own point stays the head.
  RunFrames(40);
  EXPECT_LE(trail.PointCount(), 1);
  frame = DrawFrame();
  EXPECT_EQ(CountInk(frame, {0, 90, 200, 20}, kPaper), 0);
  // A teleport with the trail cleared draws no streak across the map.
  RunFrames(1);
  trail.Clear();
  entity.SetPosition({4, 0, 0});
  RunFrames(1);
  frame = DrawFrame();
  EXPECT_EQ(CountInk(frame, {0, 90, 160, 20}, kPaper), 0);
}

TEST_F(Trails, ATrailIsLeftOutOnlyWhenNoneOfItsRibbonReachesTheView) {
  // The view spans -5 to 5 each way, 20 pixels to the unit.
  struct Case {
    const char* name;
    float y;
    float width;
    Engine::RectInt inked;  // where the ribbon shows; empty when it is wholly off
  };
  const Case cases[] = {
      {"across the middle", 0, 0.5f, {0, 95, 200, 10}},
      {"above the view, its width reaching in", 5.2f, 1.0f, {0, 0, 200, 5}},
      {"wholly above the view", 8, 1.0f, {}},
  };
  UseRenderer(200, 200);
  AddCamera({0, 0}, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& entity = World().CreateEntity("Arrow");
    entity.SetPosition({-8, c.y, 0});
    auto& trail = entity.AddComponent<Engine::TrailRenderer>();
    trail.time = 1;
    trail.startWidth = c.width;
    trail.endWidth = c.width;
    trail.startColor = Engine::Color::Hex(0x1e1e1e);
    trail.endColor = Engine::Color::Hex(0x1e1e1e);
    // From far left of the view to far right of it: no point of the ribbon lies inside.
    RunFrames(1);
    entity.SetPosition({8, c.y, 0});
    RunFrames(1);
    Engine::Image frame = DrawFrame();
    if (c.inked.width > 0) {
      EXPECT_GT(CountInk(frame, c.inked, kPaper), c.inked.width * 2);
    } else {
      EXPECT_EQ(Renderer().Stats().vertices, 0);
    }
    EXPECT_EQ(CountInk(frame, {0, 10, 200, 80}, kPaper), 0);
    entity.Destroy();
    RunFrames(1);
  }
}

}  // namespace
