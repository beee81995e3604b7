#include "game/foundation/cameras/camera_manager.h"

namespace Managers {

void CameraManager::OnWake() {
  SingletonBehaviour::OnWake();
  // Our follow camera is its own body: it keeps the offset and the per-axis damping itself.
  _transposer = virtualCamera;
  _xDamping = _transposer->xDamping;
  _yDamping = _transposer->yDamping;
}

void CameraManager::OnLateUpdate() {
  const glm::vec3 position = cameraGame->GetEntity().Position();
  cameraUI->GetEntity().SetPosition(position);
  cameraminiMap->GetEntity().SetPosition(position);
}

void CameraManager::SetCameraFollow(Engine::Entity* target) { virtualCamera->SetFollow(target); }

void CameraManager::CloseDamping() {
  _transposer->xDamping = 0;
  _transposer->yDamping = 0;
}

void CameraManager::OpenDamping() {
  _transposer->xDamping = _xDamping;
  _transposer->yDamping = _yDamping;
}

void CameraResizer::OnStart() {
  // The follow camera's lens is sized by the camera itself; there is nothing to fit here.
  (void)GetComponent<Engine::FollowCamera>();
}

}  // namespace Managers
