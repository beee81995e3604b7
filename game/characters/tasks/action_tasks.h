#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/characters/tasks/base_tasks.h"

namespace Characters {
class IAbilityAttack;
class ICleanEffect;
}  // namespace Characters

namespace Characters::Tasks {

/// Runs one attack of the enemy's single attack component and waits for it; an interrupted attack is
/// cancelled through the component.
class Attack final : public BaseAction {
 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  IAbilityAttack* Ability() const;

  Engine::Ref<Engine::Component> _ability;
  std::shared_ptr<Tools::CoTask> _task;
};

/// Waits out the attack cooldown, 1 / attack speed seconds of ticks.
class WaitAttackDuration final : public BaseAction {
 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;

 private:
  float _timer = 0;
  float _duration = 0;
};

/// Follows the hero by the path finder for as long as it runs.
class TrackTarget final : public BaseAction {
 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override { return Engine::TaskStatus::Running; }
  void OnEnd() override;
};

/// Gives up the fight and walks back to where the enemy was born, fast, healing 30 % a second, and removes
/// what it summoned.
class GoHome final : public BaseAction {
 public:
  static constexpr float kSpeed = 6;
  static constexpr float kHealRatio = 0.3f;
  static constexpr float kHealInterval = 1;
  static constexpr const char* kMarkerName = "GoHomeMove_autoGen";

 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  TaskMarker _marker{kMarkerName};
  Engine::Ref<Engine::Component> _cleanEffect;
  bool _cleanEffectLooked = false;
  bool _healed = false;
  double _lastHealAt = 0;
};

/// Wanders over the navigation mesh: a new reachable point within 3 units each time the last one is reached.
class RandomMove final : public BaseAction {
 public:
  static constexpr int kRadius = 3;
  static constexpr const char* kMarkerName = "RandomMove_autoGen";

 protected:
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  TaskMarker _marker{kMarkerName};
};

/// Wanders without a mesh: walks one way and, every second, turns back and aside by up to 30 degrees.
class RandomMoveNoNav final : public BaseAction {
 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  glm::vec2 _direction{1, 0};
  double _lastMoveAt = 0;
};

/// Moves to a reachable point within 2 units of the hero, and gives up after 2 s.
class YaoNuMove final : public BaseAction {
 public:
  static constexpr int Radius = 2;
  static constexpr float MoveInterval = 2;
  static constexpr const char* kMarkerName = "YaoNuMove_autoGen";

 protected:
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  TaskMarker _marker{kMarkerName};
  bool _started = false;
  double _pickedAt = 0;
};

/// Tells the level that this enemy fights the hero.
class ToFightingStatus final : public BaseAction {
 protected:
  Engine::TaskStatus OnUpdate() override;
};

/// The ninja's step toward the hero: a blink (or a teleport) to a reachable point about 3 units nearer.
class NinjaMove final : public CoAction {
 public:
  static constexpr int Radius = 3;

 protected:
  Engine::Routine GetCoWork() override;
};

/// The ninja gives up: healed fully, it blinks (or teleports) back to where it was born.
class NinjaGoHome final : public CoAction {
 protected:
  Engine::Routine GetCoWork() override;
};

/// A boss's list of attack steps.
class DoBossActions final : public CoAction {
 protected:
  Engine::Routine GetCoWork() override;

 private:
  Engine::Ref<Engine::Component> _boss;
};

/// Succeeds once the flower demon on the tree's object has been woken.
class FlowerDemonActivated final : public BaseCondition {
 protected:
  Engine::TaskStatus OnUpdate() override;

 private:
  Engine::Ref<Engine::Component> _flowerDemon;
};

/// Registers every task kind under its name.
void RegisterTaskTypes();

}  // namespace Characters::Tasks
