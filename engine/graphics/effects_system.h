#pragma once

#include <vector>

#include "engine/scene/system.h"

namespace Engine {

class Component;
class EffectsSystem;
class Entity;

/// What the effects system advances once a frame (particle systems, trails).
class SteppedEffect {
 public:
  SteppedEffect() = default;
  // A copy (a clone's effect) starts outside every system, idle as its original is.
  SteppedEffect(const SteppedEffect& other) : _idle(other._idle) {}
  SteppedEffect& operator=(const SteppedEffect&) = delete;
  virtual ~SteppedEffect() = default;
  /// One frame, on the effect's own clock.
  virtual void Step(World& world) = 0;
  virtual const Component& EffectComponent() const = 0;

 protected:
  /// An idle effect's Step would do nothing: the system passes it over without calling it.
  void SetIdle(bool idle);
  /// Where the effect's next Step will read its changing state (its points, its particles), for the
  /// system to fetch ahead of it; a stale address costs nothing but the fetch.
  void SetHotData(const void* first, const void* second = nullptr, const void* third = nullptr);

 private:
  friend class EffectsSystem;
  EffectsSystem* _system = nullptr;
  int _index = -1;
  bool _idle = false;
};

/// Advances every live particle system and trail in the fourth step of the frame, after the routines.
class EffectsSystem final : public System {
 public:
  EffectsSystem() = default;
  EffectsSystem(const EffectsSystem&) = delete;
  EffectsSystem& operator=(const EffectsSystem&) = delete;
  ~EffectsSystem() override;

  void OnAfterUpdate(World& world) override;
  void Add(SteppedEffect& effect);
  void Remove(SteppedEffect& effect);
  std::size_t Count() const { return _entries.size(); }

 private:
  friend class SteppedEffect;
  // The effects in the order they are stepped (a removed one's place goes to the last), each with what the
  // walk needs of it, so that an idle one costs no visit to the effect itself.
  struct Entry {
    SteppedEffect* effect;
    const Component* component;
    const Entity* entity;
    const void* hot[3];
    bool idle;
  };
  std::vector<Entry> _entries;
  std::vector<Entry> _walk;
};

}  // namespace Engine
