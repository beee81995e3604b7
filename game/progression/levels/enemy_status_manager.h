#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {
class Object;
}

namespace Managers::Levels {

/// Announced (queued) when the first enemy starts fighting the hero and when the last one stops.
struct FightingStatusChangeEventArgs {
  bool IsFighting = false;
};

/// The enemies fighting the hero just now; a level starts calm. An enemy is held by its identity and its
/// life, so one destroyed without a word never keeps the fight going.
class EnemyStatusManager final {
 public:
  EnemyStatusManager() = delete;

  static void Clear();
  /// The first enemy to join makes the fight begin; one already fighting changes nothing.
  static void BecomeFighting(const Engine::Object* enemy);
  /// The last enemy to leave ends the fight.
  static void StopFighting(const Engine::Object* enemy);
  static bool IsFighting();
  static std::size_t Count();

 private:
  struct Fighter {
    const Engine::Object* object;
    std::weak_ptr<bool> life;
    bool Alive() const;
  };
  /// Forgets the fighters destroyed meanwhile; true when one was forgotten.
  static bool ForgetDead();
  static void Raise(bool isFighting);

  static inline std::vector<Fighter> _fightingEnemies;
};

}  // namespace Managers::Levels
