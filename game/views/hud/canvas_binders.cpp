/*
 * Polls for the current game camera each frame and hands it to the canvas when it differs from the
 * one bound last. The remembered camera lets a frame without a change end before anything is
 * written.
 */
#include "game/views/hud/canvas_binders.h"

#include "engine/scene/entity.h"
#include "game/foundation/cameras/camera_manager.h"

namespace Components {

void CanvasBinder::OnWake() {
  if (auto* canvas = GetEntity().GetComponent<Engine::Canvas>()) _canvas = Engine::Ref<Engine::Canvas>(canvas);
}

void CanvasBinder::OnUpdate() {
  Engine::Canvas* canvas = _canvas.TryGet();
  if (!canvas || !Managers::CameraManager::HasInstance()) return;
  Engine::Camera* game = Managers::CameraManager::Current()->cameraGame.TryGet();
  if (!game || _camera.TryGet() == game) return;
  canvas->worldCamera = Engine::Ref<Engine::Camera>(game);
  _camera = Engine::Ref<Engine::Camera>(game);
}

}  // namespace Components
