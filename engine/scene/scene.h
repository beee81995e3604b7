#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {

class Entity;
class World;

/// A loaded scene: a named list of root entities. The world owns its scenes; a scene owns its entities.
class Scene final : public Object {
 public:
  Scene(World& world, std::string name, bool persistent);
  ~Scene() override;

  const std::string& Name() const { return _name; }
  World& GetWorld() const { return *_world; }
  /// The scene that holds what is kept across loads.
  bool IsPersistent() const { return _persistent; }
  /// Unload was asked: its entities are going at the end of the frame.
  bool IsUnloading() const { return _unloading; }

  Entity& CreateEntity(std::string name);
  /// A snapshot of the root entities that are not being destroyed.
  std::vector<Entity*> Roots() const;
  /// The entity at a path of names from a root ("Canvas/Dialog/ConfirmBtn"), or nullptr.
  Entity* Find(std::string_view path) const;

 private:
  friend class Entity;
  friend class World;

  World* _world;
  std::string _name;
  bool _persistent;
  bool _unloading = false;
  std::vector<std::unique_ptr<Entity>> _roots;
};

}  // namespace Engine
