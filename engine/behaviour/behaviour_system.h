#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/system.h"

namespace Engine {

class AssetCatalogue;
class BehaviourRunner;
class World;

/// Ticks the world's behaviour runners in the frame's fourth step, after the routines, in the order they were
/// first switched on. A runner whose entity is inactive or that is switched off is passed over.
class BehaviourSystem final : public System {
 public:
  void OnAfterUpdate(World& world) override;
  void Add(BehaviourRunner& runner);
  std::size_t Count() const { return _runners.size(); }

 private:
  std::vector<Ref<BehaviourRunner>> _runners;
  bool _pruneDue = false;
};

/// The world's behaviour system; throws std::logic_error when the world was assembled without it.
BehaviourSystem& Behaviours(World& world);
/// Teaches the catalogue tree files (`….tree.yaml`) and the subtrees they name.
void AddBehaviourTreeLoader(AssetCatalogue& catalogue);
/// Registers the runner component and the content checker's rule for tree files.
void RegisterBehaviourTypes();

}  // namespace Engine
