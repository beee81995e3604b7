// The behaviour-tree loader over any text, then the tree run for a few seconds of frames on an entity. A
// subtree at "Assets/Fuzz/Sub.tree" is a small tree of its own; any other address is missing. Errors are
// expected of bad text; a crash, a hang, a sanitizer report, a loaded tree whose nodes do not hang together,
// or a run that leaves a task running once the tree is switched off is a fault.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_task.h"
#include "engine/content/yaml_document.h"
#include "engine/scene/world.h"
#include "tests/fuzz/fuzz_support.h"
#include "world_assembly.h"

namespace {

int running = 0;

/// Counts its own runs, so that the fuzzer can see a task left running.
class Counted : public Engine::ActionTask {
 protected:
  void OnStart() override { ++running; }
  void OnEnd() override { --running; }
};

/// Runs until `seconds` of frame time have passed.
class Wait final : public Counted {
 public:
  static void Describe(Engine::Fields<Wait>& fields) { fields.Add("seconds", &Wait::seconds); }
  Engine::SharedFloat seconds{0.1f};

 protected:
  void OnStart() override {
    Counted::OnStart();
    _elapsed = 0;
  }
  Engine::TaskStatus OnUpdate() override {
    _elapsed += DeltaTime();
    return _elapsed >= seconds.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Running;
  }

 private:
  float _elapsed = 0;
};

/// Answers its flag and turns it over, so that aborting composites see their conditions change.
class Flip final : public Engine::ConditionTask {
 public:
  static void Describe(Engine::Fields<Flip>& fields) { fields.Add("answer", &Flip::answer); }
  Engine::SharedBool answer;

 protected:
  Engine::TaskStatus OnUpdate() override {
    const bool now = answer.Value();
    answer.SetValue(!now);
    return now ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
  }
};

/// Runs `times` ticks, then succeeds when it has a target, and throws on the tick `trip` (when above 0).
class Count final : public Counted {
 public:
  static void Describe(Engine::Fields<Count>& fields) {
    fields.Add("times", &Count::times);
    fields.Add("trip", &Count::trip);
    fields.Add("target", &Count::target);
  }
  Engine::SharedInt times{2};
  int trip = 0;
  Engine::SharedEntity target;

 protected:
  void OnStart() override {
    Counted::OnStart();
    _ticks = 0;
  }
  Engine::TaskStatus OnUpdate() override {
    ++_ticks;
    if (_ticks == trip) throw std::runtime_error("tripped");
    if (_ticks < times.Value()) return Engine::TaskStatus::Running;
    return target.Value() ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
  }

 private:
  int _ticks = 0;
};

constexpr const char* kSubtree = R"(
variables:
  pause: {float: 0.05}
root:
  type: Sequence
  abort: Self
  children:
    - {type: Flip, answer: true}
    - {type: Wait, seconds: {variable: pause}}
)";

struct Runner {
  Runner() : world(Engine::WorldOptions::FixedStep()) {
    Fuzz::QuietLog();
    WorldSystems systems;
    systems.behaviour = true;
    AssembleWorld(world, std::move(systems));
    Engine::TaskTypes::Register<Wait>("Wait");
    Engine::TaskTypes::Register<Flip>("Flip");
    Engine::TaskTypes::Register<Count>("Count");
    Engine::ContentErrors errors;
    auto document = Engine::ParseYaml(kSubtree, "Assets/Fuzz/Sub.tree.yaml", errors);
    subtree = Engine::BehaviourTree::Read(*document, "Assets/Fuzz/Sub.tree", nullptr, errors);
    if (!subtree) Fuzz::Fail("the fuzzer's own subtree does not load");
  }
  Engine::World world;
  std::shared_ptr<const Engine::BehaviourTree> subtree;
};

Runner& TheRunner() {
  static Runner runner;
  return runner;
}

void CheckShape(const Engine::BehaviourTree& tree) {
  const auto& nodes = tree.Nodes();
  FUZZ_CHECK(!nodes.empty() && nodes[0].parent < 0);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Engine::TreeNode& node = nodes[i];
    if (node.IsComposite()) FUZZ_CHECK(!node.children.empty());
    if (node.kind == Engine::NodeKind::Task) FUZZ_CHECK(node.children.empty() && node.prototype);
    if (!node.IsComposite() && node.kind != Engine::NodeKind::Task) FUZZ_CHECK(node.children.size() == 1);
    for (std::size_t c = 0; c < node.children.size(); ++c) {
      const int child = node.children[c];
      FUZZ_CHECK(child > static_cast<int>(i) && child < static_cast<int>(nodes.size()));
      FUZZ_CHECK(nodes[child].parent == static_cast<int>(i));
      FUZZ_CHECK(nodes[child].indexInParent == static_cast<int>(c));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TheRunner();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Runner& runner = TheRunner();
  Engine::ContentErrors errors;
  auto document = Engine::ParseYaml(Fuzz::Text(data, size), "Assets/Fuzz/Input.tree.yaml", errors);
  if (!document) return 0;
  auto subtrees = [&runner](std::string_view address,
                            std::string& why) -> std::shared_ptr<const Engine::BehaviourTree> {
    if (address == "Assets/Fuzz/Sub.tree") return runner.subtree;
    why = "no such file";
    return nullptr;
  };
  auto tree = Engine::BehaviourTree::Read(*document, "Assets/Fuzz/Input.tree", subtrees, errors);
  if (!tree) {
    FUZZ_CHECK(!errors.Empty());
    return 0;
  }
  CheckShape(*tree);
  Engine::Entity& entity = runner.world.CreateEntity("Fuzzed");
  auto& behaviour = entity.AddComponent<Engine::BehaviourRunner>();
  behaviour.SetTree(tree);
  behaviour.SetTracing(true);
  for (int frame = 0; frame < 90; ++frame) runner.world.Frame();
  behaviour.DisableTree();
  FUZZ_CHECK(running == 0);
  entity.Destroy();
  runner.world.Frame();
  return 0;
}
