#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Components {

/// An experience orb: it flies from the body to the hero's avatar in the header and hands its in-run
/// experience to the session there.
class ExpItem final : public Engine::Component {
 public:
  static constexpr const char* PrefabPath = "Assets/Arts/Components/Item/ExpItem.prefab";
  static constexpr float kFlightSeconds = 0.7f;

  void Set(int exp, glm::vec3 pos);
  int Exp() const { return _exp; }
  /// Where the orb flies: the world point under the header's avatar, else the hero, else where it is.
  glm::vec3 TargetPoint() const;

 private:
  static Engine::Routine Fly(Engine::Ref<ExpItem> self);

  int _exp = 0;
};

}  // namespace Components
