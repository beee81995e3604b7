#pragma once

#include <string_view>
#include <vector>

#include "engine/content/data_node.h"

namespace Engine {

class Entity;

/// Writes entities back in the format they are loaded from: every authored field of every component,
/// references as ids (given to the entities they name). Loading what it writes gives the same entities.
class ContentWriter final {
 public:
  /// A template: the entity and its tree.
  static DataNode WriteTemplate(const Entity& root);
  /// A scene file: a name and the given roots as its children; `keepAcrossLoads` marks roots by index.
  static DataNode WriteScene(std::string_view name, const std::vector<Entity*>& roots,
                             const std::vector<bool>& keepAcrossLoads = {});
};

}  // namespace Engine
