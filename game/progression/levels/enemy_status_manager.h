#pragma once

#include <unordered_set>

namespace Engine {
class Object;
}

namespace Managers::Levels {

/// Announced (queued) when the first enemy starts fighting the hero and when the last one stops.
struct FightingStatusChangeEventArgs {
  bool IsFighting = false;
};

/// The enemies fighting the hero just now; a level starts calm.
class EnemyStatusManager final {
 public:
  EnemyStatusManager() = delete;

  static void Clear();
  /// The first enemy to join makes the fight begin; one already fighting changes nothing.
  static void BecomeFighting(const Engine::Object* enemy);
  /// The last enemy to leave ends the fight.
  static void StopFighting(const Engine::Object* enemy);
  static bool IsFighting() { return !_fightingEnemies.empty(); }
  static std::size_t Count() { return _fightingEnemies.size(); }

 private:
  static void Raise(bool isFighting);

  static inline std::unordered_set<const Engine::Object*> _fightingEnemies;
};

}  // namespace Managers::Levels
