#pragma once

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/follow_camera.h"
#include "framework/core/singleton_behaviour.h"

namespace Managers {

/// The scene's cameras: the game camera, driven by a follow camera, and the interface and minimap
/// cameras, which stand where the game camera stands after every frame's updates. The follow camera's
/// damping is switched off for a jump cut (a teleport behind a black screen) and back on with the values
/// it was authored with.
class CameraManager final : public Zorvek::Runtime::Core::SingletonBehaviour<CameraManager> {
 public:
  static void Describe(Engine::Fields<CameraManager>& fields) {
    fields.Add("cameraUI", &CameraManager::cameraUI, Engine::Required)
        .Add("cameraGame", &CameraManager::cameraGame, Engine::Required)
        .Add("virtualCamera", &CameraManager::virtualCamera, Engine::Required)
        .Add("cameraminiMap", &CameraManager::cameraminiMap, Engine::Required);
  }

  Engine::Ref<Engine::Camera> cameraUI;
  Engine::Ref<Engine::Camera> cameraGame;
  Engine::Ref<Engine::FollowCamera> virtualCamera;
  Engine::Ref<Engine::Camera> cameraminiMap;

  Engine::Camera* CameraUI() const { return cameraUI.Raw(); }
  Engine::Camera* CameraGame() const { return cameraGame.Raw(); }
  Engine::FollowCamera* VirtualCamera() const { return virtualCamera.Raw(); }

  /// The follow camera follows, and looks at, the target.
  void SetCameraFollow(Engine::Entity* target);
  /// X and Y damping 0: the game camera snaps to its target.
  void CloseDamping();
  /// X and Y damping back to their values at wake.
  void OpenDamping();

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  Engine::Ref<Engine::FollowCamera> _transposer;
  float _xDamping = 0;
  float _yDamping = 0;
};

/// Sits on the follow camera's entity; it has no effect.
class CameraResizer final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 protected:
  void OnStart() override;
};

}  // namespace Managers
