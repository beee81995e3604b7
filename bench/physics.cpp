// Our physics layer beside Box2D driven directly, in one program: 400 kinematic bullets, each casting one
// ray a step, fly through an arena of 150 dynamic bodies and walls; a bullet that meets something turns
// back. Both sides build the same arena from the same numbers and run the same steps. Our side runs whole
// frames of the engine (one 0.02 s step each), so its figure includes the hooks, the poses written into the
// entities and the frame loop itself. Run it on one core: taskset -c 2 build/release/bench/bench_physics
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "world_assembly.h"

// Every allocation of the program is counted, so that the ray path can show it allocates nothing.
namespace {
// Relaxed order is enough for its updates, because the counter only has to lose no increment; no
// other data is published through it.
std::atomic<long long> allocations{0};
}
// The default array form of new calls this one, so vectors and arrays are counted too. malloc(0)
// may return null, which would look like a failure here, so a request for zero bytes asks for one.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete have to hand it
// to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kBullets = 400;
constexpr int kBodies = 150;
constexpr float kHalf = 20;  // the arena is 40 by 40
// Both sides use this for the step length and for the distance a bullet covers in a step: 12 *
// 0.02 = 0.24 units.
constexpr float kStep = 0.02f;
constexpr float kBulletSpeed = 12;
constexpr int kWarmSteps = 50;
constexpr int kSteps = 1500;
constexpr int kWallLayer = 6;
constexpr int kBodyLayer = 9;

struct Placed {
  glm::vec2 at;
  glm::vec2 velocity;
  // Half the side of a box or the radius of a circle. Bullets carry 0, as they have no shape on
  // either side.
  float size;
  bool box;
};

/// The arena's numbers, the same for both sides.
struct Plan {
  std::vector<Placed> bodies;
  std::vector<Placed> bullets;
  std::vector<glm::vec4> walls;  // centre and size
  std::vector<glm::vec2> kicks;  // a push for each body every second
};

// Built on the first call and shared afterwards, so both benchmarks read identical numbers. The
// seed is fixed, and the values depend on the order of the draws: adding or moving one changes
// everything drawn after it.
const Plan& ThePlan() {
  static const Plan plan = [] {
    Plan p;
    std::mt19937 random(19);
    // Centres stay within 18 of the middle. The outer walls' inner faces are at 19.5 and the
    // largest body reaches 0.6 from its centre, so no body starts inside an outer wall.
    std::uniform_real_distribution<float> inside(-kHalf + 2, kHalf - 2);
    std::uniform_real_distribution<float> unit(-1, 1);
    p.walls = {
        {0, -kHalf, 2 * kHalf, 1}, {0, kHalf, 2 * kHalf, 1}, {-kHalf, 0, 1, 2 * kHalf}, {kHalf, 0, 1, 2 * kHalf}};
    for (int i = 0; i < 12; ++i)
      p.walls.push_back({inside(random), inside(random), 0.5f + 3 * std::abs(unit(random)), 0.5f});
    for (int i = 0; i < kBodies; ++i) {
      // Sizes run from 0.3 to 0.6, and every third body is a box: 50 boxes and 100 circles.
      p.bodies.push_back({{inside(random), inside(random)},
                          {3 * unit(random), 3 * unit(random)},
                          0.3f + 0.3f * std::abs(unit(random)),
                          i % 3 == 0});
      // A force held for one step: on a body of mass 1, 150 * 0.02 changes the speed by up to 3
      // along each axis.
      p.kicks.push_back({150 * unit(random), 150 * unit(random)});
    }
    for (int i = 0; i < kBullets; ++i) {
      const float angle = 3.14159265f * unit(random);
      p.bullets.push_back({{inside(random), inside(random)},
                           {std::cos(angle) * kBulletSpeed, std::sin(angle) * kBulletSpeed},
                           0,
                           false});
    }
    return p;
  }();
  return plan;
}

long long rayAllocations = 0;
long long rays = 0;

// ---- Our layer.

/// Flies its kinematic body by one ray a step over the distance it covers, turning back at what it meets.
class Bullet final : public Engine::Component {
 public:
  glm::vec2 velocity{0.0f};

 protected:
  // As the game's bullets do, it takes its body and the physics once, when it wakes.
  void OnWake() override {
    _body = GetComponent<Engine::RigidBody>();
    _physics = &Engine::Physics::Of(GetWorld());
  }
  // Casts along this step's path before moving, so the bullet stops at a surface instead of
  // passing through it. It has no collider, so bullets never meet each other.
  void OnPhysicsStep() override {
    auto& body = *_body;
    const glm::vec2 from = body.Position();
    const glm::vec2 step = velocity * kStep;
    // The hits go into a fixed array on the stack, so the caller adds no allocation to the count
    // taken around the ray.
    std::array<Engine::RaycastHit, 8> hits;
    const long long before = allocations.load(std::memory_order_relaxed);
    const int count =
        _physics->Raycast(from, velocity, glm::length(step),
                          Engine::PhysicsLayers::Bit(kWallLayer) | Engine::PhysicsLayers::Bit(kBodyLayer), hits);
    // The counter is program-wide, so an allocation made by another thread during the ray would be
    // counted here too.
    rayAllocations += allocations.load(std::memory_order_relaxed) - before;
    ++rays;
    if (count > 0) {
      // The velocity is turned first, so the small offset points back the way the bullet came.
      // With velocity (12, 0) and a hit at x = 5, the bullet is placed at 4.988 and its next ray
      // starts clear of the surface.
      velocity = -velocity;
      body.MovePosition(hits[0].point + velocity * 0.001f);
    } else {
      body.MovePosition(from + step);
    }
  }

 private:
  Engine::RigidBody* _body = nullptr;
  Engine::Physics* _physics = nullptr;
};

/// Pushes its body once a second so that the arena never comes to rest.
class Kicker final : public Engine::Component {
 public:
  glm::vec2 kick{0.0f};
  int steps = 0;

 protected:
  void OnPhysicsStep() override {
    // The count is raised before the test, so the first push comes on the 50th step, not the
    // first; 50 steps of 0.02 s make one second.
    if (++steps % 50 == 0) GetComponent<Engine::RigidBody>()->AddForce(kick);
  }
};

std::unique_ptr<Engine::World> OurArena() {
  auto world = std::make_unique<Engine::World>(Engine::WorldOptions::FixedStep(kStep));
  WorldSystems systems;
  systems.physics = true;
  AssembleWorld(*world, std::move(systems));
  Engine::Physics::Of(*world).SetGravity({0, 0});
  const Plan& plan = ThePlan();
  world->Build([&] {
    for (glm::vec4 w : plan.walls) {
      auto& wall = world->CreateEntity("Wall");
      wall.SetLayer(kWallLayer);
      wall.SetPosition({w.x, w.y, 0});
      // The collider takes full width and height, where Box2D's SetAsBox takes halves; hence also
      // the doubled size for the box bodies below.
      wall.AddComponent<Engine::BoxCollider>().size = {w.z, w.w};
    }
    for (std::size_t i = 0; i < plan.bodies.size(); ++i) {
      const Placed& b = plan.bodies[i];
      auto& e = world->CreateEntity("Body");
      e.SetLayer(kBodyLayer);
      e.SetPosition({b.at, 0});
      e.AddComponent<Engine::RigidBody>();
      if (b.box) {
        e.AddComponent<Engine::BoxCollider>().size = {2 * b.size, 2 * b.size};
      } else {
        e.AddComponent<Engine::CircleCollider>().radius = b.size;
      }
      e.AddComponent<Kicker>().kick = plan.kicks[i];
    }
    for (const Placed& b : plan.bullets) {
      auto& e = world->CreateEntity("Bullet");
      e.SetPosition({b.at, 0});
      e.AddComponent<Engine::RigidBody>().bodyType = Engine::BodyType::Kinematic;
      e.AddComponent<Bullet>().velocity = b.velocity;
    }
  });
  // This frame runs before the caller's warm-up, and the direct side makes up for it with one
  // extra warm step.
  world->Frame();
  return world;
}

double ourStep = 0;
double directStep = 0;
double ourCpu = 0;
double directCpu = 0;

void OurLayer(benchmark::State& state) {
  auto world = OurArena();
  const Plan& plan = ThePlan();
  auto bodies = world->FindAll<Engine::RigidBody>();
  std::size_t next = 0;
  for (Engine::RigidBody* body : bodies) {
    // Bullets are kinematic and are skipped without advancing next. The velocities are dealt out
    // in the order FindAll gives, so a body gets its own planned velocity only if that is the
    // order of creation.
    if (body->bodyType == Engine::BodyType::Dynamic) body->SetVelocity(plan.bodies[next++].velocity);
  }
  for (int i = 0; i < kWarmSteps; ++i) world->Frame();
  // Cleared after the warm-up, so that the per-step counters cover only the timed frames.
  rayAllocations = 0;
  rays = 0;
  const long long before = allocations.load();
  for (auto _ : state) world->Frame();
  const double steps = static_cast<double>(state.iterations());
  state.counters["steps"] = static_cast<double>(Engine::Physics::Of(*world).StepCount());
  state.counters["ray_allocs_per_step"] = static_cast<double>(rayAllocations) / steps;
  state.counters["allocs_per_step"] = static_cast<double>(allocations.load() - before) / steps;
  state.counters["rays_per_step"] = static_cast<double>(rays) / steps;
}

// ---- Box2D directly.

struct NearestHits final : b2RayCastCallback {
  std::array<std::pair<float, b2Vec2>, 8> hits;
  int count = 0;
  float ReportFixture(b2Fixture*, const b2Vec2& point, const b2Vec2&, float fraction) override {
    if (count < static_cast<int>(hits.size())) hits[count++] = {fraction, point};
    // Returning 1 lets the ray go on at full length, so further fixtures are reported as well.
    // Box2D reports them in no particular order, which is why the caller sorts by fraction.
    return 1;
  }
};

void Box2DDirect(benchmark::State& state) {
  const Plan& plan = ThePlan();
  b2World world({0, 0});
  for (glm::vec4 w : plan.walls) {
    b2BodyDef def;
    def.position = {w.x, w.y};
    b2PolygonShape box;
    box.SetAsBox(w.z / 2, w.w / 2);
    world.CreateBody(&def)->CreateFixture(&box, 1);
  }
  std::vector<b2Body*> bodies;
  for (const Placed& b : plan.bodies) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = {b.at.x, b.at.y};
    b2Body* body = world.CreateBody(&def);
    if (b.box) {
      b2PolygonShape box;
      box.SetAsBox(b.size, b.size);
      body->CreateFixture(&box, 1);
    } else {
      b2CircleShape circle;
      circle.m_radius = b.size;
      body->CreateFixture(&circle, 1);
    }
    b2MassData mass;
    body->GetMassData(&mass);
    // Gives the body mass 1 while keeping its inertia in proportion. The inertia must be divided
    // before the mass is overwritten. For a circle of radius 0.5, mass 0.785 and inertia 0.098
    // become 1 and 0.125.
    mass.I /= mass.mass;
    mass.mass = 1;
    body->SetMassData(&mass);
    body->SetLinearVelocity({b.velocity.x, b.velocity.y});
    bodies.push_back(body);
  }
  std::vector<b2Body*> bullets;
  std::vector<b2Vec2> velocities;
  for (const Placed& b : plan.bullets) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = {b.at.x, b.at.y};
    // No fixture is attached, so rays cannot hit bullets, as on our side.
    bullets.push_back(world.CreateBody(&def));
    velocities.push_back({b.velocity.x, b.velocity.y});
  }
  int steps = 0;
  // One step in the same order as ours: rays and bullet moves, then the push on every 50th step,
  // then the solver. The forces have to be applied before Step, which uses them up.
  auto step = [&] {
    ++steps;
    for (std::size_t i = 0; i < bullets.size(); ++i) {
      const b2Vec2 from = bullets[i]->GetPosition();
      const b2Vec2 to = from + kStep * velocities[i];
      NearestHits hits;
      world.RayCast(&hits, from, to);
      // Only the first count entries are filled, so the sort stops there; afterwards the smallest
      // fraction, the nearest of the kept hits, is at index 0.
      std::sort(hits.hits.begin(), hits.hits.begin() + hits.count,
                [](const auto& a, const auto& b) { return a.first < b.first; });
      if (hits.count > 0) {
        velocities[i] = -velocities[i];
        bullets[i]->SetTransform(hits.hits[0].second + 0.001f * velocities[i], 0);
      } else {
        bullets[i]->SetTransform(to, 0);
      }
    }
    if (steps % 50 == 0) {
      for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->ApplyForceToCenter({plan.kicks[i].x, plan.kicks[i].y}, true);
    }
    world.Step(kStep, 8, 3);
  };
  // 51 steps, to match the frame in OurArena plus the 50 warm frames in OurLayer.
  for (int i = 0; i < kWarmSteps + 1; ++i) step();
  for (auto _ : state) step();
}

}  // namespace

// A fixed count makes both sides time the same 1500 steps, 30 simulated seconds, instead of
// letting the library choose a count for each. The shared unit also matters: RatioReporter prints
// these times as microseconds.
BENCHMARK(Box2DDirect)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(OurLayer)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

/// Prints our step beside Box2D's as a ratio once both have run.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Compared by function name alone, because the full run name also carries the iteration
      // count.
      if (run.run_name.function_name == "Box2DDirect") {
        directStep = run.GetAdjustedRealTime();
        directCpu = run.GetAdjustedCPUTime();
      }
      if (run.run_name.function_name == "OurLayer") {
        ourStep = run.GetAdjustedRealTime();
        ourCpu = run.GetAdjustedCPUTime();
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A filter may run only one of the two benchmarks. The other time then stays 0, and no ratio
    // is printed or divided by zero.
    if (ourStep > 0 && directStep > 0) {
      std::printf(
          "physics: our step %.1f us, Box2D directly %.1f us, ratio %.2f (target 1.5 or less; our step under 300 us)\n",
          ourStep, directStep, ourStep / directStep);
      std::printf("physics: in CPU time our step %.1f us, Box2D directly %.1f us, ratio %.2f\n", ourCpu, directCpu,
                  ourCpu / directCpu);
    }
  }
};

int main(int argc, char** argv) {
  Engine::Log::SetConsoleShowsInfo(false);
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so whatever is left is unrecognised and ends
  // the program before anything runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
