#pragma once

#include <vector>

#include "engine/scene/component_list.h"
#include "engine/scene/system.h"

namespace Engine {

class AssetCatalogue;
class SkeletonHost;

/// Advances every live skeleton once a frame, in the fourth step after the routines: each on its own clock
/// (scaled or unscaled, times its time scale). A skeleton on an inactive entity stands still.
class AnimationSystem final : public System {
 public:
  void OnAfterUpdate(World& world) override;

  void Add(SkeletonHost& skeleton);
  void Remove(SkeletonHost& skeleton);
  std::size_t Count() const { return _skeletons.Items().size(); }

 private:
  ComponentList<SkeletonHost> _skeletons;
  std::vector<SkeletonHost*> _walk;
};

/// Teaches the catalogue to read `.skeleton.yaml` files, their sprites from the baked atlases when a
/// renderer runs.
void AddSkeletonLoader(AssetCatalogue& catalogue);
/// Registers the skeleton, particle and trail components, and the content check of every skeleton file.
void RegisterAnimationTypes();

}  // namespace Engine
