#pragma once

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "engine/core/ref.h"
#include "engine/scene/live.h"
#include "game/foundation/spawning/spawnable_object.h"

namespace Components {

/// A small pool of one object template for scene objects that appear and vanish often (damage numbers):
/// it makes `initSize` objects up front, hands out the first free one (making another when all are in
/// use), and destroys one idle surplus object a frame once it has been free for `aliveTime` seconds of
/// wall-clock time, down to `initSize`.
class Spawner final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<Spawner>& fields) {
    fields.Add("node", &Spawner::node)
        .Add("objectTemplate", &Spawner::objectTemplate, Engine::Required)
        .Add("initSize", &Spawner::initSize)
        .Add("aliveTime", &Spawner::aliveTime);
  }

  /// Parent of every object made; the scene's run-time node when empty.
  Engine::Ref<Engine::Entity> node;
  Engine::AssetRef<Engine::Template> objectTemplate;
  int initSize = 5;
  /// Seconds; 0 or less never releases.
  int aliveTime = 60;

  /// The first free object, or a new one, spawned; nothing when the template makes no pooled object or
  /// the object is not a T (it then stays in use).
  template <typename T>
  T* Spawn() {
    SpawnableObject* found = nullptr;
    bool dead = false;
    for (const auto& entry : _objects) {
      if (!Engine::IsLive(entry)) {
        dead = true;
        break;
      }
      if (!entry->Used()) {
        found = entry.Raw();
        break;
      }
    }
    if (!found || dead) {
      found = Create();
      if (!found) return nullptr;
      _objects.emplace_back(found);
    }
    found->OnSpawn();
    return dynamic_cast<T*>(found);
  }

  /// `count` distinct objects, free ones first in pool order, spawned.
  template <typename T>
  std::vector<T*> Spawn(int count) {
    std::vector<SpawnableObject*> taken;
    for (const auto& entry : _objects) {
      if (static_cast<int>(taken.size()) >= count) break;
      if (Engine::IsLive(entry) && !entry->Used()) taken.push_back(entry.Raw());
    }
    while (static_cast<int>(taken.size()) < count) {
      SpawnableObject* made = Create();
      if (!made) break;
      _objects.emplace_back(made);
      taken.push_back(made);
    }
    std::vector<T*> result;
    for (SpawnableObject* object : taken) {
      object->OnSpawn();
      result.push_back(dynamic_cast<T*>(object));
    }
    return result;
  }

  void Despawn(SpawnableObject& object) { object.OnDespawn(); }

  /// The pool in creation order, used and free alike.
  std::size_t Count() const { return _objects.size(); }
  const std::vector<Engine::Ref<SpawnableObject>>& Objects() const { return _objects; }

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  /// A clone of the template under the node, hidden; nothing (with a warning) when it carries no
  /// SpawnableObject.
  SpawnableObject* Create();
  void ReleaseIdle();

  std::vector<Engine::Ref<SpawnableObject>> _objects;
};

}  // namespace Components
