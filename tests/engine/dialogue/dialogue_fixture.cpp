/*
 * Builds the world that the dialogue tests share: one entity carrying the presenter and the
 * runner, plus the variables and commands that scripts are checked against. Commands and variables
 * are held by shared pointer and passed to each load, so a value a test sets after loading is seen
 * when the script runs.
 */
#include "tests/engine/dialogue/dialogue_fixture.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace Testing {
namespace {

using Engine::Routine;

// The name is taken by value because the coroutine may outlive the caller's string. "instant"
// finishes without opening a screen; otherwise the routine waits until screenOpen is false again.
Routine OpenScreen(DialogueWorld* world, std::string name) {
  if (name == "instant") co_return;
  world->screenOpen = true;
  co_await Engine::Until([world] { return !world->screenOpen; });
}

// Throws after a suspension, so the error arises when the routine is resumed, not when the command
// is called.
Routine ExplodeLater() {
  co_await Engine::WaitNextFrame();
  throw std::runtime_error("the kiln cracked");
}

}  // namespace

void DialogueWorld::SetUp() {
  WorldFixture::SetUp();
  started = 0;
  completed = 0;
  screenOpen = false;
  Engine::Entity& entity = World().CreateEntity("Dialogue");
  _view = &entity.AddComponent<RecordingPresenter>();
  _runner = &entity.AddComponent<Engine::Dialogue::Runner>();
  _runner->SetPresenter(*_view);
  _runner->started.AddListener([this] { ++started; });
  _runner->completed.AddListener([this] { ++completed; });

  using Engine::Dialogue::ValueType;
  _variables = std::make_shared<Engine::Dialogue::Variables>();
  _variables->Declare("$nickname", ValueType::String);
  _variables->Declare("$is_unlock", ValueType::Bool);
  _variables->Declare("$anchor_id", ValueType::Number);
  _variables->Declare("$statue_dialogue", ValueType::Number);
  _variables->Declare("$need_coins", ValueType::Number);
  _variables->Declare("$coins", ValueType::Number);

  _commands = std::make_shared<Engine::Dialogue::Commands>();
  auto& c = *_commands;
  c.Add("block", [this] { Record("@block"); });
  c.Add("respect_success", [this] { Record("@respect_success"); });
  c.Add("respect_completed", [this] { Record("@respect_completed"); });
  // The lambda's parameter types decide which arguments a script may give. With $coins at 40,
  // "@get_coins -50" leaves -10.
  c.Add("get_coins", [this](int delta) {
    Record(fmt::format("@get_coins {}", delta));
    _variables->Set("$coins", std::get<double>(_variables->Get("$coins")) + delta);
  });
  c.Add("add_attr", [this](int type, float value) { Record(fmt::format("@add_attr {} {}", type, value)); });
  c.Add("trigger_quest_event", [this](std::string id) { Record("@trigger_quest_event " + id); });
  c.Add("explode", [] { throw std::runtime_error("the forge is cold"); });
  c.Add("end_talk", [this] {
    Record("@end_talk");
    _runner->Stop();
  });
  // The entry is recorded at the call; returning a Routine is what makes the command a waiting
  // one.
  c.Add("open_map", [this](int anchor) {
    Record(fmt::format("@open_map {}", anchor));
    return OpenScreen(this, "map");
  });
  c.Add("enumerator_call", [this](std::string name) {
    Record("@enumerator_call " + name);
    return OpenScreen(this, name);
  });
  c.Add("explode_later", [] { return ExplodeLater(); });
}

Engine::Dialogue::LoadReport DialogueWorld::Check(const std::vector<Engine::Dialogue::ScriptFile>& files) {
  Engine::Dialogue::LoadReport report;
  Engine::Dialogue::Library::Load(files, _commands, _variables, report);
  return report;
}

void DialogueWorld::Load(const std::string& text) {
  Engine::Dialogue::LoadReport report;
  auto library = Engine::Dialogue::Library::Load({{kFile, text}}, _commands, _variables, report);
  for (const auto& error : report.errors) ADD_FAILURE() << error;
  // Warnings fail the test too, so scripts meant to give one go through Check.
  for (const auto& warning : report.warnings) ADD_FAILURE() << warning;
  // Keeps a null library from reaching the runner. It returns from Load only: the calling test
  // goes on.
  ASSERT_TRUE(library);
  _runner->SetLibrary(library);
}

}  // namespace Testing
