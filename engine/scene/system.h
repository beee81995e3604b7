#pragma once

namespace Engine {

class World;

/// An engine service that takes part in the frame (physics, UI, tweens, drawing, audio). The world owns its
/// systems and calls each phase in the order the systems were added.
class System {
 public:
  virtual ~System() = default;
  /// Step 1: pointer and text input, delivered to the UI.
  virtual void OnInput(World& world) {}
  /// Step 3, after the components' OnPhysicsStep: the world's step and its contact hooks.
  virtual void OnPhysicsStep(World& world, float step) {}
  /// Step 4, after OnUpdate and the routines: behaviour trees, tweens, skeletons, particles.
  virtual void OnAfterUpdate(World& world) {}
  /// Step 5, before OnLateUpdate: the follow camera.
  virtual void OnBeforeLateUpdate(World& world) {}
  /// Step 5, after OnLateUpdate: UI layout.
  virtual void OnAfterLateUpdate(World& world) {}
  /// Step 6: drawing.
  virtual void OnDraw(World& world) {}
  /// Step 7, after the end-of-frame waits and before the pending destroys.
  virtual void OnEndOfFrame(World& world) {}
};

}  // namespace Engine
