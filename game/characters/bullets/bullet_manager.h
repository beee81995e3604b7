#pragma once

#include "engine/content/fields.h"
#include "engine/scene/entity.h"
#include "framework/core/singleton_behaviour.h"

namespace Characters {

/// The scene's parent of every bullet in flight. Made on demand without a node, bullets then fly at the
/// scene's root.
class BulletManager final : public Zorvek::Runtime::Core::SingletonBehaviour<BulletManager> {
 public:
  static void Describe(Engine::Fields<BulletManager>& fields) { fields.Add("node", &BulletManager::node); }

  Engine::Entity* Node() const { return node.TryGet(); }
  /// The node of the scene's manager (found or made); nullptr when there is none or while tearing down.
  static Engine::Entity* CurrentNode();

  Engine::Ref<Engine::Entity> node;
};

}  // namespace Characters
