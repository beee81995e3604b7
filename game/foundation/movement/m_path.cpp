/*
 * Keeps a walk over waypoint offsets and picks the next one when the entity comes near the current
 * one. Initialization or SetPath resets the walk, and a first Advance selects waypoint 0. After
 * that OnUpdate calls ComputePath each frame, which measures the distance and calls Advance on
 * arrival. Offsets become world positions only when an origin is added, so origin and offsets must
 * be changed together.
 */
#include "game/foundation/movement/m_path.h"

#include <glm/geometric.hpp>

#include "engine/scene/entity.h"

namespace Tools::Movement {
namespace {

MPath::Data Forward(glm::vec3 center, std::vector<glm::vec3> offsets, float wait, MPath::CycleOptions cycle) {
  MPath::Data data;
  data.Center = center;
  data.Offsets = std::move(offsets);
  data.Delay = wait;
  data.Cycle = cycle;
  data.Direction = MPath::MovementDirection::Ascending;
  return data;
}

}  // namespace

MPath::Data MPath::Data::ForwardLoopingPath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait) {
  return Forward(center, std::move(offsets), wait, CycleOptions::Loop);
}
MPath::Data MPath::Data::ForwardBackAndForthPath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait) {
  return Forward(center, std::move(offsets), wait, CycleOptions::BackAndForth);
}
MPath::Data MPath::Data::ForwardOnlyOncePath(glm::vec3 center, std::vector<glm::vec3> offsets, float wait) {
  return Forward(center, std::move(offsets), wait, CycleOptions::OnlyOnce);
}

// Only the authored settings are listed; the walk's index, direction and offset are left out
// because set-up works them out again.
void MPath::Describe(Engine::Fields<MPath>& fields) {
  fields.Add("CycleOption", &MPath::CycleOption)
      .Add("LoopInitialMovementDirection", &MPath::LoopInitialMovementDirection)
      .Add("PathElements", &MPath::PathElements)
      .Add("referenceMPath", &MPath::referenceMPath)
      .Add("AbsoluteReferencePath", &MPath::AbsoluteReferencePath)
      .Add("MinDistanceToGoal", &MPath::MinDistanceToGoal)
      .Add("LockHandlesOnXAxis", &MPath::LockHandlesOnXAxis)
      .Add("LockHandlesOnYAxis", &MPath::LockHandlesOnYAxis)
      .Add("LockHandlesOnZAxis", &MPath::LockHandlesOnZAxis);
}

// A path that refers to itself uses its own list. The lookup goes one level deep: the other path's
// own PathElements are used, not those of a path it refers to in turn.
std::vector<MPathMovementElement>& MPath::Elements() {
  return _shared && _shared.Raw() != this ? _shared->PathElements : PathElements;
}

// Calling SetInitialized(true) before the start skips this set-up, so a path given through SetPath
// keeps its origin and the entity is not moved.
void MPath::OnStart() {
  if (!_initialized) Initialization();
}

void MPath::Initialization() {
  _endReached = false;
  _active = true;
  _canMove = true;
  Engine::Entity& entity = GetEntity();
  if (referenceMPath) {
    if (AbsoluteReferencePath) entity.SetPosition(referenceMPath->GetEntity().Position());
    _shared = referenceMPath;
  }
  std::vector<MPathMovementElement>& elements = Elements();
  if (elements.empty()) return;
  // The first waypoint becomes the origin: the entity goes there and the others count from it.
  const glm::vec3 first = elements[0].PathElementPosition;
  // The squared length is compared, so a first offset shorter than about 0.00001 counts as zero.
  // Example: with the entity at x = 10 and offsets 2 and 5, the entity goes to 12 and the offsets
  // become 0 and 3, so the waypoints stay at 12 and 15 in the world.
  if (glm::dot(first, first) >= 9.9999994e-11f) {
    entity.SetPosition(entity.Position() + first);
    for (MPathMovementElement& element : elements) element.PathElementPosition -= first;
  }
  _direction = LoopInitialMovementDirection == MovementDirection::Descending ? -1 : 1;
  _initialPosition = entity.Position();
  GetPathEnumerator();
  _previousPoint = _current;
  Advance();
  // The origin is recorded only while its status is false; otherwise the stored one is kept and
  // the entity is placed relative to it.
  if (!_originalTransformPositionStatus) {
    _originalTransformPositionStatus = true;
    _originalTransformPosition = entity.Position();
  }
  entity.SetPosition(_originalTransformPosition + _current);
}

void MPath::SetPath(const Data& data) {
  if (!data.Offsets) return;
  _endReached = false;
  _active = true;
  _canMove = true;
  // Dropping the shared path makes Elements() return the list filled below. An empty offset list
  // returns early with no waypoints, and OnUpdate then does nothing.
  _shared = {};
  PathElements.clear();
  PathElements.reserve(data.Offsets->size());
  for (glm::vec3 offset : *data.Offsets) PathElements.push_back({offset, data.Delay});
  if (PathElements.empty()) return;
  CycleOption = data.Cycle;
  _direction = data.Direction == MovementDirection::Descending ? -1 : 1;
  _initialPosition = _originalTransformPosition = data.Center;
  GetPathEnumerator();
  _previousPoint = _current;
  Advance();
}

// The offset returns to zero, so the _previousPoint that set-up copies next is the origin itself.
void MPath::GetPathEnumerator() {
  _walkBegun = false;
  _walkIndex = 0;
  _current = glm::vec3(0.0f);
}

bool MPath::Advance() {
  const std::vector<MPathMovementElement>& elements = Elements();
  if (elements.empty()) return false;
  const int count = static_cast<int>(elements.size());
  // The first call after a reset only selects waypoint 0, without stepping past it.
  if (!_walkBegun) {
    _walkBegun = true;
    _walkIndex = 0;
  } else if (count > 1) {
    int& index = _walkIndex;
    switch (CycleOption) {
      case CycleOptions::BackAndForth:
      case CycleOptions::OnlyOnce:
        // At index 0 the direction is forced to +1, so a descending start matters only for Loop.
        // With four waypoints, BackAndForth visits 0, 1, 2, 3, 2, 1, 0, and OnlyOnce ends on the
        // call made after reaching 3.
        if (index <= 0) {
          _direction = 1;
          ++index;
        } else if (index < count - 1) {
          index += _direction;
        } else if (CycleOption == CycleOptions::BackAndForth) {
          _direction = -1;
          --index;
        } else {
          _direction = 0;
          _endReached = true;
        }
        break;
      case CycleOptions::Loop:
        // Wraps at both ends: with four waypoints, ascending goes from 3 to 0 and descending from
        // 0 to 3.
        index += _direction;
        if (index < 0) index = count - 1;
        if (index >= count) index = 0;
        break;
    }
  }
  // The list can have become shorter since the last call, so the index is held to its last element
  // before it is used.
  _walkIndex = std::min(_walkIndex, count - 1);
  _currentIndex = _walkIndex;
  _current = elements[static_cast<std::size_t>(_walkIndex)].PathElementPosition;
  return true;
}

// In the middle of the path this steps back: from index 2 while ascending to index 1. At the end
// waypoints of the two non-loop cycles, Advance sets the direction itself.
void MPath::ChangeDirection() {
  _direction = -_direction;
  Advance();
}

void MPath::OnUpdate() {
  if (Elements().empty() || _endReached || !_canMove) return;
  ComputePath();
}

void MPath::ComputePath() {
  Engine::Entity& entity = GetEntity();
  _initialPositionThisFrame = entity.Position();
  _distanceToNextPoint = glm::distance(entity.Position(), _originalTransformPosition + _current);
  // The comparison is strict and runs once per frame, so at most one waypoint is passed per frame,
  // even when several lie within reach.
  if (_distanceToNextPoint < MinDistanceToGoal) {
    _previousPoint = _current;
    Advance();
  }
  _finalPosition = entity.Position();
}

}  // namespace Tools::Movement
