#pragma once

#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// Keeps its canvas drawn through the scene's game camera, also when the scene's cameras are made after
/// the canvas (a template that outlives a scene load, a bar spawned before the cameras wake).
class CanvasBinder : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// The camera the canvas was last bound to.
  Engine::Camera* BoundCamera() const { return _camera.TryGet(); }

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Engine::Canvas> _canvas;
  Engine::Ref<Engine::Camera> _camera;
};

/// The binder of a camera-bound interface canvas.
class UICanvasBinder final : public CanvasBinder {};

/// The binder of a canvas in the world (health bars, names).
class WorldCanvasBinder final : public CanvasBinder {};

}  // namespace Components
