/*
 * Draws a random grade by walking running sums over a merged copy of two weight maps.
 */
#include "game/foundation/configs/forging_weight_map.h"

namespace Models::Configs {

ItemGrade ForgingWeightMap::Rand(const ForgingWeightMap* weightMap, Engine::Random& random) const {
  ForgingWeightMap working = *this;
  if (weightMap) {
    for (const auto& [grade, weight] : *weightMap) working[grade] += weight;
  }
  long long total = 0;
  for (const auto& [grade, weight] : working) total += weight;
  // The engine's range is 32-bit; weights are small authored integers.
  const long long r = total > 0 ? random.Range(0, static_cast<int>(total)) : 0;
  long long running = 0;
  for (const auto& [grade, weight] : working) {
    // With weights 70 and 30, r = 69 gives the first grade and r = 70 the second; a zero weight is
    // never picked.
    running += weight;
    if (running > r) return grade;
  }
  return ItemGrade::Normal;
}

}  // namespace Models::Configs
