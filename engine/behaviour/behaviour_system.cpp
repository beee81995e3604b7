/*
 * Ticks a world's listed runners after its update and teaches the asset catalogue to load tree
 * files. The loader reads the YAML, hands it to BehaviourTree::Read and supplies a callback that
 * fetches subtrees through the same catalogue, so loads nest. A per-thread stack of the addresses
 * being loaded lets that callback refuse cycles.
 */
#include "engine/behaviour/behaviour_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/behaviour/behaviour_checks.h"
#include "engine/behaviour/behaviour_runner.h"
#include "engine/content/asset_catalogue.h"
#include "engine/content/content_checker.h"
#include "engine/content/type_catalogue.h"
#include "engine/content/yaml_document.h"

namespace Engine {
namespace {

/// The trees being loaded on this thread, outermost first, so that a tree naming itself is refused.
std::vector<std::string>& Loading() {
  thread_local std::vector<std::string> loading;
  return loading;
}

}  // namespace

void BehaviourSystem::Add(BehaviourRunner& runner) {
  for (const auto& listed : _runners) {
    // A dead entry may hold the address of a freed runner that a new one now occupies, so the
    // address counts only while the reference is alive.
    if (listed.Raw() == &runner && listed) return;
  }
  _runners.emplace_back(runner);
}

void BehaviourSystem::OnAfterUpdate(World& world) {
  const float delta = world.Time().DeltaTime();
  // The count is fixed before the loop, so a runner added during a tick gets its first tick in the
  // next frame. Entries are reached by index because such an Add can move the vector's storage.
  const std::size_t count = _runners.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The runners, their trees and tasks lie apart in memory: each is fetched a few ticks ahead, one level
    // of pointers further at each step, so that a tick rarely waits for memory. A look-ahead only reads a
    // runner that lives.
    if (i + 5 < count) __builtin_prefetch(_runners[i + 5].LifeToken().get());
    // With i at 10, entry 14 has its runner fetched, 13 its tree, 12 its states and 11 its tasks;
    // runner 14 has been through every step when its turn comes.
    if (i + 4 < count) {
      if (const BehaviourRunner* later = _runners[i + 4].TryGet()) later->PrefetchRunner();
    }
    if (i + 3 < count) {
      if (const BehaviourRunner* later = _runners[i + 3].TryGet()) later->PrefetchTree();
    }
    if (i + 2 < count) {
      if (const BehaviourRunner* later = _runners[i + 2].TryGet()) later->PrefetchStates();
    }
    if (i + 1 < count) {
      if (const BehaviourRunner* next = _runners[i + 1].TryGet()) next->PrefetchTasks();
    }
    BehaviourRunner* runner = _runners[i].TryGet();
    if (!runner || runner->IsDestroyed()) {
      // Erasing waits until the loop is over, since it would shift the indexes still to be
      // visited.
      _pruneDue = true;
      continue;
    }
    if (runner->IsActiveAndEnabled()) runner->Tick(delta);
  }
  if (_pruneDue) {
    std::erase_if(_runners, [](const Ref<BehaviourRunner>& runner) { return !runner || runner->IsDestroyed(); });
    _pruneDue = false;
  }
}

BehaviourSystem& Behaviours(World& world) {
  if (auto* system = world.GetSystem<BehaviourSystem>()) return *system;
  throw std::logic_error("the world has no behaviour system: assemble it with behaviour trees");
}

void AddBehaviourTreeLoader(AssetCatalogue& catalogue) {
  catalogue.AddLoader<BehaviourTree>([&catalogue](const std::filesystem::path& file, std::string_view address) {
    ContentErrors errors;
    const std::string name = std::string(address) + ".yaml";
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) {
      throw ContentError(address, {fmt::format("{}: no such file", name)});
    }
    auto document = ReadYamlFile(file, name, errors);
    if (!document) throw ContentError(address, errors.Messages());
    Loading().emplace_back(address);
    // Pops the address on every way out, the throws below included. Left on the stack, it would
    // make later loads on this thread refuse that tree as a subtree of itself.
    struct Done {
      ~Done() { Loading().pop_back(); }
    } done;
    auto subtrees = [&catalogue](std::string_view at, std::string& why) -> std::shared_ptr<const BehaviourTree> {
      if (!IsAssetAddress(at)) {
        why = "not an address under Assets/";
        return nullptr;
      }
      // If A names B and B names A, the stack holds A and B when B asks for A. B is refused for
      // the cycle, and A then reports that B did not load.
      if (std::find(Loading().begin(), Loading().end(), at) != Loading().end()) {
        why = "it is a subtree of itself";
        return nullptr;
      }
      if (!catalogue.Exists(at)) {
        why = "no such file";
        return nullptr;
      }
      try {
        return catalogue.Get<BehaviourTree>(at);
      } catch (const ContentError&) {
        why = "it did not load";
        return nullptr;
      }
    };
    auto tree = BehaviourTree::Read(*document, std::string(address), subtrees, errors);
    if (!tree) throw ContentError(address, errors.Messages());
    return tree;
  });
}

void RegisterBehaviourTypes() {
  TypeCatalogue::Get().Register<BehaviourRunner>("Engine::BehaviourRunner");
  static bool ruled = false;
  if (ruled) return;
  ruled = true;
  ContentChecker::AddRule(CheckBehaviourContent);
}

}  // namespace Engine
