#pragma once

#include <glm/vec2.hpp>

namespace Characters {

/// What the characters read of the adventure session: the joystick's direction, which the session writes
/// each frame (and clears while a form is open). One place, so that walking depends on the session through
/// one call only.
class SessionLink final {
 public:
  SessionLink() = delete;

  static glm::vec2 Movement() { return _movement; }
  static void SetMovement(glm::vec2 movement) { _movement = movement; }

 private:
  static inline glm::vec2 _movement{0.0f};
};

}  // namespace Characters
