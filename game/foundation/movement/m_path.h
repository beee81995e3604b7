#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Tools::Movement {

/// One waypoint: its offset from the path's origin, and a delay carried for whoever moves along it.
struct MPathMovementElement {
  static void Describe(Engine::Fields<MPathMovementElement>& fields) {
    fields.Add("PathElementPosition", &MPathMovementElement::PathElementPosition);
    fields.Add("Delay", &MPathMovementElement::Delay);
  }
  glm::vec3 PathElementPosition{0.0f};
  float Delay = 0;
};

/// A list of waypoints relative to its entity, and which of them comes next while something else moves
/// the entity: each frame, once the entity is within `MinDistanceToGoal` of the current waypoint, the path
/// advances by its cycle (back and forth, a loop, or once). It never moves the entity after set-up.
class MPath final : public Engine::Component {
 public:
  enum class CycleOptions : std::int32_t { BackAndForth = 0, Loop = 1, OnlyOnce = 2 };
  enum class MovementDirection : std::int32_t { Ascending = 0, Descending = 1 };

  /// A path described in code: its origin, the offsets, the delay of each waypoint and the cycle.
  struct Data {
    glm::vec3 Center{0.0f};
    /// Missing: SetPath does nothing.
    std::optional<std::vector<glm::vec3>> Offsets;
    float Delay = 0;
    CycleOptions Cycle = CycleOptions::BackAndForth;
    MovementDirection Direction = MovementDirection::Ascending;

    static Data ForwardLoopingPath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait);
    static Data ForwardBackAndForthPath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait);
    static Data ForwardOnlyOncePath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait);
  };

  static void Describe(Engine::Fields<MPath>& fields);

  CycleOptions CycleOption = CycleOptions::BackAndForth;
  MovementDirection LoopInitialMovementDirection = MovementDirection::Ascending;
  std::vector<MPathMovementElement> PathElements;
  /// Another path whose waypoints are used instead of these.
  Engine::Ref<MPath> referenceMPath;
  /// Also stand where the reference path stands.
  bool AbsoluteReferencePath = false;
  float MinDistanceToGoal = 0.1f;
  // Editing aids; the path does not read them.
  bool LockHandlesOnXAxis = false;
  bool LockHandlesOnYAxis = false;
  bool LockHandlesOnZAxis = false;

  bool CanMove() const { return _canMove; }
  void SetCanMove(bool canMove) { _canMove = canMove; }
  bool Initialized() const { return _initialized; }
  void SetInitialized(bool initialized) { _initialized = initialized; }
  /// +1 or −1, or 0 once a path run once has ended.
  int Direction() const { return _direction; }

  /// Set-up from the authored waypoints: the entity goes to the first one, which becomes the origin.
  void Initialization();
  /// Set-up from a description, without moving the entity.
  void SetPath(const Data& data);
  int CurrentIndex() const { return _currentIndex; }
  /// The current waypoint in the world, from the position at set-up.
  glm::vec3 CurrentPoint() const { return _initialPosition + _current; }
  glm::vec3 CurrentPositionRelative() const { return _current; }
  bool EndReached() const { return _endReached; }
  /// Turns round and moves on to the next waypoint that way.
  void ChangeDirection();

  void UpdateOriginalTransformPosition(glm::vec3 position) { _originalTransformPosition = position; }
  glm::vec3 GetOriginalTransformPosition() const { return _originalTransformPosition; }
  void SetOriginalTransformPositionStatus(bool fixed) { _originalTransformPositionStatus = fixed; }
  bool GetOriginalTransformPositionStatus() const { return _originalTransformPositionStatus; }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// The waypoints in use: the reference path's when set-up took them.
  std::vector<MPathMovementElement>& Elements();
  /// Starts the walk over the waypoints again, before its first waypoint.
  void GetPathEnumerator();
  /// The next waypoint by the cycle; false when there are none.
  bool Advance();
  void ComputePath();

  Engine::Ref<MPath> _shared;
  glm::vec3 _originalTransformPosition{0.0f};
  bool _originalTransformPositionStatus = false;
  bool _canMove = false;
  bool _initialized = false;
  bool _active = false;
  // The walk: its own index, whether it has begun, and the offset it stands on.
  int _walkIndex = 0;
  bool _walkBegun = false;
  glm::vec3 _current{0.0f};
  int _direction = 1;
  glm::vec3 _initialPosition{0.0f};
  glm::vec3 _initialPositionThisFrame{0.0f};
  glm::vec3 _finalPosition{0.0f};
  glm::vec3 _previousPoint{0.0f};
  int _currentIndex = 0;
  float _distanceToNextPoint = 0;
  bool _endReached = false;
};

}  // namespace Tools::Movement

template <>
struct Engine::EnumNames<Tools::Movement::MPath::CycleOptions> {
  using E = Tools::Movement::MPath::CycleOptions;
  static constexpr EnumMember<E> members[] = {
      {"BackAndForth", E::BackAndForth}, {"Loop", E::Loop}, {"OnlyOnce", E::OnlyOnce}};
};
template <>
struct Engine::EnumNames<Tools::Movement::MPath::MovementDirection> {
  using E = Tools::Movement::MPath::MovementDirection;
  static constexpr EnumMember<E> members[] = {{"Ascending", E::Ascending}, {"Descending", E::Descending}};
};
