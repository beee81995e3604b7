/*
 * On waking, fills in whichever of skin record and skeleton is missing, keeping those present.
 */
#include "game/foundation/tools/wardrobe.h"

#include "engine/scene/live.h"

namespace Tools::Wardrobe {

void Wardrobe::OnWake() {
  if (!skinParts) skinParts.emplace();
  if (!Engine::IsLive(_skeletonAnimation)) _skeletonAnimation = GetComponent<Engine::SkeletonAnimation>();
}

}  // namespace Tools::Wardrobe
