#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "framework/core/singleton_behaviour.h"
#include "game/foundation/configs/world_configs.h"

namespace Engine {
class Entity;
}

namespace Managers {

/// One kind of randomised placement: `count` of the candidate local positions under "DynamicObjects".
struct LevelMark {
  static void Describe(Engine::Fields<LevelMark>& fields) {
    fields.Add("type", &LevelMark::type);
    fields.Add("positions", &LevelMark::positions);
    fields.Add("count", &LevelMark::count);
  }
  Models::Configs::LevelMarkTypes type = Models::Configs::LevelMarkTypes::None;
  std::vector<glm::vec3> positions;
  int count = 0;
};

/// The runtime of one playable scene: it places the level marks when the scene wakes, keeps only what lies
/// near the hero active, finds the enemies nearest to the hero, and carries the scene's flags and music.
/// The scene is laid out under it as "Objects", "Enemies" (groups of enemies) and "DynamicObjects".
class LevelManager : public Zorvek::Runtime::Core::SingletonBehaviour<LevelManager> {
 public:
  static void Describe(Engine::Fields<LevelManager>& fields) {
    fields.Add("isMainCity", &LevelManager::isMainCity);
    fields.Add("isNewbie", &LevelManager::isNewbie);
    fields.Add("bgMusicCommon", &LevelManager::bgMusicCommon);
    fields.Add("bgMusicFighting", &LevelManager::bgMusicFighting);
    fields.Add("initialPosition", &LevelManager::initialPosition);
    fields.Add("marks", &LevelManager::marks);
  }

  /// Width and height of the box around the hero inside which objects stay active.
  static constexpr glm::vec3 RenderRange{34, 60, 0};
  /// How far the hero must move (x, y) before the box is drawn again.
  static constexpr float JitterRadius = 8;
  /// The revives a tutorial hero is given, so it never runs out.
  static constexpr float NewbieRevives = 9999;

  /// Called by the session once the hero is placed.
  virtual void Initialize(glm::vec3 pos, int difficulty);
  /// Activates exactly what lies inside the box around `pos`.
  void RenderPos(glm::vec3 pos);
  /// The nearest enemy (to the hero, x and y) whose configuration id is listed; culled ones count.
  Engine::Entity* GetNearestEnemyPos(const std::vector<int>& enemyIds);
  /// The nearest enemy of the swarm with that id.
  Engine::Entity* GetNearestEnemyPosInSwarm(int swarmId);
  void InitializeMarks();

  bool isMainCity = false;
  bool isNewbie = false;
  Engine::AssetRef<Engine::AudioClip> bgMusicCommon;
  Engine::AssetRef<Engine::AudioClip> bgMusicFighting;
  Engine::Ref<Engine::Entity> initialPosition;
  std::vector<LevelMark> marks;

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  Engine::Entity* Group(Engine::Ref<Engine::Entity>& cache, const char* name);
  Engine::Entity* NearestOf(const std::vector<Engine::Entity*>& groups, const std::vector<int>* enemyIds);

  glm::vec3 _lastPos{0.0f};
  Engine::Ref<Engine::Entity> _objectsTransform;
  Engine::Ref<Engine::Entity> _enemiesTransform;
  Engine::Ref<Engine::Entity> _dynObjectsTransform;
};

}  // namespace Managers
