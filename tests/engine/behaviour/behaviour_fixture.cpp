/*
 * Implements the tasks and the world that behaviour tree tests share. Tasks write what they do to
 * one journal, which tests compare line by line, and take the hero's distance from the Sight on
 * their entity. SetUp registers the types, clears the shared state and assembles a world over a
 * fresh folder; a test then writes a tree file, spawns a runner for it and runs frames.
 */
#include "tests/engine/behaviour/behaviour_fixture.h"

#include <algorithm>
#include <fstream>

#include "engine/content/type_catalogue.h"

namespace BehaviourTests {

std::vector<std::string>& Journal() {
  // One list serves the whole process and outlives each test, so SetUp has to clear it.
  static std::vector<std::string> journal;
  return journal;
}

int Count(std::string_view line) { return static_cast<int>(std::count(Journal().begin(), Journal().end(), line)); }

Engine::TaskStatus Near::OnUpdate() {
  return GetComponent<Sight>()->distance < range.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

// The comparison is strict: with range 5 and margin 1, a distance of 4 already fails.
Engine::TaskStatus Close::OnUpdate() {
  return GetComponent<Sight>()->distance < range.Value() - margin ? Engine::TaskStatus::Success
                                                                  : Engine::TaskStatus::Failure;
}

void Act::OnStart() {
  // A task can be started again when its tree restarts. With the old count, a task of 3 ticks
  // would answer on the first tick of its second run.
  done = 0;
  Journal().push_back("start " + label);
}

Engine::TaskStatus Act::OnUpdate() {
  ++done;
  Journal().push_back("tick " + label);
  // With 3 ticks, the first two updates answer Running and the third gives the result.
  if (ticks == 0 || done < ticks) return Engine::TaskStatus::Running;
  return result;
}

Engine::TaskStatus Stumble::OnUpdate() {
  if (GetComponent<Sight>()->distance < 1) throw std::runtime_error("tripped over a root");
  return Engine::TaskStatus::Running;
}

int Pulse::beats = 0;

namespace {
// The beat comes before the wait, so the frame that starts the routine is counted too.
Engine::Routine Beat() {
  for (;;) {
    ++Pulse::beats;
    co_await Engine::WaitNextFrame();
  }
}
}  // namespace

void Pulse::OnStart() { StartRoutine(Beat()); }

Engine::TaskStatus Report::OnUpdate() {
  const Engine::Entity* entity = target.Value().TryGet();
  Journal().push_back(fmt::format("speed {} charges {} angry {} target {}", speed.Value(), charges.Value(),
                                  angry.Value(), entity ? entity->Name() : "none"));
  // The time is added after the line is written, through the shared variable, so it lands in the
  // tree's own set.
  clock.SetValue(clock.Value() + DeltaTime());
  return Engine::TaskStatus::Running;
}

// These are the names that tree files give as a type. SetUp calls this for each test, so the same
// names are registered repeatedly in one process.
void RegisterTypes() {
  Engine::RegisterBehaviourTypes();
  auto& types = Engine::TypeCatalogue::Get();
  types.Register<Sight>("BehaviourTests::Sight");
  Engine::TaskTypes::Register<Near>("Near");
  Engine::TaskTypes::Register<Act>("Act");
  Engine::TaskTypes::Register<Stumble>("Stumble");
  Engine::TaskTypes::Register<Pulse>("Pulse");
  Engine::TaskTypes::Register<Report>("Report");
  Engine::TaskTypes::Register<Close>("Close");
}

void BehaviourFixture::SetUp() {
  WorldFixture::SetUp();
  RegisterTypes();
  Journal().clear();
  Pulse::beats = 0;
  std::filesystem::create_directories(_folder / "Assets");
  WorldSystems systems;
  systems.assetsRoot = _folder.Path();
  systems.behaviour = true;
  Assemble(std::move(systems));
  _catalogue = World().GetSystem<Engine::AssetCatalogue>();
}

void BehaviourFixture::Write(std::string_view address, std::string_view text) {
  // The address already carries its folder and kind: Assets/AI/Wolf.tree becomes
  // Assets/AI/Wolf.tree.yaml.
  const auto file = _folder / (std::string(address) + ".yaml");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

Engine::BehaviourRunner& BehaviourFixture::Spawn(std::string name, std::string_view address, float distance) {
  Engine::Entity& entity = World().CreateEntity(std::move(name));
  entity.AddComponent<Sight>().distance = distance;
  auto& runner = entity.AddComponent<Engine::BehaviourRunner>();
  // The tree starts in a later frame, so a test can still set overrides on the returned runner.
  runner.tree = Engine::AssetRef<Engine::BehaviourTree>(address);
  runner.SetTracing(true);
  return runner;
}

}  // namespace BehaviourTests
