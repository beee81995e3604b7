// Any bytes as a dialogue script: the loader either makes a library or reports errors, each at a line of
// the file; every node of a library then plays to its end with a view that continues each line and picks
// the first option at once, and completes once. A @jump cycle is cut by the loop guard.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/dialogue/library.h"
#include "engine/dialogue/runner.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace Engine::Dialogue;

Engine::Routine WaitAFrame() { co_await Engine::WaitNextFrame(); }

/// Continues each line and picks the first option inside the call.
class EagerView final : public Engine::Component, public Presenter {
 public:
  void DialogueStarted() override {}
  void RunLine(const Line& line, Continue done) override {
    // The speaker is the text's start: a view cuts it off the text.
    FUZZ_CHECK(line.text.starts_with(line.speaker));
    done();
  }
  void RunOptions(std::span<const Option>, Choose pick) override { pick(0); }
  void DialogueComplete() override {}
};

struct Setup {
  Setup() {
    Fuzz::QuietLog();
    commands->Add("block", [] {});
    commands->Add("get_coins", [this](int delta) { variables->Set("$coins", double(delta)); });
    commands->Add("add_attr", [](int, float) {});
    commands->Add("trigger_quest_event", [](std::string) {});
    commands->Add("open_map", [](int) { return WaitAFrame(); });
    commands->Add("enumerator_call", [](std::string) { return WaitAFrame(); });
    commands->Declare("teleport", {ArgumentType::Int}, false);
    variables->Declare("$nickname", ValueType::String);
    variables->Declare("$is_unlock", ValueType::Bool);
    variables->Declare("$coins", ValueType::Number);
    variables->Declare("$anchor_id", ValueType::Number);
    Engine::Entity& entity = world.CreateEntity("Dialogue");
    view = &entity.AddComponent<EagerView>();
    runner = &entity.AddComponent<Runner>();
    runner->SetPresenter(*view);
    runner->started.AddListener([this] { ++started; });
    runner->completed.AddListener([this] { ++completed; });
  }
  Engine::World world{Engine::WorldOptions::FixedStep()};
  std::shared_ptr<Commands> commands = std::make_shared<Commands>();
  std::shared_ptr<Variables> variables = std::make_shared<Variables>();
  EagerView* view = nullptr;
  Runner* runner = nullptr;
  int started = 0;
  int completed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Setup setup;
  LoadReport report;
  const std::string text(Fuzz::Text(data, size));
  auto library = Library::Load({{"Assets/Dialogue/fuzz.dlg", text}}, setup.commands, setup.variables, report);
  FUZZ_CHECK(!library == !report.errors.empty());
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  for (const auto& message : report.errors) {
    FUZZ_CHECK(message.starts_with("Assets/Dialogue/fuzz.dlg:"));
    const int line = std::atoi(message.c_str() + 25);
    FUZZ_CHECK(line >= 1 && line <= lines);
  }
  if (!library) return 0;
  setup.variables->Set("$nickname", "<color=red>阿九</color>");
  setup.variables->Set("$is_unlock", size % 2 == 0);
  setup.variables->Set("$coins", double(size));
  setup.variables->Set("$anchor_id", 3);
  setup.runner->SetLibrary(library);
  // Node names are not listed by the library; the script's own @node lines name them.
  std::size_t at = 0;
  while ((at = text.find("@node ", at)) != std::string::npos) {
    at += 6;
    const std::string name = text.substr(at, text.find_first_of("\r\n", at) - at);
    if (!library->HasNode(name)) continue;
    if (!setup.runner->StartDialogue(name)) continue;
    for (int frame = 0; frame < 8 && setup.runner->IsDialogueRunning(); ++frame) setup.world.Frame();
    setup.runner->Stop();
    FUZZ_CHECK(!setup.runner->IsDialogueRunning());
    FUZZ_CHECK(setup.started == setup.completed);
  }
  setup.runner->SetLibrary(nullptr);
  return 0;
}
