#include "engine/graphics/effects_system.h"

#include "engine/scene/component.h"
#include "engine/scene/entity.h"

namespace Engine {
namespace {

// The walk visits effects scattered over the heap, each with its component, its entity and its own storage:
// what the effect this many places ahead will read is asked for while the current one steps.
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kLine = 64;

void Fetch(const void* at, std::size_t bytes) {
  const auto* first = static_cast<const char*>(at);
  for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(first + offset);
}

}  // namespace

void SteppedEffect::SetIdle(bool idle) {
  _idle = idle;
  if (_system) _system->_entries[static_cast<std::size_t>(_index)].idle = idle;
}

void SteppedEffect::SetHotData(const void* first, const void* second, const void* third) {
  if (!_system) return;
  auto& entry = _system->_entries[static_cast<std::size_t>(_index)];
  entry.hot[0] = first;
  entry.hot[1] = second;
  entry.hot[2] = third;
}

EffectsSystem::~EffectsSystem() {
  for (Entry& entry : _entries) {
    entry.effect->_system = nullptr;
    entry.effect->_index = -1;
  }
}

void EffectsSystem::Add(SteppedEffect& effect) {
  if (effect._system) return;
  effect._system = this;
  effect._index = static_cast<int>(_entries.size());
  const Component& component = effect.EffectComponent();
  _entries.push_back({&effect, &component, &component.GetEntity(), {nullptr, nullptr, nullptr}, effect._idle});
}

void EffectsSystem::Remove(SteppedEffect& effect) {
  if (effect._system != this) return;
  const auto index = static_cast<std::size_t>(effect._index);
  _entries[index] = _entries.back();
  _entries[index].effect->_index = static_cast<int>(index);
  _entries.pop_back();
  effect._system = nullptr;
  effect._index = -1;
}

void EffectsSystem::OnAfterUpdate(World& world) {
  // A walk over a copy of the busy ones: an effect that ends may destroy its entity and others with it.
  _walk.clear();
  for (const Entry& entry : _entries) {
    if (!entry.idle) _walk.push_back(entry);
  }
  const auto fetch = [](const Entry& entry) {
    Fetch(entry.component, 2 * kLine);
    Fetch(entry.effect, 2 * kLine);
    Fetch(entry.entity, sizeof(Entity));
    if (entry.hot[0]) Fetch(entry.hot[0], 2 * kLine);
    if (entry.hot[1]) Fetch(entry.hot[1], kLine);
    if (entry.hot[2]) Fetch(entry.hot[2], kLine);
  };
  const std::size_t count = _walk.size();
  for (std::size_t i = 0; i < kFetchAhead && i < count; ++i) fetch(_walk[i]);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kFetchAhead < count) fetch(_walk[i + kFetchAhead]);
    const Entry& entry = _walk[i];
    if (entry.component->IsActiveAndEnabled()) entry.effect->Step(world);
  }
}

}  // namespace Engine
