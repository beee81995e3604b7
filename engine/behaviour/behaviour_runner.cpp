/*
 * Drives one tree instance for a component and builds it as late as possible. OnEnable puts the
 * runner on the behaviour system's list, and the first Tick or Variables() call loads the tree,
 * makes the instance and writes the authored overrides into it. A load that fails in a tick is
 * remembered and logged once instead of being tried again every frame. A stop asked for during a
 * tick waits until that tick is over, because the instance is still in use.
 */
#include "engine/behaviour/behaviour_runner.h"

#include <stdexcept>

#include "engine/behaviour/behaviour_system.h"
#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"

namespace Engine {

bool BehaviourRunner::IsRunning() const { return IsActiveAndEnabled() && !_failed; }

void BehaviourRunner::DisableTree() {
  // An inactive entity's component gets no disable hook: end the tasks here.
  StopTree();
  SetEnabled(false);
}

void BehaviourRunner::SetTree(std::shared_ptr<const BehaviourTree> made) {
  // The reset below would destroy the instance whose Tick is still on the call stack.
  if (_ticking) throw std::logic_error(LogName() + ": a tree cannot be switched from inside its own tick");
  StopTree();
  _instance.reset();
  // With a null tree the next use loads the authored one, since Variables() calls LoadTree when
  // _tree is empty. Clearing _failed lets a runner whose last tree did not load try again.
  _tree = std::move(made);
  _failed = false;
}

TreeVariables& BehaviourRunner::Variables() {
  if (!_instance) {
    if (!_tree) _tree = LoadTree();
    // ApplyOverrides writes through _instance, so it has to exist first. When LoadTree throws, it
    // stays empty and the next call tries again.
    _instance = std::make_unique<TreeInstance>(_tree, *this);
    _instance->SetTracing(_tracing || logTrace);
    ApplyOverrides();
  }
  return _instance->Variables();
}

void BehaviourRunner::SetTracing(bool tracing) {
  _tracing = tracing;
  if (_instance) _instance->SetTracing(tracing || logTrace);
}

const std::string& BehaviourRunner::Trace() const {
  static const std::string none;
  return _instance ? _instance->Trace() : none;
}

std::shared_ptr<const BehaviourTree> BehaviourRunner::LoadTree() {
  if (tree.IsEmpty()) throw ContentError("BehaviourRunner", {fmt::format("{}: no tree is set", LogName())});
  auto* catalogue = GetWorld().GetSystem<AssetCatalogue>();
  if (!catalogue) throw ContentError(tree.Address(), {"the world has no asset catalogue to load the tree from"});
  return catalogue->Get<BehaviourTree>(tree.Address());
}

bool BehaviourRunner::Prepare() {
  if (_instance) return true;
  if (_failed) return false;
  try {
    Variables();
    return true;
  } catch (const std::exception& e) {
    _failed = true;
    Log::Error("{}: the behaviour tree cannot run: {}", LogName(), e.what());
    return false;
  }
}

void BehaviourRunner::ApplyOverrides() {
  TreeVariables& variables = _instance->Variables();
  auto apply = [&](const std::string& name, VariableType type, auto&& set) {
    const int slot = variables.Find(name);
    // An intVariables entry speed for a tree that declares speed as a float is logged and skipped;
    // the slot is left as it was and the tree still runs.
    if (slot < 0 || variables.Declaration(slot).type != type) {
      Log::Error("{}: the tree {} has no {} variable \"{}\"; the value is left out", LogName(),
                 _instance->Tree().Address(), EnumName(type), name);
      return;
    }
    set(variables.At(slot));
  };
  for (const auto& [name, value] : floatVariables) {
    apply(name, VariableType::Float, [&](VariableValue& slot) { slot.floatValue = value; });
  }
  for (const auto& [name, value] : intVariables) {
    apply(name, VariableType::Int, [&](VariableValue& slot) { slot.intValue = value; });
  }
  for (const auto& [name, value] : boolVariables) {
    apply(name, VariableType::Bool, [&](VariableValue& slot) { slot.boolValue = value; });
  }
  for (const auto& [name, value] : entityVariables) {
    apply(name, VariableType::Entity, [&](VariableValue& slot) { slot.entityValue = value; });
  }
}

void BehaviourRunner::Tick(float delta) {
  if (!Prepare()) return;
  _ticking = true;
  try {
    _instance->Tick(delta);
  } catch (...) {
    // The tree goes on from its root at the next tick.
    Log::Write(LogType::Exception,
               fmt::format("{}, {}: {}", _instance->Describe(_instance->FailedNode(), _instance->FailedHook()),
                           LogName(), ExceptionText(std::current_exception())));
    // _ticking is still set here, so an end hook that switches the tree off raises _stopAfterTick
    // rather than entering Stop a second time.
    _instance->Stop();
  }
  _ticking = false;
  if (_stopAfterTick) {
    _stopAfterTick = false;
    _instance->Stop();
  }
  if (logTrace && _instance->Trace() != _loggedTrace) {
    _loggedTrace = _instance->Trace();
    Log::Info("{}: {}", LogName(), _loggedTrace);
  }
}

void BehaviourRunner::StopTree() {
  if (!_instance) return;
  if (_ticking) {
    _stopAfterTick = true;
    return;
  }
  _instance->Stop();
}

void BehaviourRunner::OnEnable() {
  // Switching off does not take the runner off the list, so it is added once and keeps its place
  // in the tick order.
  if (!_listed) {
    Behaviours(GetWorld()).Add(*this);
    _listed = true;
  }
}

void BehaviourRunner::OnDisable() {
  // An inactive entity suspends the tree; switching the runner off or destroying it ends the running tasks.
  if (!Enabled() || IsDestroyed()) StopTree();
}

// Needed for a runner destroyed on an inactive entity, which gets no disable hook.
void BehaviourRunner::OnDestroy() { StopTree(); }

}  // namespace Engine
